#pragma once
// The pharmacy desk: prescription sheets of the pharmacy department with one line per drug,
// priced from the sheet insurer's catalogue, totalled into the patient's, insurer's and free
// amounts; the list tab's searches and the two prints. The work is done by warehouse/pharmacy;
// this window binds its boxes and grids to it.
#include "core/grid/ShownList.h"
#include "warehouse/pharmacy/PharmacyLines.h"
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace clinic {
class LookupCombo;
namespace display {
class DateBox;
}
}  // namespace clinic

namespace clinic::warehouse {

class TF_Darokhaneh : public QDialog {
    Q_OBJECT
public:
    explicit TF_Darokhaneh(AppState& state, QWidget* parent = nullptr);
    ~TF_Darokhaneh() override;

    enum class DeskState { Browsing, Adding, Editing };
    DeskState deskState() const { return m_deskState; }
    bool linesEditable() const { return m_linesEditable; }
    qint64 currentSheet() const { return m_sheet.code_noskheh; }
    QMenu* commandsMenu() const { return m_menu; }

    // The commands, as the menu and the buttons run them.
    void addSheet();              // F5
    void addFromPicker();         // Alt+F5
    void deleteSheet();           // F6
    void editSheet();             // F7
    void saveSheet();             // F8
    void cancelSheet();           // F9
    void printReceipt();          // Alt+P
    void printAmounts();          // Alt+G

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing (Esc, the title bar's button) while a sheet is being added or edited asks
    // whether to save it first: Yes saves (a refused save keeps the desk open on the sheet),
    // No drops the sheet's pending changes (a sheet being added goes altogether), Cancel or
    // closing the question returns to the sheet.
    void done(int r) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildHeader(QWidget* panel);
    void buildListTab(QWidget* page);
    void buildDetailTab(QWidget* page);
    void buildCommands();
    QLineEdit* box(const QString& name, QWidget* parent, bool watched = true);
    display::DateBox* dateBox(const QString& name, const QString& caption, QWidget* parent);

    void fillSheets(const Rows& rows);
    ShownList::Rows sheetRows();
    // Puts the list on a row (-1: none) and the form on its sheet (none: an empty form).
    void landSheet(int row);
    // Shows the list `read` gives and keeps it, so the desk's own writes read the same list again.
    void listSheets(std::function<Rows()> read);
    void sheetChosen();
    void showSheet();
    void readForm();
    void showLines();
    void showTotals();
    void setLinesEditable(bool on);
    void setInsurerEditable(bool on);
    bool changing() const { return m_deskState != DeskState::Browsing; }
    warehouse::pharmacy::Mode mode() const;
    bool postHeader();
    bool mayLeave();   // true when nothing is pending any more
    void dropSheet();  // "No" to saving: pending changes dropped, a sheet being added removed
    void backToBrowsing();

    void enterPressed(QObject* box);
    void insuranceNumberEntered();
    void sexEntered();
    void barCodeEntered();
    void drugNameEntered();
    void countEntered();
    bool takePickedDrug();
    void amountLeft(QLineEdit* box);
    void pickPatient();
    void pickDoctor();
    void lineCellChanged(int row, int column);
    void postLines(const std::vector<warehouse::pharmacy::LineInput>& lines);
    void openCatalogue();
    void openPicker();
    void runReport();
    void handDrugPicker();
    void run(const std::function<void()>& command);

    AppState& m_state;
    Database& m_db;
    warehouse::pharmacy::Settings m_settings;
    warehouse::pharmacy::Sheet m_sheet;
    DeskState m_deskState = DeskState::Browsing;
    bool m_linesEditable = false;
    bool m_filling = false;
    qint64 m_pickedDrug = 0;
    bool m_pickedFree = false;

    QMenu* m_menu = nullptr;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_listPage = nullptr;
    QWidget* m_detailPage = nullptr;
    QTableWidget* m_sheets = nullptr;
    // The list of sheets shown is read by a typed search (`m_listRead`); its current sheet
    // and the landing after the desk's own writes are the shown list's.
    std::function<Rows()> m_listRead;
    ShownList m_list;
    QTableWidget* m_lines = nullptr;
    QLineEdit *m_code = nullptr, *m_fileNumber = nullptr, *m_insurerCode = nullptr, *m_insuranceNumber = nullptr;
    QLineEdit *m_name = nullptr, *m_famil = nullptr, *m_age = nullptr, *m_page = nullptr;
    display::DateBox *m_sheetDate = nullptr, *m_validity = nullptr;
    QLineEdit* m_doctorCode = nullptr;
    LookupCombo *m_insurer = nullptr, *m_sex = nullptr;
    QLabel *m_patientName = nullptr, *m_doctorName = nullptr;
    QLineEdit *m_barCode = nullptr, *m_drugName = nullptr, *m_count = nullptr;
    QLineEdit *m_searchPatient = nullptr, *m_searchInsurance = nullptr, *m_searchSheet = nullptr;
    display::DateBox *m_fromDate = nullptr, *m_toDate = nullptr;
    QLineEdit* m_searchFile = nullptr;
    QHash<QString, QLineEdit*> m_totals;
};

}  // namespace clinic::warehouse
