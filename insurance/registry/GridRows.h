#pragma once
// Rows added in the registry's grids while they are being edited: a blank sheet dated the
// working day, or a blank line of the current sheet that takes the sheet's patient, doctor,
// insurer, department and date. The clerk then types the rest into the grid.
#include <QtGlobal>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::insurance {

namespace registry {

// The new sheet's code (by the sheets' own numbering).
qint64 addSheetRow(Database& db, const AppState& state);
// The new line's visit code (largest plus one, or smallest minus one, by settinga); 0 when
// the sheet is gone.
qint64 addLineRow(Database& db, const AppState& state, qint64 codeNoskheh);

}  // namespace registry

}  // namespace clinic::insurance
