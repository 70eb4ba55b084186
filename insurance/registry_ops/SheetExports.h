#pragma once
// The listed sheets copied out: to a workbook under Export/Noskhehha/<day>, and to the
// desktop database's `noskhehha` and `noskhehha3` tables (replaced whole, in one transaction).
#include "core/desktop_db/DesktopExport.h"
#include "core/export/DataTable.h"
#include "insurance/claims/ClaimSheets.h"

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::insurance {

namespace registryops {

// The page number as two digits: "07" for 7, "12" for 12; a missing page is "00".
QString Safeh_Do_Ragham(const QVariant& page);

// Every column of the listed sheets, in the list's order.
DataTable workbookTable(Database& db, const insurance::claims::SheetFilter& filter);
// Writes the workbook and opens its folder; the file written, empty on failure (the
// failure message shown).
QString exportWorkbook(Database& db, const insurance::claims::SheetFilter& filter);

const desktop_db::TableDef& desktopSheetsTable();    // noskhehha
const desktop_db::TableDef& desktopShortTable();     // noskhehha3
// The rows of the two tables for the listed sheets, in list order.
QList<QVariantList> desktopSheetRows(Database& db, const insurance::claims::SheetFilter& filter);
QList<QVariantList> desktopShortRows(Database& db, const insurance::claims::SheetFilter& filter);

// The question, the administrator's right, the wait message, both tables written (the file
// made when missing), the folder opened. Returns the sheets written, -1 when nothing was.
int exportDesktop(Database& db, AppState& state, const desktop_db::DesktopUi& ui, const insurance::claims::SheetFilter& filter);

}  // namespace registryops

}  // namespace clinic::insurance
