#pragma once
// The hospital bill window: the bill list with its quick searches and criteria search, the
// detail pages of the current bill (identity, cost grid from the one table of rows, totals,
// side tables of the claim, claim header), and the record, print and list commands. The
// work is done by the plain hospital bill and search functions; this class only shows it.
#include "core/db/Database.h"
#include "insurance/hospital_bill/BillRecord.h"
#include "insurance/hospital_search/BillSearch.h"

#include <QHash>
#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace clinic {
struct AppState;
}

namespace clinic::insurance::hospital {

class SideGrid;

class TF_sorat_hesabe_bimarestan : public QWidget {
    Q_OBJECT
public:
    explicit TF_sorat_hesabe_bimarestan(AppState& state, QWidget* parent = nullptr);
    ~TF_sorat_hesabe_bimarestan() override;

    enum class Mode { Browse, Edit, Insert };
    Mode mode() const { return m_mode; }
    const Rows& listed() const { return m_list; }
    BillRecord current() const { return m_bill; }
    QWidget* field(const QString& column) const { return m_fields.value(column.toLower()); }
    BillCriteria& criteria() { return m_criteria; }
    QTabWidget* pages() const { return m_pages; }
    QTabWidget* detailPages() const { return m_details; }
    SideGrid* sideGrid(const QString& table) const { return m_sideGrids.value(table.toLower()); }
    QListWidget* exportList() const { return m_exportList; }

    // The commands, as their buttons, keys and menu items run them.
    void addBill();
    void deleteBill();
    void editBill();
    void saveBill();
    void cancelBill();
    void printBill(bool withLogo);
    void printList(int which);
    void quickSearch(QuickField field, const QString& text);
    void lastHundred();
    void runCriteriaSearch();
    void setPrintableAll(bool on);
    void billTotalIntoGrandTotal();
    void correctionsTotalIntoGrandTotal();
    void copyBillToCorrections();
    void writeClaimFile();
    void postSidePage(int detailIndex);
    void selectRow(int row);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* buildListPage();
    QWidget* buildSearchPage();
    QWidget* buildIdentityPage();
    QWidget* buildCostPage(int fromRow, int toRow, bool totals);
    QWidget* buildGroupsPage();
    QWidget* buildFormPage();
    QWidget* buildHeadsPage();
    QWidget* buildClaimHeaderPage();
    QWidget* buildBottomPanel();
    QLineEdit* lineFor(const QString& column, QWidget* parent);
    QCheckBox* flagFor(const QString& column, const QString& caption, QWidget* parent);
    QComboBox* lookupFor(const QString& column, QWidget* parent);
    void totalIntoGrandTotal(int column, QPushButton* button, const QString& question);
    void pickBillDoctor(const QString& column);
    void pickCriteriaDoctor(const QString& column, QLabel* shown);
    void showList(const Rows& rows, const QString& caption);
    void showBill();
    void collect();
    void setEditable(bool on);
    void loadClaimHeader();
    void postClaimHeader();
    void enterIn(QWidget* w);
    bool leaving(QWidget* w);
    bool ask(const QString& q);
    void tell(const QString& t);
    void loadDoctorNames();
    // The label beside a doctor's code box, kept naming whatever code the box holds.
    QLabel* doctorNameFor(const QString& column, QWidget* parent);

    AppState& m_state;
    Database& m_db;
    Mode m_mode = Mode::Browse;
    Rows m_list;
    int m_row = -1;
    BillRecord m_bill;
    std::optional<BillRecord> m_before;   // the row as read when the edit began
    BillCriteria m_criteria;
    BillFilter m_lastFilter;
    QHash<QString, QWidget*> m_fields;    // bill column -> its box
    QHash<qint64, QString> m_doctorNames;       // the doctor list the bill's codes are named from
    QHash<QString, QLabel*> m_doctorLabels;     // doctor column -> the name shown beside its code
    QList<QWidget*> m_enterChain;
    QHash<QString, SideGrid*> m_sideGrids;
    QHash<QString, QLineEdit*> m_claimHeader;
    bool m_claimHeaderDirty = false;
    int m_lastDetail = 0;

    QTabWidget* m_pages = nullptr;
    QTabWidget* m_details = nullptr;
    QTableWidget* m_grid = nullptr;
    QListWidget* m_exportList = nullptr;
    QPushButton* m_billTotalButton = nullptr;
    QPushButton* m_correctionsTotalButton = nullptr;
    QCheckBox* m_computeTotals = nullptr;
    QWidget* m_totalsBox = nullptr;
    QHash<int, QLabel*> m_totalLabels;
    QLineEdit* m_searchName = nullptr;
    QLineEdit* m_searchFamil = nullptr;
    QHash<QString, QLineEdit*> m_searchDates;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
};

void registerHospitalBillWindow();

}  // namespace clinic::insurance::hospital
