/*
 * Adds an attendance movement only when the person has none at that date and minute. addMovement
 * opens a transaction, takes the lock and leaves the work to addMovementLocked, which a bulk
 * caller uses directly under its own transaction and lock.
 */
#include "staff/attendance/AttendanceStore.h"
#include "core/text/Digits.h"
#include "core/time/ClockTime.h"
#include "core/date/DateText.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

#include <QTime>

namespace clinic::staff::attendance {

namespace {

// Fingerprint, like any value other than Hand and Clock, becomes an integer-typed NULL.
QVariant autoAddValue(int source) {
    switch (source) {
    case Hand: return 0;
    case Clock: return 1;
    default: return QVariant(QMetaType(QMetaType::Int));   // NULL
    }
}

}  // namespace

// Exactly five characters: 07:30 goes on to the clock check, 7:30 is refused by its length.
bool isClockTime(const QString& text) { return text.size() == 5 && clocktime::isClockTime(text); }

void lockMovements(Database& db) { dialect::lockKey(db, QStringLiteral("In_Out_Person")); }

// The lookup ignores the kind: with an Entry stored at 07:30, an Exit at 07:30 returns false.
// Lookup and insert are separate statements, so the caller's lock is what keeps two writers from
// both finding nothing.
bool addMovementLocked(Database& db, const AppState& state, qint64 codePerson, const QString& typedTarikh,
                       const QString& typedSaat, int source, int kind) {
    // A day or time handed over in Persian or Arabic-Indic digits is the same day and time.
    const QString tarikh = toLatinDigits(typedTarikh).trimmed(), saat = toLatinDigits(typedSaat).trimmed();
    if (codePerson < 1) throw InputError(QStringLiteral(" كد پرسنل صحيح نيست "), "code_person");
    if (!date::isValid(tarikh)) throw InputError(QStringLiteral(" تاريخ صحيح نيست "), "tarikh");
    if (!isClockTime(saat)) throw InputError(QStringLiteral(" ساعت صحيح نيست "), "saat");
    // Reads through the (code_person, tarikh) index.
    if (db.first("SELECT id FROM In_Out_Person WHERE code_person=? AND tarikh=? AND saat=?",
                 {codePerson, tarikh, saat}).isEmpty() == false)
        return false;
    db.exec("INSERT INTO In_Out_Person (code_person, tarikh, saat, code_noa_in_out, code_user_insert, insert_time,"
            " auto_add) VALUES (?,?,?,?,?,?,?)",
            {codePerson, tarikh, saat, kind, state.Program_Code_User, Clock::now(), autoAddValue(source)});
    return true;
}

bool addMovement(Database& db, AppState& state, qint64 codePerson, const QString& tarikh, const QString& saat,
                 int source, int kind) {
    Transaction t(db);
    // Taken inside the transaction, whose end releases it, and before the duplicate lookup.
    lockMovements(db);
    const bool added = addMovementLocked(db, state, codePerson, tarikh, saat, source, kind);
    t.commit();
    return added;
}

}  // namespace clinic::staff::attendance
