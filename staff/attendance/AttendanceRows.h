#pragma once
// Movements typed, edited and deleted by hand in the attendance window.
#include "core/db/Row.h"
#include "staff/attendance/AttendanceStore.h"

#include <optional>

namespace clinic::staff::attendance {

// A new row of the window's current kind at the working date and the present minute,
// stamped with the user; nothing is written yet.
AttendanceRow newRow(const AppState& state, int kind);

// Stores a new row (id 0; needs ab_insert_in_out) or an edited one (needs ab_edit_in_out)
// and returns its id. Only an administrator's new row keeps the date and time typed: anyone
// else's records the working date and the minute it is saved. An edited row becomes a
// hand-made one (auto_add false) with the editor's stamps; when another workstation changed
// or deleted it since it was read, StaleRowError. A person below 1, a day that does not
// exist, a time that is not "HH:MM", a kind that is not in Noa_In_Out or a remark over 50
// characters is refused with InputError.
qint64 saveRow(Database& db, const AppState& state, AttendanceRow row);

// Deletes the row as read (needs ab_del_in_out); StaleRowError when it changed meanwhile.
void deleteRow(Database& db, const AppState& state, qint64 id, qint64 version);

std::optional<AttendanceRow> readRow(Database& db, qint64 id);
// A row of In_Out_Person or of the window's lists (which carry the same columns).
AttendanceRow rowOf(const Row& row);

}  // namespace clinic::staff::attendance
