#pragma once
// The laboratory order register: lists and filters the orders, edits and deletes them
// (never a posted one), prints the list and posts one laboratory's finished, invoiced
// orders to its ledger account. Orders are created only from admission.
#include "dental/lab/LabOrders.h"
#include "dental/lab/LabRegister.h"
#include "core/money/Money.h"
#include "core/grid/ShownList.h"
#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
namespace clinic::display { class DateBox; }

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::dental {

class LabOrderPanel;
class LabOrderListModel;

class TF_labratvar : public QDialog {
    Q_OBJECT
public:
    explicit TF_labratvar(AppState& state, QWidget* parent = nullptr);

    dental::lab::LabFilter filter() const;
    void search();          // Sharte_Jostejo_Labratvar
    void clearSearch();     // Laghv_Sharayet_Jostejo
    void edit();
    void save();
    void cancel();
    void remove();
    void post();            // Sabte_Sanade_Labratvar
    void printList();
    void chooseLaboratory();
    void sortBy(int column);
    int rowCount() const;
    void selectRow(int row);
    QString totalText() const;

private:
    // A new list (a search's, or the open orders) on its first row.
    void showList(const Rows& rows, bool withCaption = true);
    // The rows into the grid, in the title order, with the caption and the sum of the rows.
    void fill(const Rows& rows, bool withCaption);
    // The list shown read again (the last search's orders, or the open orders it opened on),
    // on the order current; when it is gone, on the row that took its place.
    void reshow();
    Rows listedOrders() const;
    ShownList::Rows listRows() const;
    void landOn(int row);
    // The amounts of the rows shown, which the sum line and the printed lists carry.
    Money listedTotal() const;
    dental::lab::Order currentOrder() const;
    void showCurrent();
    void setEditing(bool on);
    void pickInto(QLineEdit* box, const QString& window);

    AppState& m_state;
    Database& m_db;
    dental::lab::Order m_order;
    bool m_editing = false;
    LabOrderListModel* m_model;
    // The conditions of the search the list shows; none while it shows the open orders.
    std::optional<dental::lab::LabFilter> m_listed;
    // What the grid shows beside that filter: its title sort and the current order.
    ShownList m_list;
    bool m_reading = false;   // the grid is being filled: its row signal waits for the landing

    QTabWidget* PageControl;
    QTableView* DBG_Labratvar;
    LabOrderPanel* m_panel;
    QLabel* L_Sum;
    display::DateBox *E_Az_Tarikh, *E_Ta_Tarikh, *E_Az_Tahvil, *E_Ta_Tahvil, *E_Az_Alarm, *E_Ta_Alarm;
    QLineEdit *E_Code_Bimar, *E_Code_Pezeshk, *E_Code_Darman, *E_Code_Moshtari, *E_Code_Dastyar, *E_Sh_Factor;
    QCheckBox *CB_Etmam, *CB_Not_Etmam, *CB_Sabt, *CB_Not_Sabt, *CB_Factor, *CB_Not_Factor;
    QPushButton *BB_Search, *BB_Cancel_Search, *BB_Edit, *BB_Save, *BB_Cancel, *BB_Del, *BB_Tarefehay_Labratvar,
        *BB_Sabte_Sanad, *BB_Print;
};

}  // namespace clinic::dental
