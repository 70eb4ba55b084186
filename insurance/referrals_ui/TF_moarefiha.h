#pragma once
// The patient's referral letters, opened modally by admission's referral button for the
// desk's current visit line: records new letters of the line's patient and supplementary
// insurer and, when it closes, links the letter under the cursor to that line.
#include "core/db/Database.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace clinic {
struct AppState;
}

namespace clinic::insurance::referrals {

class TF_moarefiha : public QDialog {
    Q_OBJECT
public:
    TF_moarefiha(AppState& state, qint64 lineCode, QWidget* parent = nullptr);

    // How the window asks and tells (message boxes; tests script them).
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;

    // Add_Moarefi: Enter in the validity date.
    void addLetter();
    // Delete_Moarefi: the button.
    void deleteLetter();
    // Link_Moarefi, run once when the window closes.
    void linkOnClose();

    const Rows& letters() const { return m_letters; }
    int currentRow() const;
    void setCurrentRow(int row);
    QLineEdit* field(const QString& objectName) const;

    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload(qint64 currentCode = 0);
    void abandonTyping();
    qint64 currentCode() const;

    AppState& m_state;
    Database& m_db;
    qint64 m_lineCode;
    qint64 m_bimar = 0;
    qint64 m_mokammel = 0;
    Rows m_letters;
    bool m_linked = false;
    QLineEdit *DBE_shomare_moarefi, *DBE_tarikh_moarefi, *DBE_tarikh_etebar_moarefi;
    QTableWidget* DBGrid_Moarefiha;
    QPushButton* BB_Del;
};

}  // namespace clinic::insurance::referrals
