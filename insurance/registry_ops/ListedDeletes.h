#pragma once
// Deleting sheets from the registry with their lines: each sheet goes in a transaction of
// its own with its audit rows (insurance/deletes), so a sheet is never left without some of
// its lines and every deleted record is in the audit list.
#include "insurance/claims/ClaimSheets.h"
#include "insurance/deletes/SheetDeletes.h"

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::insurance {

namespace registryops {

// The current sheet and its lines as shown; the number of lines deleted. A sheet or line that
// another workstation changed, added or deleted since throws StaleRowError; nothing goes then.
int quickDelete(Database& db, const AppState& state, qint64 codeNoskheh, const insurance::sheetdeletes::ShownSheet& shown);

// Every listed sheet from the first, with its lines. Returns the sheets deleted; a sheet that
// fails stops the walk (the sheets before it stay deleted, it and those after it stay).
int deleteListedSheets(Database& db, const AppState& state, const insurance::claims::SheetFilter& filter);

}  // namespace registryops

}  // namespace clinic::insurance
