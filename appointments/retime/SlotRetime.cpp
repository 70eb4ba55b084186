/*
 * Adjusts the rest of a doctor's day after one slot has grown longer. Slots listed after it that
 * start before its new end are deleted or given its patient and service, and those already booked
 * first go through the caller's question. Then a slot may be added at the new end, to fill the gap
 * up to the next listed time. The day lock is taken before the first write, and the single commit
 * comes last, so the questions are asked while the transaction is open.
 */
#include "appointments/retime/SlotRetime.h"
#include "appointments/slots/SlotTime.h"
#include "core/audit/AuditLog.h"
#include "core/db/RowVersion.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "records/lookup/RecordLookups.h"

namespace clinic::appointments {

namespace retimetexts {
QString deleteBooked() { return QStringLiteral(" اين وقت رزرو شده آيا حذف شود ؟ "); }
QString repeatBooked() { return QStringLiteral(" اين ساعت رزرو شده است آيا ويرايش شود ؟ "); }
}  // namespace retimetexts

namespace {

// Pass the slot as it was before the overwrite: the name and telephone are looked up by its
// patient code.
void auditOverwrite(Database& db, const AppState& state, const Slot& s) {
    const QString code = QString::number(s.code_bimar);
    const QString now = Clock::now().toString("yyyy/MM/dd HH:mm:ss");
    const QString sharh = QStringLiteral(" ويرايش وقت : ") + records::Name_Kamel_Bimar_With_Code(db, s.code_bimar) +
                          " code_bimar : " + code + " " + s.saat + " " + state.Program_Name_User + " " +
                          state.Program_Name_Shift + " " + now;
    const QString tel = db.scalar("SELECT tel FROM bimaran WHERE code_bimar=?", {s.code_bimar}).toString();
    Add_Record_List_Del_Edit(db, state.Program_Tarikh, state.Program_Code_User, now, sharh, audit::Edit,
                             "Code_Bimar=[" + code + "],Tel=[" + tel + "][Edit]", audit::Appointments, 0);
}

// The stamps of the book's row events on a slot it writes: who took a slot that had no
// patient, and reception's visit while the panel holds it.
void stampTaken(const AppState& state, const Slot& before, Slot& s, std::optional<qint64> visit) {
    // A slot that already had a patient keeps its first taker and time, and without a visit its
    // code_morajeh is left as it was.
    if (!before.hasPatient()) {
        s.code_user_insert_1 = state.Program_Code_User;
        s.insert_time_1 = Clock::now();
    }
    if (visit) s.code_morajeh = *visit;
}

}  // namespace

RetimeResult retimeAfterLengthening(Database& db, const AppState& state, const Slot& edited, int meghdarBefore,
                                    bool wasFree, const std::vector<Slot>& listed,
                                    const std::function<bool(const Slot&, const QString&)>& ask,
                                    std::optional<qint64> visit) {
    RetimeResult out;
    const int mode = settingText(db, "setting", "code_tanzime_time").toInt();
    // Missing or non-numeric text converts to 0 and so changes nothing.
    if (mode != 1 && mode != 2) return out;
    if (edited.meghdar <= meghdarBefore || edited.code_bimar <= 0 || edited.code_darman <= 0) return out;
    // Only list positions after the edited slot are visited, so the list must be in time order. If
    // the slot is absent or last, the work ends here, before a slot could be added.
    auto self = std::find_if(listed.begin(), listed.end(), [&](const Slot& s) { return s.id == edited.id; });
    if (self == listed.end() || std::next(self) == listed.end()) return out;

    const SlotEnd end = slotEnd(edited.saat, edited.meghdar);
    Transaction tx(db);
    lockDoctorDay(db, edited.code_pezeshk, edited.tarikh);
    for (auto it = std::next(self); it != listed.end(); ++it) {
        const Slot& s = *it;
        // Times compare as text, which matches clock order while hours have two digits. With an
        // end of 10:30, a slot at 10:20 is covered and one at 10:30 is not.
        if (!(s.saat < end.saat) || s.isFixed() || s.entezar) continue;
        if (mode == 1) {
            if (s.hasPatient() && !ask(s, retimetexts::deleteBooked())) continue;
            if (rowversion::remove(db, {"vaght_dehi", "id", s.id, s.row_version}) == rowversion::DeleteResult::Deleted)
                ++out.deleted;
        } else {
            if (s.hasPatient() && !ask(s, retimetexts::repeatBooked())) continue;
            if (s.hasPatient() && wasFree) auditOverwrite(db, state, s);
            // Starting from a copy keeps the covered slot's own time and length.
            Slot e = s;
            e.code_bimar = edited.code_bimar;
            e.code_darman = edited.code_darman;
            stampTaken(state, s, e, visit);
            if (saveSlot(db, s, e)) ++out.given;
        }
    }
    const bool timeListed = std::any_of(listed.begin(), listed.end(), [&](const Slot& s) { return s.saat == end.saat; });
    if (end.appendable && !timeListed) {
        Slot add = stampedSlot(state, edited.code_pezeshk, edited.tarikh, end.saat);
        // Its length reaches the next listed time; the last slot of the day gets none.
        QString next;
        // Finds the earliest listed time after the end whatever the list order: for an end of
        // 10:30 and slots at 10:50 and 11:10 it picks 10:50, a length of 20 minutes.
        for (const Slot& s : listed)
            if (s.saat > end.saat && (next.isEmpty() || s.saat < next)) next = s.saat;
        if (!next.isEmpty()) add.meghdar = Daghigheh_Bein_Do_Saat(end.saat, next);
        stampTaken(state, Slot{}, add, visit);
        out.appendedId = insertSlot(db, add);
    }
    tx.commit();
    return out;
}

}  // namespace clinic::appointments
