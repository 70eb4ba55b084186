#pragma once
// Attendance movements (In_Out_Person): one row per arrival, departure, leave or mission of
// a staff member, who is a party (moshtari.code_moshtari, daraje 1).
#include <QDateTime>
#include <QString>
#include <optional>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::staff::attendance {

// Kinds of Noa_In_Out.
enum Kind { Entry = 1, Exit = 2, Leave = 3, Mission = 4 };

// Where a movement came from, kept in auto_add: a typed (or hand-edited) row holds false,
// an imported time-clock row true, a fingerprint row NULL.
enum Source { Hand = 0, Clock = 1, Fingerprint = 2 };

struct AttendanceRow {
    qint64 id = 0;
    QString tarikh;        // "yyyy/mm/dd"
    QString saat;          // "HH:MM"
    qint64 codePerson = 0;
    int codeNoaInOut = Entry;
    QString sharh;
    qint64 codeUserInsert = 0;
    QDateTime insertTime;
    qint64 codeUserEdit = 0;
    QDateTime editTime;
    std::optional<bool> autoAdd;   // see Source
    qint64 version = 0;            // row_version as read
};

// "HH:MM" with two digits each naming a time of day.
bool isClockTime(const QString& text);

// Records one movement of a person, stamped with the login user and now, unless the person
// already has a row at that date and minute: then nothing is written and false comes back.
// Check and insert run in one transaction that holds the attendance lock, so two
// workstations (or a clock import and a fingerprint) recording the same minute add one row.
// A person code below 1, a date that does not exist or a time that is not "HH:MM" is refused
// with InputError.
bool addMovement(Database& db, AppState& state, qint64 codePerson, const QString& tarikh, const QString& saat,
                 int source, int kind = Entry);

// The same without a transaction or lock of its own: for a caller that already holds both
// (see lockMovements) and records many movements at once.
bool addMovementLocked(Database& db, const AppState& state, qint64 codePerson, const QString& tarikh,
                       const QString& saat, int source, int kind);

// Serialises movement writes until the caller's transaction ends (SQLite's write
// transaction already does; PostgreSQL takes an advisory lock).
void lockMovements(Database& db);

}  // namespace clinic::staff::attendance
