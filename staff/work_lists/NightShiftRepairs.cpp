/*
 * Fills in the rows a night shift lacks on either side of midnight and sets missing exit marks,
 * working directly on In_Out_Person. The range repairs pass checkRepair first, then open a
 * transaction, read the rows they need, write through insertRow or an update, and commit last. Two
 * of them share eachDay, which hands one date's rows at a time to a callback; repairBeforeHour has
 * its own loop because it also writes to the preceding day. addMovementRow stands apart: a single
 * insert under the edit right alone.
 */
#include "staff/work_lists/NightShiftRepairs.h"
#include "core/calendar/DateStepping.h"
#include "core/errors/InputError.h"
#include "core/log/Trace.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "staff/work_lists/DayComputation.h"

#include <QMap>
#include <functional>

namespace clinic::staff::worklists {

namespace {

void requireEditRight(const AppState& state) {
    if (!state.right("ab_edit_in_out")) throw InputError(msg::repairNoRight());
}

// Rights and range are settled before a transaction is opened, so a refused repair has touched no
// row. The administrator flag is tested first, so a user without it gets the rights message even
// when the range is also incomplete.
void checkRepair(const AppState& state, const RepairRange& r) {
    if (!state.Program_admin) throw InputError(msg::repairNoRight());
    if (r.from.trimmed().size() < 8 || r.to.trimmed().size() < 8 || r.codePerson <= 0) throw InputError(msg::repairRange());
    requireEditRight(state);
}

void insertRow(Database& db, const AppState& state, const QString& tarikh, const QString& saat, qint64 person, int k) {
    db.exec("INSERT INTO In_Out_Person (code_person, tarikh, saat, code_noa_in_out, code_user_insert, insert_time) "
            "VALUES (?,?,?,?,?,?)",
            {person, tarikh, saat, k, state.Program_Code_User, Clock::now()});
}

// The kind of the row is not looked at: a row of any kind at that minute counts as present and
// keeps repairBeforeHour from adding another there.
bool hasRowAt(Database& db, qint64 person, const QString& tarikh, const QString& saat) {
    return db.scalar("SELECT count(*) FROM In_Out_Person WHERE code_person=? AND tarikh=? AND saat=?",
                     {person, tarikh, saat}).toInt() > 0;
}

// The member's rows of the range, by date, each day in the order (saat, id).
QMap<QString, Rows> rowsByDate(Database& db, const RepairRange& r) {
    // QMap iterates by key, so the dates come out in ascending text order, and appending keeps the
    // query's (saat, id) order within a date. Dates without rows have no key, so the callback is
    // never called with an empty day.
    QMap<QString, Rows> out;
    for (const Row& row : db.rows("SELECT id, tarikh, saat FROM In_Out_Person WHERE code_person=? AND tarikh BETWEEN ? AND ? "
                                  "ORDER BY tarikh, saat, id",
                                  {r.codePerson, r.from.trimmed(), r.to.trimmed()}))
        out[row.text("tarikh")].push_back(row);
    return out;
}

}  // namespace

void addMovementRow(Database& db, const AppState& state, const QString& tarikh, const QString& saat,
                    qint64 codePerson, int kind) {
    requireEditRight(state);
    if (tarikh.trimmed().isEmpty() || codePerson <= 0) throw InputError(msg::repairRange());
    // The date is trimmed, but time and kind go in as given, and a row already standing at that
    // time does not stop the insert.
    insertRow(db, state, tarikh.trimmed(), saat, codePerson, kind);
}

RepairResult repairBeforeHour(Database& db, const AppState& state, const RepairRange& range, int hour) {
    checkRepair(state, range);
    // Times are compared as text, so the hour is padded to two digits: 7 gives "07:00". With a
    // bare "7:00", a row at "10:00" would sort before the limit and be taken for an early one.
    const QString limit = QStringLiteral("%1:00").arg(hour, 2, 10, QChar('0'));
    RepairResult out;
    Transaction tx(db);
    QStringList dates;
    // The dates are collected before the first insert, so rows added below cannot lengthen the
    // loop. For hour 5, a row at 04:40 selects its date, which then gets 00:00 while the day
    // before gets 23:59.
    for (const Row& r : db.rows("SELECT DISTINCT tarikh FROM In_Out_Person WHERE code_person=? AND tarikh BETWEEN ? AND ? "
                                "AND saat < ? ORDER BY tarikh",
                                {range.codePerson, range.from.trimmed(), range.to.trimmed(), limit}))
        dates << r.text("tarikh");
    for (const QString& d : dates) {
        if (!hasRowAt(db, range.codePerson, d, kMidnightEntry)) {
            insertRow(db, state, d, kMidnightEntry, range.codePerson, kind::Entry);
            ++out.added;
        }
        // The day before may lie outside the chosen range, as it does for the first date, and is
        // written to all the same.
        const calendar::DateStep before = calendar::Tarikh_Diroz(db, d);
        if (!before.ok()) {
            // The entry added above stays and is committed; only the exit is skipped, with the
            // calendar's message passed to the caller.
            out.messages << before.message;
            continue;
        }
        if (!hasRowAt(db, range.codePerson, before.tarikh, kMidnightExit)) {
            insertRow(db, state, before.tarikh, kMidnightExit, range.codePerson, kind::Exit);
            ++out.added;
        }
    }
    tx.commit();
    return out;
}

namespace {
// A repair that looks at each day of the range on its own, all in one transaction.
RepairResult eachDay(Database& db, const AppState& state, const RepairRange& range,
                     const std::function<void(const QString& tarikh, const Rows& day, RepairResult& out)>& repair) {
    checkRepair(state, range);
    RepairResult out;
    Transaction tx(db);
    // The whole range is read before the first callback runs, so a repair decides on the rows as
    // they stood, not on those it has just added.
    const QMap<QString, Rows> days = rowsByDate(db, range);
    for (auto it = days.begin(); it != days.end(); ++it) repair(it.key(), *it, out);
    tx.commit();
    return out;
}
}  // namespace

RepairResult repairSingleMovementDays(Database& db, const AppState& state, const RepairRange& range) {
    Add_Debug_Log(state, QStringLiteral(" Begin Eslah_Tardod_Naghes_shift_shabe_ "));
    RepairResult r = eachDay(db, state, range, [&](const QString& tarikh, const Rows& day, RepairResult& out) {
        // A repaired day holds two rows, so a second run passes over it.
        if (day.size() != 1) return;
        // Another text comparison, relying on two-digit hours. A lone row at 05:40 is taken as the
        // end of a night and gets the 00:00 entry; one at 21:30, or at exactly 12:00, gets the
        // 23:59 exit.
        if (day.front().text("saat") < QLatin1String("12:00"))
            insertRow(db, state, tarikh, kMidnightEntry, range.codePerson, kind::Entry);
        else
            insertRow(db, state, tarikh, kMidnightExit, range.codePerson, kind::Exit);
        ++out.added;
    });
    Add_Debug_Log(state, QStringLiteral(" End Eslah_Tardod_Naghes_shift_shabe_ "));
    return r;
}

RepairResult repairSecondMovements(Database& db, const AppState& state, const RepairRange& range) {
    return eachDay(db, state, range, [&](const QString&, const Rows& day, RepairResult& out) {
        if (day.size() % 2 != 0) return;
        // Index 1 is the second row: of 08:00, 12:00, 13:00 and 17:00, the rows at 12:00 and 17:00
        // become exits and the others keep their kind. Rows that are already exits are filtered
        // out in the WHERE, so their row_version does not move; NULL needs its own test because <>
        // is not true for it in SQL.
        for (size_t i = 1; i < day.size(); i += 2)
            out.changed += db.execute("UPDATE In_Out_Person SET code_noa_in_out=?, row_version=row_version+1 "
                                      "WHERE id=? AND (code_noa_in_out IS NULL OR code_noa_in_out<>?)",
                                      {kind::Exit, day[i].integer("id"), kind::Exit});
    });
}

}  // namespace clinic::staff::worklists
