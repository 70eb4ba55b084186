#pragma once
// The ledger report window: every party's ledger rows, a search with totals, the printed
// list, the five summaries and the voucher cover. Created, shown modally and freed by its
// caller; the accounting right is checked before it is created.
#include "accounts/ledger_report/LedgerReport.h"
#include "core/grid/TitleSort.h"
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

class TF_Karkerd_Hesab : public QDialog {
    Q_OBJECT
public:
    explicit TF_Karkerd_Hesab(AppState& state, QWidget* parent = nullptr);
    ~TF_Karkerd_Hesab() override;

    // Questions, messages and the pickers; tests replace them.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;
    std::function<void()> pickParty;         // leaves Code_Tafzil_Entekhabi
    std::function<void()> pickHeading;       // leaves Code_Babat_Entekhabi / Code_Babat_Item_Entekhabi
    std::function<void()> pickSubHeadings;   // leaves the multi-select's hand-back values

    void searchRows();
    void showAll();
    void choosePartyForSearch();
    void chooseHeading();
    void chooseSubHeadings();
    void printList();
    void printSummary(accounts::ledgerreport::Summary kind);
    void printCover();
    void findVoucherNumber();   // Enter in the voucher-number box
    void findDocumentCode();    // Enter in the document-code box
    void openDocument();        // a key in the grid on a row with a warehouse document

    accounts::ledgerreport::Filter filter() const;
    const Rows& rows() const { return m_rows; }
    // Rows read at a time for a search or the whole ledger; the list reads on at its end.
    static constexpr int PageSize = 300;
    QTableWidget* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* buildSearch();
    void showRows(Rows rows);
    // A paged list: its first page now, the next when the list is scrolled to its end.
    void showPages(RowPages pages);
    void showMore();
    // Every row of the list, the pages not read yet included (prints and sorting).
    const Rows& wholeList();
    void showTotals();
    void guarded(const std::function<void()>& f);

    AppState& m_state;
    Database& m_db;
    Rows m_rows;
    std::optional<RowPages> m_pages;                // of the list shown, when paged
    std::optional<accounts::ledgerreport::Totals> m_totals;   // of the last search
    qint64 m_codeBabatItem = 0;                     // the single sub-heading chosen
    QList<qint64> m_babatItems;                     // the multi-select's sub-headings
    std::unique_ptr<ui::TitleSort> m_sort;
    QTableWidget* m_grid = nullptr;
    QLineEdit* E_Az_Tarikh = nullptr;
    QLineEdit* E_Ta_Tarikh = nullptr;
    QLineEdit* E_Code_Tafzil = nullptr;
    QComboBox* DBLCB_Code_Noa_Pay = nullptr;
    QComboBox* DBLCB_Code_Babat = nullptr;
    QLineEdit* E_Name_Babat_Item = nullptr;
    QLineEdit* E_Sharh = nullptr;
    QCheckBox* CB_Adam_Namayesh = nullptr;
    QLineEdit* E_Shomare_Sanad = nullptr;
    QLineEdit* E_Code_Sanad = nullptr;
    QLabel* L_Caption = nullptr;
    QLabel* L_Sum_Bed = nullptr;
    QLabel* L_Sum_Bes = nullptr;
    QLabel* L_Mandeh = nullptr;
};

// Registers the window under its class name (the accounting right checked first) and the
// document hook's default.
void registerLedgerReportWindow();

}  // namespace clinic::accounts
