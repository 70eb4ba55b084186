#pragma once
// The device loans window: one loan on "[ جزئيات ]", the loan list on "[ ليست و گزارش ]" and
// the device table on "[ تنظيمات ]". Each command checks its right before its question.
#include "core/db/Database.h"
#include "core/grid/ShownList.h"
#include "warehouse/device_loans/DeviceLoans.h"

#include <QDialog>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic
namespace clinic::display { class DateBox; }

namespace clinic::warehouse {

class TF_Foto_Terapi : public QDialog {
    Q_OBJECT
public:
    TF_Foto_Terapi(AppState& state, QWidget* parent = nullptr);

    enum class Mode { Browse, Insert, Edit };
    Mode mode() const { return m_mode; }
    const Loan& currentLoan() const { return m_loan; }

    // The commands, as the buttons and their keys run them.
    void addLoan();
    void deleteLoan();
    void editLoan();
    void saveLoan();
    void cancelLoan();
    void returnDevice();
    void showOutstanding();
    void computeRemainingTimes();
    void choosePatient();

    QTabWidget* tabs;
    QPushButton *BB_Add, *BB_Delete, *BB_Edit, *BB_Save, *BB_Cancel, *BB_Return, *BB_Outstanding, *BB_Mandeh;
    QPushButton* BB_Bimar;
    QLabel *L_Id, *L_Name_Bimar;
    QLineEdit *E_Code_Bimar, *E_Code_Dastgah, *E_Use_Time, *E_Sharh;
    display::DateBox *E_Tarikh, *E_Tarikh_Bargasht;
    QComboBox* CB_Name_Dastgah;
    QLineEdit *E_Search_Id, *E_Search_Dastgah, *E_Search_Bimar;
    QTableWidget *DBG_Foto_Terapi, *DBG_Dastgah;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildDetail(QWidget* page);
    void buildDevices(QWidget* page);
    QPushButton* command(const QString& caption, const char* name, QKeySequence key, void (TF_Foto_Terapi::*run)());
    void showLoan(const Loan& l);
    bool readLoan(Loan& l);   // from the boxes; false (after a message) when a number is refused
    void setMode(Mode m);
    void fillLoans(const Rows& rows);
    ShownList::Rows loanRows();
    // Puts the list on a row (-1: none) and the form on its loan (none: an empty form).
    void landLoan(int row);
    void showListedLoan();
    // Shows the list `read` gives and keeps it, so the window's own writes read it again.
    void listLoans(std::function<Rows()> read);
    // The list shown read again, on the loan on the form (a new one that the list's conditions
    // leave out at its end); a loan gone leaves the row that took its place current.
    void reloadLoans();
    void reloadDevices();
    void fillDeviceNames();
    void syncDeviceName();
    void checkService();
    void runSearch(QLineEdit* box);
    void deviceGridEnter();
    bool saveDeviceRow(int row);
    void tell(const QString& text);
    bool ask(const QString& question);
    bool run(const std::function<void()>& command);

    QMenu* m_commands = nullptr;
    Database& m_db;
    AppState& m_state;
    DeviceLoans m_loans;
    Loan m_loan;
    Mode m_mode = Mode::Browse;
    Rows m_shown;
    // The loans shown are read by a typed search (`m_listRead`); the current loan and the
    // landing after the window's own writes are the shown list's.
    std::function<Rows()> m_listRead;
    ShownList m_list;
    Rows m_devices;
    int m_editingDeviceRow = -1;
};

}  // namespace clinic::warehouse
