#pragma once
// The registry of prescription sheets: the filter panel, the totals of the filter, the sheet
// list (read a page at a time) with the lines of the current sheet, the claim files, and the
// commands other parts of the insurance desk add to its menus. It offers those commands the
// last search through RegistryContext.
#include "insurance/registry_ui/RegistryCommands.h"
#include "insurance/registry/RegistryFilter.h"
#include "insurance/registry/RegistrySearch.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
namespace clinic::display { class DateBox; }
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace clinic::insurance {

namespace claims {
struct ClaimVariant;
}

namespace registry {

class PagedRowsModel;

class TF_Disk_Bimeh_Khadamt : public QWidget, public RegistryContext {
    Q_OBJECT
public:
    explicit TF_Disk_Bimeh_Khadamt(AppState& state, QWidget* parent = nullptr);
    ~TF_Disk_Bimeh_Khadamt() override;

    // RegistryContext
    Database& db() override { return m_db; }
    AppState& state() override { return m_state; }
    QWidget* window() override { return this; }
    insurance::claims::SheetFilter lastSearch() const override;
    insurance::claims::TitleSort lineSort() const override { return m_lineSort; }
    insurance::claims::SheetFilter summaryFilter() override;
    void runSearch() override;
    qint64 currentSheet() const override;
    insurance::sheetdeletes::ShownSheet shownSheet() const override;
    RegistryInputs inputs() const override;
    void setProgress(const QString& text) override;
    void reload() override;
    void move(Move how) override;

    // The totals above the grids and per doctor, for the last search.
    const Totals& shownTotals() const { return m_totals; }
    const std::vector<DoctorTotals>& doctorTotals() const { return m_doctors; }
    PagedRowsModel& sheets() { return *m_sheets; }
    PagedRowsModel& lines() { return *m_lines; }
    // The window's own commands, as their menu items and keys run them.
    void cancelSearch(bool clearDates);
    void deleteSheet();
    void deleteLine();
    void cancelLine();
    void toggleSheetEdit();
    void toggleLineEdit();
    // Insert in a grid being edited: a new sheet, or a new line of the current sheet.
    void insertSheetRow();
    void insertLineRow();
    void saveLayout();
    void computeTotals();
    void computeQuickTotals();
    void exportClaim(const insurance::claims::ClaimVariant& variant);
    void sortSheets(int column);
    void sortLines(int column);
    void sheetDoubleClicked(int column);
    void searchByInsuranceNumber();
    void searchByPatient();
    // The actions of the sheet list's and the claim-code box's context menus.
    QMenu* sheetMenu() const { return m_sheetMenu; }
    QMenu* claimCodeMenu() const { return m_codeMenu; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildFilterPanel();
    void buildHeaderBoxes();
    void buildGrids();
    void buildMenus();
    void loadLookups();
    RegistryBoxes boxes() const;
    // known: the number of sheets when the caller has it already (-1: counted here).
    void showList(const insurance::claims::SheetFilter& filter, qint64 limit, qint64 known = -1);
    void showTotals();
    void saveCell(const std::function<void()>& save);
    void goToRow(int row);
    // The same search read again after a write: on the written sheet, else on the sheet the
    // list stood on wherever it moved, its neighbour when it left the list.
    void reshow(std::optional<qint64> written);
    void showLines(qint64 sheet);
    void toggleEdit(QTableView* grid, PagedRowsModel* model);
    void sheetMoved();
    void storeCentre();
    void pickDoctor();
    void pickInsurers();
    void pickDepartments();
    void updateShiftCaption();
    // Runs a command, telling the user what refused it.
    void guarded(const std::function<void()>& run);
    void tell(const QString& text);
    bool ask(const QString& text);

    AppState& m_state;
    Database& m_db;
    DepartmentLimit m_limit;
    insurance::claims::SheetFilter m_filter;       // the last search
    insurance::claims::TitleSort m_sort;       // the list's title sort, none: the search's order
    insurance::claims::TitleSort m_lineSort;   // the line list's title sort
    qint64 m_limitRows = -1;            // the opening list's cap
    Totals m_totals;
    std::vector<DoctorTotals> m_doctors;
    QList<qint64> m_doctorCodes, m_insurerCodes, m_departmentCodes;
    QString m_insurerNames;
    bool m_noticeShown = false;

    PagedRowsModel* m_sheets = nullptr;
    PagedRowsModel* m_lines = nullptr;
    QMenu* m_sheetMenu = nullptr;
    QMenu* m_lineMenu = nullptr;
    QMenu* m_codeMenu = nullptr;
    QMenu* m_shiftMenu = nullptr;
    RegistryPage* m_entry = nullptr;

public:
    // Controls, by their object names.
    display::DateBox *ME_Tarikh_From, *ME_Tarikh_To, *E_Tarikh_P_From, *E_Tarikh_P_To;
    QLineEdit* ME_code_pezeshk;
    QComboBox *DBLCB_name_bimeh, *DBLCB_name_bakhsh, *DBLCB_name_takhasos, *DBLCB_name_user, *ComboBox_Order;
    QToolButton *BB_Bimeha, *BB_Bakhshha, *E_Multi_Shift;
    QLineEdit *E_Code_Noskheh_From, *E_Code_Noskheh_To, *E_code_noa_khadamat;
    QPushButton *BB_Search, *BB_Cancel_Search, *BB_Print, *BB_Sarjam_Sari;
    QCheckBox* CB_Sarjam;
    QLabel *L_S_R_Noskheh, *L_S_R_Bimeh, *L_S_R_Bimar;
    QLineEdit *E_Ted_Nosakh, *DBE_Code_Markaz, *DBE_Name_Markaz, *E_Serail_Pakat, *E_Need_Code,
        *Edit_Automatic_Number, *E_Darsad, *E_Sh_Bimeh_Search, *E_Code_Bimar_Search;
    QTabWidget* PageControl;
    QTableView *DBGrid_Noskhehha, *DBGrid_Morajeat;
};

// Registers the window class with the main menu's single-instance opening.
void registerRegistryWindow();

}  // namespace registry

}  // namespace clinic::insurance
