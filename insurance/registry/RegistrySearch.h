#pragma once
// What the registry reads for a search: the sheets one page at a time (the list may hold
// millions of sheets), their number, the totals and the per-doctor totals of the same
// condition, the lines of one sheet, and the last search's row that report templates read.
#include "core/export/DataTable.h"
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "insurance/claims/ClaimSheets.h"

#include <vector>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::insurance {

namespace registry {

// The sheet list's columns in the grid's order: the sheet's own, then the names looked up.
QStringList sheetColumns();
// Sheets of the filter from `offset` on, at most `limit` of them, with the lookup names.
Rows sheetPage(Database& db, const insurance::claims::SheetFilter& filter, qint64 offset, int limit);
qint64 sheetCount(Database& db, const insurance::claims::SheetFilter& filter);
// Where a sheet stands in the filter's list, in its order (0 for the first); -1 when the
// filter does not list it.
qint64 sheetPosition(Database& db, const insurance::claims::SheetFilter& filter, qint64 codeNoskheh);

struct Totals {
    qint64 sheets = 0;
    Money noskheh, bimeh, bimar;   // s_r_noskheh, s_r_bimeh, s_r_bimar
};
Totals totals(Database& db, const insurance::claims::SheetFilter& filter);

struct DoctorTotals {
    qint64 code_pezeshk = 0;
    Totals totals;
};
// One row per doctor, by doctor code (sheets without a doctor under 0).
std::vector<DoctorTotals> perDoctor(Database& db, const insurance::claims::SheetFilter& filter);
// The totals of the whole search from its per-doctor totals (the same condition): a search
// reads its sheets once for both.
Totals sumOf(const std::vector<DoctorTotals>& doctors);

// The lines of a sheet by code, with the service's name and link code.
QStringList lineColumns();
// The line list's ORDER BY over morajeat m (with darmanha d): its title sort, then the line
// code; a column the list does not show leaves the line code alone.
QString lineOrder(const insurance::claims::TitleSort& sort);
// In line code order, or by a title of the line list (then by line code).
Rows sheetLines(Database& db, qint64 codeNoskheh, const insurance::claims::TitleSort& sort = {});
// Sheets by insurance number or patient code, in code order.
insurance::claims::SheetFilter byInsuranceNumber(const QString& number);
insurance::claims::SheetFilter byPatient(qint64 codeBimar);

// The user's row of `noskhehha_filter`: the last search's period and doctor (with his
// share), which the summaries' templates read. A doctor box that names no doctor stores none.
void storeFilterRow(Database& db, const AppState& state, const QString& from, const QString& to,
                    const QString& doctor);
// That row as the templates' data set (no row before the user's first search).
DataTable filterRow(Database& db, const AppState& state);

}  // namespace registry

}  // namespace clinic::insurance
