#pragma once
// The parts every desk summary prints around its rows: the centre's name, the filter
// labels it shows (only those the search gave) and the columns' captions.
#include "core/report/FixedLayout.h"
#include "reception/search/ReportFilter.h"

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::reception::summaries {

// The label groups a summary fills from the search's parameters.
enum HeaderGroup : unsigned {
    Dates = 1,     // from and to date
    Codes = 2,     // first and last visit code
    User = 4,      // the user chosen
    Doctor = 8,    // the doctor chosen
    Insurer = 16,  // the insurer chosen
};
inline constexpr unsigned AllFive = Dates | Codes | User;

QList<report::LayoutLabel> headerLabels(const search::ReportParams& p, unsigned groups);
// The centre's name (setting.onvan).
QString centreName(Database& db);

// A column by its field with its usual caption; money and counts totalled.
report::LayoutColumn col(const QString& field);
QList<report::LayoutColumn> cols(const QStringList& fields);

// True when the user may view the summaries; otherwise shows the refusal text.
bool mayView(const AppState& state, const QString& refusal);

// Writes a summary's conditions and values to the developer's trace; with toSqlLog also to
// the SQL text log (file and table) while the debug switch is on.
void traceConditions(Database& db, const AppState& state, const QString& what, const Conditions& f,
                     bool toSqlLog = false);

// A printed summary on receipt-width paper.
void onReceiptWidth(report::Rendered& r);

}  // namespace clinic::reception::summaries
