#pragma once
// Deleting prescription sheets and their lines. Each delete is one transaction with its audit
// rows: a sheet or line either goes with its record in the audit list or stays. Rights are
// the caller's to check (the windows ask and refuse); these only refuse what would break data.
#include "core/db/Database.h"

#include <QString>
#include <map>
#include <optional>
#include <stdexcept>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::insurance {

namespace sheetdeletes {

// A sheet that still has lines: they must be cancelled or deleted at reception first.
struct SheetHasLines : std::runtime_error {
    SheetHasLines() : std::runtime_error("sheet has lines") {}
};

// The message the registry shows for SheetHasLines.
QString sheetHasLinesText();

// A sheet as a desk showed it: its row_version and its lines (code_morajeh -> row_version).
struct ShownSheet {
    qint64 version = 0;
    std::map<qint64, qint64> lines;
};

// Each delete names the version of the row as it was read (`asRead`). A row that another
// workstation changed or deleted since is not deleted: StaleRowError, and nothing changes.

// Deletes a sheet without lines with its audit row; throws SheetHasLines while lines point
// to it.
void deleteSheet(Database& db, const AppState& state, qint64 codeNoskheh, qint64 asRead);

// Deletes one line of a sheet (a `morajeat` row) with its audit row; the sheet's totals stay
// as they were until they are computed again.
void deleteLine(Database& db, const AppState& state, qint64 codeNoskheh, qint64 codeMorajeh, qint64 asRead);

// Deletes a sheet and every line pointing to it, with an audit row for each, in one
// transaction. Returns the number of lines deleted, or -1 when the sheet was gone already.
// With `shown` the sheet must still be as shown, lines included: a line another workstation
// added to it, changed or deleted since is never taken away unseen (StaleRowError). The
// listed sweep passes none: it deletes what the filter lists when it runs.
int deleteSheetWithLines(Database& db, const AppState& state, qint64 codeNoskheh,
                         const std::optional<ShownSheet>& shown);

// The sheet and its lines as they are now, as a desk reads them before a delete.
ShownSheet readShownSheet(Database& db, qint64 codeNoskheh);

}  // namespace sheetdeletes

}  // namespace clinic::insurance
