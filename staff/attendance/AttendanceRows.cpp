/*
 * Turns hand-typed attendance movements into rows of In_Out_Person and back. saveRow normalises
 * the texts, demands the right to add or edit, validates with check() and then inserts or updates,
 * id 0 deciding which. Edits and deletions are matched against the row_version that rowOf() read,
 * so the version has to travel with the row from reading to saving.
 */
#include "staff/attendance/AttendanceRows.h"
#include "core/date/DateText.h"
#include "core/db/Database.h"
#include "core/db/RowVersion.h"
#include "core/db/Stamp.h"
#include "core/errors/InputError.h"
#include "core/text/Digits.h"
#include "core/shift/ClockText.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "staff/attendance/AttendanceRights.h"

namespace clinic::staff::attendance {

namespace {

// Equals the VARCHAR(50) of the sharh column; SQLite does not enforce that length, so check() has
// to.
constexpr int kSharhLength = 50;

// Expects texts already trimmed and in Latin digits, as saveRow leaves them. The first fault is
// thrown with the name of its field, and the kind is looked up in the database only when
// everything else has passed.
void check(Database& db, const AttendanceRow& row) {
    if (row.codePerson < 1) throw InputError(QStringLiteral(" كد پرسنل صحيح نيست "), "code_person");
    if (!date::isValid(row.tarikh)) throw InputError(QStringLiteral(" تاريخ صحيح نيست "), "tarikh");
    if (!isClockTime(row.saat)) throw InputError(QStringLiteral(" ساعت صحيح نيست "), "saat");
    if (row.sharh.size() > kSharhLength) throw InputError(QStringLiteral(" شرح طولاني است "), "sharh");
    if (db.first("SELECT code_noa_in_out FROM Noa_In_Out WHERE code_noa_in_out=?", {row.codeNoaInOut}).isEmpty())
        throw InputError(QStringLiteral(" نوع صحيح نيست "), "code_noa_in_out");
}

// Keeps NULL apart from false: NULL gives nullopt, 0 gives false, any other number true.
std::optional<bool> flagOf(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return v.toLongLong() != 0;
}

}  // namespace

AttendanceRow newRow(const AppState& state, int kind) {
    AttendanceRow r;
    r.tarikh = state.Program_Tarikh;
    r.saat = Return_Saat();
    r.codeNoaInOut = kind;
    r.codeUserInsert = state.Program_Code_User;
    r.insertTime = Clock::now();
    r.autoAdd = false;
    return r;
}

// The row is taken by value, so the corrected texts and times stay in this copy; a caller that
// needs them as stored reads the row again by the returned id.
qint64 saveRow(Database& db, const AppState& state, AttendanceRow row) {
    row.sharh = row.sharh.trimmed();
    // A day or time typed in Persian or Arabic-Indic digits is stored as the same day and time.
    row.tarikh = toLatinDigits(row.tarikh).trimmed();
    row.saat = toLatinDigits(row.saat).trimmed();
    if (row.id == 0) {
        require(state, Action::Add);
        // Replaced before check(), so what is validated is what gets stored: a user without admin
        // rights who typed 07:30 and saves at 09:12 records 09:12.
        if (!state.Program_admin) {
            row.tarikh = state.Program_Tarikh;
            row.saat = Return_Saat();
        }
        check(db, row);
        return db.insertReturningId(
            "INSERT INTO In_Out_Person (code_person, tarikh, saat, code_noa_in_out, sharh, code_user_insert,"
            " insert_time, auto_add) VALUES (?,?,?,?,?,?,?,?)",
            {row.codePerson, row.tarikh, row.saat, row.codeNoaInOut, row.sharh, state.Program_Code_User, Clock::now(), 0},
            "id");
    }
    require(state, Action::Edit);
    check(db, row);
    // Every column is written, as the form shows them all; a row changed since it was read is
    // refused with the stale-row message.
    rowversion::Edit e;
    e.row = {"In_Out_Person", "id", row.id, row.version};
    // code_user_insert and insert_time are not in the list, so the stamps of whoever created the
    // row survive the edit.
    e.changes = {{"code_person", row.codePerson}, {"tarikh", row.tarikh},       {"saat", row.saat},
                 {"code_noa_in_out", row.codeNoaInOut}, {"sharh", row.sharh}, {"code_user_edit", state.Program_Code_User},
                 {"edit_time", Clock::now()},   {"auto_add", 0}};
    rowversion::update(db, e);
    return row.id;
}

void deleteRow(Database& db, const AppState& state, qint64 id, qint64 version) {
    require(state, Action::Delete);
    const auto r = rowversion::remove(db, {"In_Out_Person", "id", id, version});
    // remove() reports a missing row as a result, so it is turned into an exception here;
    // otherwise the caller would take the deletion for done.
    if (r == rowversion::DeleteResult::Missing) throw StaleRowError(rowversion::staleMessage());
}

AttendanceRow rowOf(const Row& r) {
    AttendanceRow a;
    a.id = r.integer("id");
    a.tarikh = r.text("tarikh");
    a.saat = r.text("saat");
    a.codePerson = r.integer("code_person");
    a.codeNoaInOut = int(r.integer("code_noa_in_out"));
    a.sharh = r.text("sharh");
    a.codeUserInsert = r.integer("code_user_insert");
    a.insertTime = dateTimeOf(r.value("insert_time"));
    a.codeUserEdit = r.integer("code_user_edit");
    a.editTime = dateTimeOf(r.value("edit_time"));
    a.autoAdd = flagOf(r.value("auto_add"));
    a.version = r.integer("row_version");
    return a;
}

std::optional<AttendanceRow> readRow(Database& db, qint64 id) {
    const Row r = db.first("SELECT * FROM In_Out_Person WHERE id=?", {id});
    if (r.isEmpty()) return std::nullopt;
    return rowOf(r);
}

}  // namespace clinic::staff::attendance
