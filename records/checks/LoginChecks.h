#pragma once
// What the main window checks after login in the shared records, answered to the core through
// its hooks (Negative_Payments_Between, Latest_Records_Date).
#include <QString>

namespace clinic {
class Database;
}

namespace clinic::records::checks {

// Visit lines that paid money back (r_bes < 0) dated from `from` to `to`, both included.
int negativePayments(Database& db, const QString& from, const QString& to);

// The latest date of a visit line or a patient's file; empty when there is none.
QString latestDate(Database& db);

// Registers the two hooks.
void registerLoginChecks();

}  // namespace clinic::records::checks
