#pragma once
// The party picker (caption "ليست خلاصه مشتريان"): created, shown modally and freed by its
// caller, which then reads the hand-backs (accounts/parties/PartyPicker.h). Whichever way
// it closes, the row under the cursor is handed back while the list is open and has rows.
#include "accounts/parties/PartyRegister.h"
#include "accounts/parties/PickerSearch.h"
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace clinic::accounts {

class PartyGrid;

class TF_Moshtari_Kholase : public QDialog {
    Q_OBJECT
public:
    explicit TF_Moshtari_Kholase(AppState& state, QWidget* parent = nullptr);

    // Questions and messages; tests answer them.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;

    // Runs the search of the boxes; false when it was refused (a message was shown).
    bool runSearch();
    bool listOpen() const { return m_open; }

protected:
    void done(int r) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void enterIn(QLineEdit* box);
    void mobileEnter();
    void showRows(Rows rows);
    accounts::parties::PickerSearch boxes() const;

    AppState& m_state;
    bool m_open = false;
    bool m_handedBack = false;
    QLineEdit* E_Name_Moshtari;
    QLineEdit* E_Tel;
    QLineEdit* E_Mobil;
    QLineEdit* E_Code_Moshtari;
    QLineEdit* E_Barcode;
    QPushButton* BB_Search;
    PartyGrid* DBGrid1;
};

}  // namespace clinic::accounts
