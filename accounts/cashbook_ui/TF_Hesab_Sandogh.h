#pragma once
// The cash-book window: the cash box's sundry receipts and payments of a day, user and
// shift, with an entry panel, a search, the printed list and the popup of the cash-desk
// reports. Created, shown modally and freed by its caller.
#include "accounts/cashbook/CashBook.h"
#include "accounts/cashbook/CashBookList.h"
#include "core/grid/PagedListModel.h"
#include "core/grid/TitleSortProxy.h"
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

class TF_Hesab_Sandogh : public QDialog {
    Q_OBJECT
public:
    explicit TF_Hesab_Sandogh(AppState& state, QWidget* parent = nullptr);
    ~TF_Hesab_Sandogh() override;

    // Questions and messages; tests replace them.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;

    void addRow();
    void editRow();
    void saveRow();
    void cancelRow();
    void deleteRow();
    void printList();
    void searchRows();
    // The search boxes as a filter (the settings choices live only in this window).
    accounts::cashbook::Filter searchFilter() const;

    bool pending() const { return m_pending.has_value(); }
    // The listed rows in the order the search read them.
    const Rows& rows() const { return m_list->heldRows(); }
    void selectRow(int index);
    QMenu* popupMenu() const { return m_popup; }
    // The department, insurer and service-class boxes read as codes (0 when empty).
    qint64 boxCode(const char* objectName) const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildEntry(QGridLayout* g);
    QWidget* buildSearch();
    void buildPopup();
    // Lists the rows and makes the row shown at `shown` current.
    void showRows(Rows rows, int shown = 0);
    // The listed row (of rows()) the grid's current row shows; -1 for none.
    int currentListed() const;
    // The listed rows in the grid's order (as sorted by a title click): what the print shows.
    Rows shownRows() const;
    void showCurrent();
    void setEditing(bool on);
    void fillBoxes(const accounts::cashbook::CashRow& row);
    void collect(accounts::cashbook::CashRow& row) const;
    void guarded(const std::function<void()>& f);

    AppState& m_state;
    Database& m_db;
    std::optional<accounts::cashbook::CashRow> m_pending;
    accounts::cashbook::Filter m_lastFilter;
    PagedListModel* m_list = nullptr;
    QTableView* m_grid = nullptr;
    QMenu* m_popup = nullptr;
    ui::TitleSortProxy* m_sort = nullptr;

    QLineEdit *DBE_tarikh = nullptr, *DBE_sharh = nullptr, *DBE_bed = nullptr, *DBE_bes = nullptr;
    QComboBox *DBLCB_Name_Babat = nullptr, *DBLCB_name_shift_1 = nullptr;
    QComboBox *DBLCB_name_user = nullptr, *DBLCB_name_shift = nullptr, *DBLCB_name_babat_search = nullptr;
    QLineEdit *E_Sharh = nullptr, *E_Date_From = nullptr, *E_Date_To = nullptr;
    QLineEdit *E_Code_Bakhsh = nullptr, *E_Code_Bimah = nullptr, *E_Code_Tabagheh_Darman = nullptr;
};

}  // namespace clinic::accounts
