#pragma once
// "پذيرش سريع": the laboratory desk. The list of orders with their totals, one order with its
// header, its test lines and amounts, and the keyboard entry that leads from the inpatient
// file or insurance number to the tests typed by their row numbers. Modal; thin over the
// order rules and the plain helpers beside it.
#include "core/db/Database.h"
#include "core/grid/ShownList.h"
#include "lab/desk_ui/DeskCommands.h"
#include "lab/orders/LabOrders.h"

#include <QDialog>
#include <QHash>
#include <QPalette>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::lab {

class TF_Azmayeshgah : public QDialog {
    Q_OBJECT
public:
    // The windows this desk opens; each defaults to the real one, tests put stand-ins.
    struct Openers {
        std::function<qint64(AppState&, QWidget*)> pickPatient;   // Code_Bimar_Entekhabi, 0: none
        std::function<qint64(AppState&, QWidget*)> pickDoctor;    // Code_Pezeshk_Entekhabi, 0: none
        std::function<void(AppState&, QWidget*)> pickService;     // the service picker
        std::function<void(AppState&, QWidget*)> openTariff;      // the tariff catalogue
        std::function<void(AppState&, QWidget*, const QString&)> openDesk;   // a window by class name
    };
    explicit TF_Azmayeshgah(AppState& state, QWidget* parent = nullptr, Openers openers = {});
    ~TF_Azmayeshgah() override;

    enum class Mode { Browse, Insert, Edit };
    Mode mode() const { return m_mode; }
    qint64 currentCode() const { return m_code; }
    void run(lab::desk::Command c);
    // The user's templates: which 1..4, action 0 Show, 1 Desgin, 2 Target.
    void runTemplate(int n, int action);
    // Shows the order of this list row (with its lines).
    void showListRow(int row);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // Closing (Esc, the title bar's button) while an order is being typed asks whether to save
    // it first: Yes saves (a refused save keeps the desk open on the order), No drops the
    // header's pending changes and removes an order never saved with everything it wrote
    // (its lines and its payment line), Cancel or closing the question returns to the order.
    void done(int r) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void buildUi();
    QWidget* buildDetail();
    QWidget* buildList();
    QWidget* buildSearchBar();
    void buildCommands();
    void loadLookups();
    void loadDoctors();
    void setMode(Mode m);

    // The list and the current order.
    // Lists these rows (with the totals of a search, or none) and shows the first.
    void setList(Rows rows, const lab::orders::ListTotals* totals);
    void relist();
    ShownList::Rows listRows();
    // The listed rows in the grid's order (a title sort's), as the prints list them.
    Rows rowsAsShown() const;
    int sortedColumn() const;   // the title-sorted column, -1 for none
    void fillList();
    void fillTotals(const lab::orders::ListTotals* t);
    void showOrder(qint64 code);
    void showHeader();
    // The boxes into the header in memory; false (told, focus in the box) when one holds
    // no code, number or date.
    bool readHeader();
    // A code typed into a box, 0 when the box holds none.
    qint64 typedCode(const QLineEdit* e) const;
    void clearHeader();
    void refreshAmounts();
    void takeFresh();
    void loadLines();
    void showAmounts(const Row& h);
    void sortList(int column);

    // The entry chain.
    bool enterPressed(QObject* o);
    void focusBox(QWidget* w);
    void afterFileNumber();
    void afterInsuranceNumber();
    void afterSex();
    void afterValidityDate();
    void afterAnswerDate();
    void takeAgeAndSex(qint64 code_bimar);
    void setPatient(qint64 code_bimar);
    void showNameBoxes(bool show);
    void syncInsurerName();
    void syncDoctorName();
    void insurerPicked();
    void reloadTariff();
    void enterLines();
    void linesEnter();
    void lineItemChanged(QTableWidgetItem* item);
    void lineChanged(QTableWidgetItem* item);
    void priceAndSave(int row, qint64 radif);
    void deleteLine();
    void manualAmounts(QLineEdit* box);

