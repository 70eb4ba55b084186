#pragma once
// The attendance window: the movements of a day or of a search, a right panel that shows
// the current row and takes input only while a row is being added or edited, the time-clock
// import, the workbook export and the printed list. Shown modally, freed by its caller.
#include "core/db/Row.h"
#include "staff/attendance/AttendanceStore.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
namespace clinic::display { class DateBox; }

namespace clinic {
struct AppState;
namespace ui {
class TitleSort;
}
}  // namespace clinic

namespace clinic::staff {

class TF_Vorod_Va_Khoroj : public QDialog {
    Q_OBJECT
public:
    TF_Vorod_Va_Khoroj(AppState& state, QWidget* parent = nullptr);
    ~TF_Vorod_Va_Khoroj() override;

    // Questions, messages and the file dialog; tests answer them.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;
    std::function<QString(const QString& filter)> chooseFile;

    void addRow();             // of the current kind
    void addEntry();           // current kind := entry, then add
    void addExit();            // current kind := exit, then add
    void deleteRow();
    void editRow();
    void saveRow();
    void cancelRow();
    void searchRows();         // Jostejo_Tardod
    void importClockFile();    // Daryaft_Karte_Saat
    void exportList();         // Export_In_Out_Person
    void printList();
    // A command of the work lists and night-shift repairs, by its menu item's name.
    void runListCommand(const QString& name);

    bool pending() const { return m_pending.has_value(); }
    int currentKind() const { return m_kind; }
    const Rows& rows() const { return m_rows; }
    QMenu* popupMenu() const { return m_menu; }
    void selectRowOfId(qint64 id);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void buildRowPanel(QWidget* panel);
    void buildSearchPanel(QWidget* panel);
    void buildMenu();
    QAction* command(const QString& objectName, const QString& caption, const QKeySequence& key,
                     const std::function<void()>& run);
    void guarded(const std::function<void()>& f);
    void focusField(const QString& field);
    void showList(std::function<Rows()> reload);
    void reload(qint64 keepId = 0);
    void fillGrid();
    void showCurrent();
    void fillBoxes(const staff::attendance::AttendanceRow& r);
    void collect(staff::attendance::AttendanceRow& r) const;
    void setEditable(bool rowOpen, bool dateAndTime);
    void startRow(const staff::attendance::AttendanceRow& r, bool dateAndTime, QWidget* focus);
    void pickPerson();
    void pickSearchPerson();
    void personNameChosen();
    void personCodeTyped();
    const Row* current() const;

    AppState& m_state;
    int m_kind = staff::attendance::Entry;   // Code_Noa_In_Out_Jari
    Rows m_rows;
    std::function<Rows()> m_reload;
    std::optional<staff::attendance::AttendanceRow> m_pending;
    std::unique_ptr<ui::TitleSort> m_sort;
    QMenu* m_menu = nullptr;

    // Current row.
    QLineEdit* DBE_Id = nullptr;
    display::DateBox* DBE_Tarikh = nullptr;
    QLineEdit* DBE_Saat = nullptr;
    QComboBox* DBLCB_Noa_In_Out = nullptr;
    QComboBox* DBLCB_Name_Person = nullptr;
    QLineEdit* DBE_Code_Person = nullptr;
    QLineEdit* DBE_sharh = nullptr;
    QPushButton* BB_Select_Person = nullptr;
    QLabel* L_Insert = nullptr;
    QLabel* L_Edit = nullptr;
    QPushButton* BB_In = nullptr;
    QPushButton* BB_Out = nullptr;
    QPushButton* BB_Add_Bimar = nullptr;
    QPushButton* BB_Del = nullptr;
    QPushButton* BB_Edit = nullptr;
    QPushButton* BB_Save = nullptr;
    QPushButton* BB_Cancel = nullptr;
    // Search.
    QLineEdit* E_Az_Tarikh = nullptr;   // a bound's form is checked by the search itself
    QLineEdit* E_Ta_Tarikh = nullptr;
    QLineEdit* E_Code_Person = nullptr;
    QPushButton* BB_Select_Code_Person = nullptr;
    QComboBox* DBLCB_Code_Noa_In_Out = nullptr;
    QLineEdit* E_Sharh = nullptr;
    QPushButton* BB_Report = nullptr;
    QPushButton* BB_Print_Vaght = nullptr;
    QCheckBox* ChB_Mohasebe_Ezafeh_Kasr_Kar = nullptr;
    QCheckBox* CB_Show_Edit_Records = nullptr;
    // List.
    QTableWidget* DBG_In_Out = nullptr;
    QPlainTextEdit* M_Import = nullptr;
};

}  // namespace clinic::staff
