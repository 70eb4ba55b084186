#pragma once
// What the visit search reads and writes besides the visit lines: the choices of its
// lookups (departments cut to a restricted user's), the two stored switches of settinga,
// the largest visit code, and the per-user, per-workstation row of morajeat_filter that
// the report templates read.
#include "core/db/Row.h"
#include <QString>
#include <vector>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::reception::search {

// The table the search needs: each workstation's filter row (a migration step).
void searchTables(Database& db);

struct LookupChoice {
    qint64 code = 0;
    QString name;
};
// The choices of a lookup by the column of the visit line it sets ("code_bimeh", ...), in
// the lookup's own order; empty when this database has no such table yet.
std::vector<LookupChoice> lookupChoices(Database& db, const AppState& state, const QString& column);

struct StoredSwitches {
    bool adamMohasebeDarKarkerd = false;
    bool adamNamayeshSandoghDarKarkerd = false;
    bool operator==(const StoredSwitches&) const = default;
};
StoredSwitches readSwitches(Database& db);
void saveSwitches(Database& db, const StoredSwitches& s);

// The largest visit code, 0 without lines.
qint64 largestVisitCode(Database& db);

// Empties this user's and workstation's row of morajeat_filter (made when missing).
void clearFilterRow(Database& db, const AppState& state);

}  // namespace clinic::reception::search
