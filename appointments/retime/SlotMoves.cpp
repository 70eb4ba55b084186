#include "appointments/retime/SlotMoves.h"
#include "core/lookup/Lookups.h"
#include "core/db/RowVersion.h"
#include "core/state/AppState.h"

#include <algorithm>

namespace clinic::appointments {

namespace movetexts {
QString needDoctorAndDate() { return QStringLiteral(". لطفا نام پزشک , تاریخ و رک.رد انتقال مشخص شود   "); }
QString question(const QString& doctorName, const QString& tarikh) {
    return QStringLiteral(" آیا وقت انتقال داده شود ؟ \n\r") + doctorName + "\n\r" + tarikh;
}
QString updated(int rows) { return QStringLiteral(" .  مورد بروز شد   ") + QString::number(rows); }
QString timeTaken() { return QStringLiteral(" اين ساعت براي پزشك رزرو شده است "); }
QString chooseDoctor() { return QStringLiteral(". جهت انتقال  پزشك خاص را انتخاب نمائيد  "); }
QString bulkQuestion(const QString& doctorName) {
    return QStringLiteral(" آيا وقتها به دكتر ") + doctorName + QStringLiteral("  انتقال يابد ");
}
QString bulkDone() { return QStringLiteral(". انتقال وقتها انجام شد  "); }
QString movedFrom(const QString& formerDoctor) { return QStringLiteral("  انتقال از ") + formerDoctor; }
}  // namespace movetexts

namespace {

bool mayMove(const Slot& s) { return !s.isFixed() && !s.entezar; }

// The free slot a moved booking leaves at its old doctor, date and time: same length, day
// and department and turn, nobody booked, stamped with the mover.
Slot freedSlot(const AppState& state, const Slot& read) {
    Slot f = stampedSlot(state, read.code_pezeshk, read.tarikh, read.saat);
    f.meghdar = read.meghdar;
    f.code_week = read.code_week;
    f.code_bakhsh = read.code_bakhsh;
    f.code_nobat = read.code_nobat;
    f.code_shobeh = read.code_shobeh;
    return f;
}

// A booking of the doctor at that date and time, other than the slot itself.
bool bookedThere(Database& db, const Slot& s, qint64 code_pezeshk, const QString& tarikh) {
    if (!s.hasPatient()) return false;
    return db.scalar("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=? AND tarikh=? AND saat=? AND id<>? "
                     "AND code_bimar IS NOT NULL AND canceli=0",
                     {code_pezeshk, tarikh, s.saat, s.id})
               .toInt() > 0;
}

// The other slots of the doctor at that date and time that a moved slot would stand beside
// (cancelled copies apart), in the order a free one is taken.
std::vector<Slot> slotsThere(Database& db, const Slot& s, qint64 code_pezeshk, const QString& tarikh) {
    std::vector<Slot> out;
    for (const Row& r : db.rows("SELECT * FROM vaght_dehi WHERE code_pezeshk=? AND tarikh=? AND saat=? AND id<>?"
                                " AND canceli=0 ORDER BY id",
                                {code_pezeshk, tarikh, s.saat, s.id}))
        out.push_back(slotFromRow(r));
    return out;
}

// Makes room for `moved` (the slot as read, given another doctor or date) at its time: a
// booking takes the place of a free slot there, its turn and weekday, instead of standing
// beside it, since two rows of one time would leave the free one never bookable; with
// nothing there it takes the day's next turn (its old day's turn means nothing there).
// False when the time is held: by a booking or a locked or done slot, or by any row when a
// free slot moves. Inside the target day's lock.
bool takePlaceThere(Database& db, const Slot& read, Slot& moved) {
    const std::vector<Slot> there = slotsThere(db, read, moved.code_pezeshk, moved.tarikh);
    const auto free = std::find_if(there.begin(), there.end(), [](const Slot& t) { return t.isFree() && !t.isFixed(); });
    if (!there.empty() && (!read.hasPatient() || free == there.end())) return false;
    moved.code_nobat = 0;
    if (free == there.end()) return true;
    if (rowversion::remove(db, {"vaght_dehi", "id", free->id, free->row_version}) != rowversion::DeleteResult::Deleted)
        return false;
    moved.code_nobat = free->code_nobat;
    moved.code_week = free->code_week;
    return true;
}

}  // namespace

MarkResult moveSlot(Database& db, const AppState& state, const Slot& read, qint64 code_pezeshk, const QString& tarikh) {
    const QString to = tarikh.trimmed();
    if (!state.right("AB_Edit_Vaght")) return MarkResult::refused(marktexts::noEditRight());
    if (code_pezeshk == 0 || to.isEmpty() || to < state.Program_Tarikh || read.id == 0)
        return MarkResult::refused(movetexts::needDoctorAndDate());
    if (!mayMove(read)) return MarkResult::refused(marktexts::lockedOrDone());
    Transaction tx(db);
    lockDoctorDay(db, code_pezeshk, to);
    if (bookedThere(db, read, code_pezeshk, to)) return MarkResult::refused(movetexts::timeTaken());
    Slot moved = read;
    moved.code_pezeshk = code_pezeshk;
    moved.tarikh = to;
    const bool sameDay = code_pezeshk == read.code_pezeshk && to == read.tarikh;
    if (!sameDay && !takePlaceThere(db, read, moved)) return MarkResult::refused(movetexts::timeTaken());
    const bool written = saveSlot(db, read, moved).has_value();
    // A booking that moves away leaves its time free for another patient, as a cancel does:
    // the old day keeps its capacity.
    if (written && read.hasPatient() && !sameDay) insertSlot(db, freedSlot(state, read));
    if (written) numberDayTurns(db, code_pezeshk, to);
    tx.commit();
    return {written, movetexts::updated(written ? 1 : 0)};
}

int moveListedToDoctor(Database& db, const AppState& state, const std::vector<Slot>& listed, qint64 code_pezeshk) {
    if (!state.right("AB_Edit_Vaght") || code_pezeshk <= 0) return 0;
    Transaction tx(db);
    int moved = 0;
    for (const Slot& s : listed) {
        // Rows of a negative patient code stay with their doctor.
        if (s.code_pezeshk == code_pezeshk || s.code_bimar < 0 || !mayMove(s)) continue;
        lockDoctorDay(db, code_pezeshk, s.tarikh);
        if (bookedThere(db, s, code_pezeshk, s.tarikh)) continue;
        Slot e = s;
        e.sharh = s.sharh + movetexts::movedFrom(Name_Pezeshk_With_Code(db, s.code_pezeshk));
        e.code_pezeshk = code_pezeshk;
        if (!takePlaceThere(db, s, e) || !saveSlot(db, s, e)) continue;
        numberDayTurns(db, code_pezeshk, s.tarikh);
        ++moved;
    }
    tx.commit();
    return moved;
}

}  // namespace clinic::appointments
