#pragma once
// One appointment slot, a row of vaght_dehi, and its reading and writing. Writes carry the
// row_version read, so a slot changed by another workstation since it was read is refused
// (StaleRowError) instead of overwritten.
#include "core/db/Database.h"

#include <QDateTime>
#include <optional>

namespace clinic {
struct AppState;
}

namespace clinic::appointments {

struct Slot {
    qint64 id = 0;
    qint64 row_version = 0;
    qint64 code_pezeshk = 0;
    QString tarikh;          // "yyyy/mm/dd"
    QString saat;            // "HH:MM"; "00:00" = time not set yet
    int meghdar = 0;         // minutes
    int code_week = 0;
    qint64 code_bimar = 0;   // 0 = free: stored as NULL; a temporary patient's code is negative
    qint64 code_darman = 0;  // 0 stored as NULL
    qint64 code_unit = 0;
    qint64 code_bimeh = 0;
    qint64 code_bakhsh = 0;
    QString sharh;
    bool takhir = false;
    bool not_come = false;
    bool done = false;
    bool lock = false;
    bool canceli = false;
    bool entezar = false;
    qint64 code_nobat = 0;   // 0 stored as NULL: no turn number
    QString time_come;
    QString time_out;
    std::optional<int> time_in;
    qint64 code_morajeh = 0;
    qint64 code_shobeh = 0;
    qint64 code_user_insert = 0;
    QDateTime insert_time;
    qint64 code_user_edit = 0;
    QDateTime edit_time;
    qint64 code_user_insert_1 = 0;
    QDateTime insert_time_1;

    bool hasPatient() const { return code_bimar != 0; }
    bool isFree() const { return !hasPatient() && !entezar && !canceli; }
    bool isBooked() const { return hasPatient() && !entezar && !canceli; }
    // Done slots and cancelled copies are final; locked ones wait for an unlock.
    bool isFixed() const { return done || lock || canceli; }
};

// A new slot of the doctor at that date and time, stamped with its writer and the moment:
// how every desk that adds a slot starts one.
Slot stampedSlot(const AppState& state, qint64 code_pezeshk, const QString& tarikh, const QString& saat);

// The columns a slot is written with, in table order (id and row_version excluded).
const QStringList& slotColumns();

Slot slotFromRow(const Row& r);
// The slot's value of one column as it is stored (0 codes that mean "none" as NULL).
QVariant storedValue(const Slot& s, const QString& column);

std::optional<Slot> loadSlot(Database& db, qint64 id);
// A doctor's slots of one date, in time order (every state).
std::vector<Slot> doctorDay(Database& db, qint64 code_pezeshk, const QString& tarikh);

// Inserts the slot and returns its id (row_version starts at 0).
qint64 insertSlot(Database& db, const Slot& s);
// Writes the columns that differ between `read` and `edited` under read's version; runs
// `audit` after the write in the same transaction. Returns the new version, nullopt when
// nothing changed. Throws StaleRowError when the slot changed or went meanwhile.
std::optional<qint64> saveSlot(Database& db, const Slot& read, const Slot& edited,
                               const std::function<void()>& audit = {});

// Serialises the writers of one doctor's day across workstations (the same key
// reception's turn takes); inside a transaction.
void lockDoctorDay(Database& db, qint64 code_pezeshk, const QString& tarikh);

// Gives every slot of the doctor's day without a turn (cancelled copies and waiting
// bookings apart) the next turns after the day's largest, in time order: a day made
// without turns is numbered by time at its first booking, and a slot added later takes the
// next turn, so no two slots of one day share a turn. A turn already given never changes.
// Inside the day's lock; the turns are the desk's, not a user's edit, so the rows keep
// their versions (another workstation's open edit of a slot is not spoilt by them).
void numberDayTurns(Database& db, qint64 code_pezeshk, const QString& tarikh);

}  // namespace clinic::appointments
