#pragma once
// Visit lines become permanent once their day is over: a permanent line is refused by
// edit, delete, refund and return. The post-login start marks every line dated before the
// working date when the centre's setting asks for it.
#include <QString>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::reception {

namespace visit {

// Not permanent, on unqualified morajeat columns: a flag below 1 or none at all (lines
// written before the flag existed, or by writers that left it empty).
QString notPermanentCondition(const QString& qualifier = {});   // qualifier: "m." and kin

// Marks every visit line dated before the working date that is not yet permanent (a NULL
// flag included); returns how many lines changed. The count is told to users who see the
// alarms (ab_moshahede_alarm).
int Sabt_Daem_Morajeat(Database& db, const AppState& state);
// The count message of the login marking: n + "  .مورد ثبت دائم شد ".
QString pastLinesMarkedText(int n);

}  // namespace visit

}  // namespace clinic::reception
