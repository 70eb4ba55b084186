#pragma once
// The goods register "ليست كالاها" and the goods picker: a list page and a details page
// over the goods rows, the stock of the chosen store and the price statistics, handing the
// row under the cursor back when it closes.
#include "core/db/Row.h"
#include "core/grid/ShownList.h"
#include "warehouse/goods/GoodsList.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace clinic {
struct AppState;
class Database;
namespace ui {
class TitleSort;
}
}  // namespace clinic

namespace clinic::warehouse {

class TF_Kala : public QDialog {
    Q_OBJECT
public:
    explicit TF_Kala(AppState& state, QWidget* parent = nullptr);
    ~TF_Kala() override;

    // Questions and messages; tests answer them.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;

    // The commands of the window's menus and buttons.
    void search();                 // Sql_Where_Kala + Jostejo_Kala
    void showAll();                // BB_All
    void searchBarcode();          // Enter in the bar-code box
    void stockButton();            // "M": asks, computes, total without filter
    void computeStock();           // Mohasebe_Mojodi_Kala
    void showReorderList();
    void computePrice(int statistic);        // PriceStatistic over the list
    void computePriceOfCurrent(int statistic);
    void computeStockOfCurrent();
    void tickAll(bool ticked);
    void toggleTickOfCurrent();
    void addGoods();
    void editGoods();
    void deleteGoods();
    bool saveGoods();
    void cancelGoods();
    void pickGroupForFilter();
    void pickGroupForRow();
    void openUnits();
    void openStockCard();
    void printList(int statistic);  // -1: base price, else PriceStatistic
    void saveGridLayout();
    void exportToDesktop();
    void clearRowGroup(bool classOnly);   // clicks on the group / class / account labels

    // What the window shows (for its tests and its callers).
    int rowCount() const;
    void setCurrentRow(int row);
    Row currentRow() const;
    const Rows& rows() const { return m_rows; }
    qint64 store() const;
    // The store whose stock the list and the total show; both are read again in it.
    void setStore(qint64 code);
    // Reads the list and the total again when the store's stock moved since they were read
    // (a document or a run of another window, the consumption issue offered on opening).
    // Done whenever the window becomes active; nothing while a goods item is being edited.
    void refreshStock();
    QString totalText() const;
    bool editing() const { return m_mode != Mode::None; }
    QLineEdit* box(const QString& name) const { return m_boxes.value(name); }
    QTableWidget* grid() const { return m_grid; }
    QCheckBox* stockNotZeroBox() const { return m_stockNotZero; }
    QTabWidget* pages() const { return m_pages; }
    QMenu* commands() const { return m_menu; }
    void fillFilterLists();
    void setFilterGroup(qint64 group, qint64 klass);
    void setRowGroup(qint64 group, qint64 klass);
    void setRowUnit(qint64 unit);

protected:
    void done(int r) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    enum class Mode { None, Adding, Editing };
    void buildUi();
    QWidget* buildTop();
    QWidget* buildDetails();
    void buildMenu();
    void loadLookups();
    void open(const GoodsList& list, bool newTotal);
    void refreshTotal(const GoodsList& list);
    void fillGrid();
    void showCurrent();
    void setEditable(bool on, bool nameLocked = false);
    void run(const std::function<void()>& f);
    // The list read again in its title order, on the goods `code`; gone, on the row that took
    // their place.
    void reopenKeeping(qint64 code);
    // Puts the grid on a row (-1: none) and the boxes on its goods (none: empty boxes).
    void landOn(int row);
    ShownList::Rows listRows();
    void resetSort();
    GoodsSearch searchBoxes() const;

    AppState& m_state;
    Database& m_db;
    Rows m_rows;
    // The rows are read by the typed list (`m_list`) and sorted in memory by `m_sort`; the
    // current goods and the landing after the window's writes are the shown list's.
    GoodsList m_list;
    ShownList m_listShown;
    GoodsList m_totalList;            // the list the total is of
    QString m_stockMark;              // the store's stock as the list was read (stockMark)
    Mode m_mode = Mode::None;
    Row m_read;                       // the row being edited, as read
    qint64 m_store = 0;
    qint64 m_filterGroup = 0, m_filterClass = 0;
    qint64 m_rowGroup = 0, m_rowClass = 0;
    std::unique_ptr<ui::TitleSort> m_sort;
    bool m_shown = false;

    QTabWidget* m_pages = nullptr;
    QTableWidget* m_grid = nullptr;
    QComboBox* m_storeBox = nullptr;
    QLabel* m_total = nullptr;
    QComboBox* m_groupFilter = nullptr;
    QComboBox* m_classFilter = nullptr;
    QCheckBox* m_stockNotZero = nullptr;
    QComboBox* m_unitBox = nullptr;
    QComboBox* m_kindBox = nullptr;
    QCheckBox* m_activeBox = nullptr;
    QCheckBox* m_masrafBox = nullptr;
    QMenu* m_menu = nullptr;
    QHash<QString, QLineEdit*> m_boxes;
    QHash<QObject*, std::function<void()>> m_clicks;   // labels and read-only boxes that act when clicked
};

}  // namespace clinic::warehouse
