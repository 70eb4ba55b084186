#pragma once
// The doctors window and doctor picker (caption "تعريف پزشكان"): created, shown modally and
// freed by its caller, which then reads Code_Pezeshk_Entekhabi (0: nothing chosen),
// Name_Pezeshk_Entekhabi, Code_Takhasos_Entekhabi and, with two or more ticked doctors,
// Name_Pezeshkan_Entekhabi.
#include "staff/DoctorPicker.h"
#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::staff {

class TF_Tarif_Pezeshk : public QDialog {
    Q_OBJECT
public:
    explicit TF_Tarif_Pezeshk(AppState& state, QWidget* parent = nullptr);

protected:
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void show(const std::vector<staff::doctors::Doctor>& list);
    void runSearch();
    // The list the window shows now, read again.
    std::vector<staff::doctors::Doctor> shownList() const;
    void codeEnter();
    void toggleCurrent(int column);
    const staff::doctors::Doctor* current() const;

    AppState& m_state;
    std::vector<staff::doctors::Doctor> m_rows;
    // The texts of the last search shown; none while the opening list is shown.
    struct Searched {
        QString name, code;
    };
    std::optional<Searched> m_searched;
    QLineEdit* E_Name_Pezeshk;
    QLineEdit* MaskE_Code_Pezeshk;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QTableWidget* DBG_Pezeshkan;
    bool m_closing = false;
    int m_sortedColumn = -1;
};

// Opens the picker modally and returns the chosen doctor code (0 for none).
qint64 pickDoctor(AppState& state, QWidget* parent);

}  // namespace clinic::staff
