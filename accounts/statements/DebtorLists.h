#pragma once
// Who owes and who is owed. Patients: the visit lines a visit search selected, totalled per
// patient (r_bed less r_bes), keeping the positive balances (debtors) or the negative ones
// (creditors); the debtor list can add, per patient, the balance over all time and the
// balance brought forward from before the period. Ledger accounts: debit less credit of the
// ledger rows per detail code. Each run builds its own rows: nothing is kept in a shared
// table, so two users listing at once never mix their figures.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "core/report/ReportData.h"
#include "core/state/VisitSearch.h"
#include <QString>
#include <QVariantList>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::accounts::statements {

// The visit search's conditions over morajeat as alias m with their bound values, and the
// period's dates as the search was given them (empty: not set).
using VisitConditions = VisitSearch;

enum class BalanceSide { Debtors, Creditors };

struct PatientBalanceRow {
    qint64 codeBimar = 0;
    QString name, tel;
    Money bed, bes;   // payable and paid over the selected lines
    Money mandeh() const { return bed - bes; }
};

// Largest debt first for debtors, largest credit first for creditors (then by code).
// A patient whose selected lines balance to 0 is in neither list.
std::vector<PatientBalanceRow> patientBalances(Database& db, const VisitConditions& c, BalanceSide side);
// The statement run for the trace (before its values are bound).
QString patientBalancesStatement(Database& db, const VisitConditions& c, BalanceSide side);
// With the debug switch on, the list's statement and its values go to the Debug folder and
// the SQL text log before the list is read.
void traceList(Database& db, const AppState& state, const VisitConditions& c, BalanceSide side);

struct BroughtForwardRow {
    PatientBalanceRow period;
    Money total;     // over every line of the patient
    Money before;    // over the lines dated before the period's from-date (all lines without one)
};
// The debtor list with the two balances of each patient, in the list's order, summed over
// the listed patients only, a few hundred to a grouped statement.
std::vector<BroughtForwardRow> withBroughtForward(Database& db, const VisitConditions& c,
                                                  const std::vector<PatientBalanceRow>& list);

// The code a closed list hands back: the current row's patient, 0 for none or below 1.
qint64 handBackCode(const std::vector<PatientBalanceRow>& list, int current);

// Ledger accounts per detail code.
struct AccountBalanceRow {
    QString codeTafzil;
    QString name;   // the party of that detail code, empty when none
    Money bed, bes;
    Money mandeh() const { return bed - bes; }
};
// Throws InputError(" عدم مجوز ") without ab_view_hesab.
void requireAccountLists(const AppState& state);
// Ordered by balance, largest first (so creditors come smallest credit first).
std::vector<AccountBalanceRow> accountBalances(Database& db, BalanceSide side);
// The window's caption by its tag: 0 debtors, anything else creditors.
BalanceSide accountSideOfTag(qint64 tag);
QString accountListCaption(BalanceSide side);   // " بدهكاران " / " بستانكاران "

// Printed lists.
inline const QString DebtorsTemplate = QStringLiteral("accounts/list_bedehkaran.html");
inline const QString DebtorsBroughtForwardTemplate = QStringLiteral("accounts/list_bedehkaran_with_kol_va_ghabl.html");
inline const QString CreditorsTemplate = QStringLiteral("accounts/list_bestankaran.html");
report::ReportData patientListPrintData(const std::vector<PatientBalanceRow>& list, const VisitConditions& c);
report::ReportData broughtForwardPrintData(const std::vector<BroughtForwardRow>& list, const VisitConditions& c);

}  // namespace clinic::accounts::statements
