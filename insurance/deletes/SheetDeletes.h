#pragma once
// Deleting prescription sheets and their lines. Each delete is one transaction with its audit
// rows: a sheet or line either goes with its record in the audit list or stays. Rights are
// the caller's to check (the windows ask and refuse); these only refuse what would break data.
#include "core/db/Database.h"

#include <QString>
#include <stdexcept>

namespace clinic {
struct AppState;

namespace sheetdeletes {

// A sheet that still has lines: they must be cancelled or deleted at reception first.
struct SheetHasLines : std::runtime_error {
    SheetHasLines() : std::runtime_error("sheet has lines") {}
};

// The message the registry shows for SheetHasLines.
QString sheetHasLinesText();

// Deletes a sheet without lines with its audit row. Returns false when the sheet was gone
// already (deleted at another workstation); throws SheetHasLines while lines point to it.
bool deleteSheet(Database& db, const AppState& state, qint64 codeNoskheh);

// Deletes one line of a sheet (a `morajeat` row) with its audit row; the sheet's totals stay
// as they were until they are computed again. Returns false when the line was gone already.
bool deleteLine(Database& db, const AppState& state, qint64 codeNoskheh, qint64 codeMorajeh);

// Deletes a sheet and every line pointing to it, with an audit row for each, in one
// transaction. Returns the number of lines deleted, or -1 when the sheet was gone already.
int deleteSheetWithLines(Database& db, const AppState& state, qint64 codeNoskheh);

}  // namespace sheetdeletes
}  // namespace clinic
