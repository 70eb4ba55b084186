#pragma once
// The debtor and creditor lists. TF_List_Bedehkaran / TF_List_Bestankaran: patients over
// the visit search's conditions; Enter or a double-click closes, and the closed list hands
// the current row's patient back in Code_Bimar_Entekhabi (0 for none). The debtor list also
// works out the balances brought forward. TF_Bedehkaran: ledger accounts per detail code,
// debtors for tag 0, creditors otherwise.
#include "accounts/statements/DebtorLists.h"
#include <QDialog>

class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

class PatientBalanceList : public QDialog {
    Q_OBJECT
public:
    PatientBalanceList(AppState& state, accounts::statements::VisitConditions conditions, accounts::statements::BalanceSide side,
                       QWidget* parent = nullptr);

    void printList();
    void computeBroughtForward();   // debtors only: works the balances out and previews them
    const std::vector<accounts::statements::PatientBalanceRow>& rows() const { return m_rows; }
    const std::vector<accounts::statements::BroughtForwardRow>& broughtForward() const { return m_broughtForward; }
    QTableWidget* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    AppState& m_state;
    Database& m_db;
    accounts::statements::VisitConditions m_conditions;
    accounts::statements::BalanceSide m_side;
    std::vector<accounts::statements::PatientBalanceRow> m_rows;
    std::vector<accounts::statements::BroughtForwardRow> m_broughtForward;
    QTableWidget* m_grid = nullptr;
};

class TF_Bedehkaran : public QDialog {
    Q_OBJECT
public:
    // The side comes from the hand-over value Tag_F_Bedehkaran (0 debtors, else creditors).
    explicit TF_Bedehkaran(AppState& state, QWidget* parent = nullptr);
    const std::vector<accounts::statements::AccountBalanceRow>& rows() const { return m_rows; }
    QTableWidget* grid() const { return m_grid; }

private:
    std::vector<accounts::statements::AccountBalanceRow> m_rows;
    QTableWidget* m_grid = nullptr;
};

// Registers the three lists and the party statement.
void registerStatementWindows();

}  // namespace clinic::accounts
