#pragma once
// The ledger entry window: payments booked as debits or receipts as credits against a
// party, the side's newest rows, a search, the printed voucher of one row and the hand-over
// of a debit voucher to its matching credit. The side comes from Bed_Bes_Bedehkar when the
// window is created. Created, shown modally and freed by its caller.
#include "accounts/ledger/LedgerEntry.h"
#include "core/grid/TitleSort.h"
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QGridLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

class TF_Bed_Bes : public QDialog {
    Q_OBJECT
public:
    explicit TF_Bed_Bes(AppState& state, QWidget* parent = nullptr);
    ~TF_Bed_Bes() override;

    // Questions, messages and the two pickers; tests replace them.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;
    std::function<void()> pickParty;     // leaves Code_Tafzil_Entekhabi in the hand-over values
    std::function<void()> pickHeading;   // leaves Code_Babat_Entekhabi / Code_Babat_Item_Entekhabi

    void Add_Record_Hesab();
    void Del_Record_Hesab();
    void editRow();
    void saveRow();
    void cancelRow();
    void printVoucher();
    void handOver();
    void searchRows();
    void showAll();
    void choosePartyForRow();
    void chooseHeadingForRow();
    void choosePartyForSearch();

    accounts::ledger::Side side() const { return m_side; }
    bool pending() const { return m_pending.has_value(); }
    const Rows& rows() const { return m_rows; }
    QTableWidget* grid() const { return m_grid; }
    void selectRow(int index);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildDetail(QGridLayout* g);
    QWidget* buildSearch();
    void showRows(Rows rows, int current = 0);
    void showCurrent();
    void reloadCurrent();
    void fillBoxes(const LedgerRow& row);
    void collect(LedgerRow& row) const;
    void setEditing(bool on);
    void showPartyName();
    void showPartyInList(const QString& codeTafzil);
    void showHeadingNames(qint64 babat, qint64 item);
    QLineEdit* amountBox() const;
    const Row* current() const;
    void guarded(const std::function<void()>& f);
    void openOnHandOver();

    AppState& m_state;
    Database& m_db;
    accounts::ledger::Side m_side;
    std::optional<LedgerRow> m_pending;
    Rows m_rows;
    QTableWidget* m_grid = nullptr;
    std::unique_ptr<ui::TitleSort> m_sort;
    QLineEdit* DBE_Tarikh = nullptr;
    QLineEdit* DBE_Code_Tafzil = nullptr;
    QComboBox* DBL_Name_Moshtari = nullptr;   // party names, bound to the row's detail code
    QComboBox* DBLC_Code_Pay = nullptr;
    QLineEdit* DBE_Shomare_Sanad = nullptr;
    QPushButton* SB_Babat = nullptr;
    QLineEdit* DBT_Name_Babat = nullptr;
    QLineEdit* DBT_Name_Babat_Item = nullptr;
    QLineEdit* DBE_Bed = nullptr;
    QLineEdit* DBE_Bes = nullptr;
    QLineEdit* DBE_Sharh = nullptr;
    QCheckBox* DBCB_Adam_Namayesh = nullptr;
    QPushButton* SB_Moshtari = nullptr;
    QPushButton* SB_Bestankar = nullptr;
    QLineEdit* E_Az_Tarikh = nullptr;
    QLineEdit* E_Ta_Tarikh = nullptr;
    QLineEdit* E_Code_Tafzil = nullptr;
    QComboBox* DBLCB_Code_Noa_Pay = nullptr;
    QComboBox* DBLCB_Code_Babat = nullptr;
    QLineEdit* E_Sharh = nullptr;
    QLabel* L_Caption = nullptr;
};

}  // namespace clinic::accounts