    // The commands.
    void cmdAdd();
    void cmdDelete();
    void cmdEdit();
    bool cmdSave();
    bool saveHeaderTold();
    void cmdCancel();
    bool mayLeave();   // true when nothing is pending any more
    // Removes the order added here and never saved, with all it wrote; false (told) when refused.
    bool dropUnsaved();
    void cmdPrint(int which);
    void cmdInpatientTests();
    void moveInList(int step);
    void handOverCurrentService();
    void openTestBrowser();
    void openTariffCatalogue();
    void openDefinitions(const QString& windowClass);
    void openResults();
    void openWorklist();
    void pickPatientButton();
    void pickDoctorButton();
    void pickPatientCodeButton();

    // The searches of the bottom bar.
    void findOrderNumber();
    void findAdmissionNumber();
    void findFileNumber();
    void findPatientCode();
    void search();
    void listFound(const std::function<lab::orders::OrderList()>& find, const QString& none);
    void findOne(const Rows& found, QLineEdit* box);

    qint64 insurer() const;
    qint64 labDepartment() const { return m_labDepartment; }
    bool headerOpen() const { return m_mode != Mode::Browse; }

    AppState& m_state;
    Database& m_db;
    Openers m_open;
    Mode m_mode = Mode::Browse;
    qint64 m_code = 0;
    // The order added at this desk and stored when its lines were entered, until it is saved:
    // cancelling it, or "No" to saving it on closing, removes it.
    qint64 m_unsaved = 0;
    qint64 m_labDepartment = 0;
    lab::orders::OrderHeader m_hdr;
    std::vector<lab::orders::OrderLine> m_lines;
    std::function<Rows()> m_listing;      // the list's last query, run again after a save
    // A search's query with its totals, run again after a save so the totals are the list's;
    // empty for a list shown without totals.
    std::function<lab::orders::OrderList()> m_found;
    lab::orders::ListTotals m_totals;
    bool m_hasTotals = false;
    Rows m_list;
    // The list's rows are read by typed searches (`m_listing`, `m_found`); its current order,
    // its title sort and the landing after the desk's writes are the shown list's.
    ShownList m_shown;
    bool m_filling = false;
    bool m_inLines = false;
    QHash<QWidget*, QPalette> m_palettes;
    QList<QAction*> m_actions;

public:
    // Controls, by the names the desk has always used.
    QTabWidget* PageControl1;
    QWidget *TS_List, *TS_Detail;
    QTableWidget* DBG_List;
    QLabel* L_Tedad_Record;
    QHash<QString, QLineEdit*> E_Sum;   // list totals by column
    QLineEdit *DBE_Code_Noskheh, *DBE_Tarikh, *DBE_Insert_Time, *DBE_Name_User_Insert, *DBE_Edit_Time,
        *DBE_Name_User_Edit, *DBE_Code_Bimar, *DBE_Name_Bimar, *DBE_Sh_Parvandeh, *DBE_Code_Bimeh, *DBE_Sh_Bimeh,
        *DBE_Shomare_Safeh_Noskheh, *DBE_Tarikh_Noskheh, *DBE_Tarikh_Etebar_Daftar, *DBE_Code_Pezeshk, *DBE_Sen,
        *DBE_Tarikh_Javab, *DBE_Tarikh_Sabt_Javab, *DBE_Sabegheh_Bimari, *DBE_Shomare_Nobat;
    QComboBox *DBLCB_Name_Bimeh, *DBLCB_Name_Pezeshk, *DBLCB_Gens;
    QCheckBox *DBCB_Bardar, *DBCB_Orzhansi;
    QLineEdit *E_Name_Jadid, *E_Famil_Jadid;
    QTableWidget* DBG_Lines;
    QLabel* L_Tedad_Satr;
    QHash<QString, QLineEdit*> DBE_Amount;   // header amounts by column
    QLineEdit *E_Code_Noskheh_Find, *E_Shomare_Nobat_Find, *E_Sh_Parvandeh_Find, *E_Code_Bimar_Find, *E_Az_Tarikh,
        *E_Ta_Tarikh;
    QMenu* PopupMenu1;
};

void registerLabDeskWindow();

}  // namespace clinic::lab
