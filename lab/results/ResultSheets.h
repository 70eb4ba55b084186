#pragma once
// The printed result sheets of an order: its non-empty results grouped by service class on
// one of four layouts, and the count of printouts the user confirmed came out right.
#include "core/db/Database.h"
#include "core/report/ReportData.h"
#include "core/report/ReportRenderer.h"
#include <functional>

namespace clinic {
struct AppState;
}

namespace clinic::lab::results {

enum class SheetLayout {
    A4 = 1,        // "A4   چاپ نتيجه برا ساس بخشها " and the print button
    A5 = 2,
    Short = 3,     // no centre title, date, heading, admission number, flag or summary
    ResultOnly = 4,  // item and result only, by item
    ResultOnlyByTest = 5,  // the same layout, by test then item
};

// The template (under reports/) every layout prints with; the layout chooses its parts.
QString sheetTemplate();
report::ReportData sheetData(Database& db, const AppState& state, qint64 order, SheetLayout layout);
report::Rendered renderSheet(Database& db, const AppState& state, qint64 order, SheetLayout layout);

// Shows the sheet in the preview, then asks whether it printed correctly; a Yes adds one to
// the order's print count. Answers whether the printout was counted.
bool printSheet(Database& db, const AppState& state, qint64 order, SheetLayout layout,
                const std::function<bool(const QString& question)>& ask);
void countPrintout(Database& db, qint64 order);

}  // namespace clinic::lab::results
