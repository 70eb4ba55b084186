/*
 * Applies the desk's single actions to appointment slots: stamping times, flipping marks, locking
 * and deleting. Each marking function checks its conditions first, then changes a copy of the slot
 * as read and hands both to saveSlot, so the caller's slot stays as it was and should be read
 * again afterwards. A refusal returns its text before anything is written. Otherwise the result
 * tells whether a row was written, with no text. Deleting goes through the row version instead and
 * brings its audit row along.
 */
#include "appointments/slots/SlotMarks.h"
#include "core/audit/AuditLog.h"
#include "core/db/RowVersion.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "appointments/slots/SlotTime.h"
#include "core/auth/NoRight.h"

namespace clinic::appointments {

namespace marktexts {
QString noEditRight() { return QStringLiteral("  عدم مجوز ويرايش وقت "); }
QString doneIsFinal() { return QStringLiteral(" عدم مجوز بعلت انجام و اتمام "); }
QString badTimes() { return QStringLiteral(" مقادیر ساعت ورود و خروج درست وارد شود  "); }
QString noRight() { return clinic::noRightText(); }
QString noDeleteRight() { return QStringLiteral("       عدم مجوز  حذف وقت      "); }
QString lockedOrDone() { return QStringLiteral("  وقت مورد نظر لاك شده يا انجام شده است "); }
QString deleteQuestion() { return QStringLiteral(" آيا مورد حذف شود ؟ "); }
QString lockAllQuestion() { return QStringLiteral(" ? آيا كليه وقتهاي فوق لاك شوند "); }
QString unlockAllQuestion() { return QStringLiteral(" آيا كليه وقتهاي فوق از لاك خارج شود ؟ "); }
}  // namespace marktexts

namespace {

// The lock is not looked at here, so a locked slot can still be marked; only a done one is closed
// to these edits.
bool canEdit(const AppState& state, const Slot& s) { return state.right("AB_Edit_Vaght") && !s.done; }

MarkResult save(Database& db, const Slot& read, const Slot& edited) {
    Transaction tx(db);
    const bool written = saveSlot(db, read, edited).has_value();
    tx.commit();
    return {written, {}};
}

// The member pointer lets arrival and exit share one path. Empty text means not yet stamped, and a
// second stamp is refused with the same text as a missing right, so the first time stands.
MarkResult stampOnce(Database& db, const AppState& state, const Slot& slot, QString Slot::*field) {
    if (!canEdit(state, slot) || !(slot.*field).isEmpty()) return MarkResult::refused(marktexts::noEditRight());
    Slot edited = slot;
    edited.*field = Clock::now().toString("HH:mm");
    return save(db, slot, edited);
}

}  // namespace

MarkResult markArrival(Database& db, const AppState& state, const Slot& slot) {
    return stampOnce(db, state, slot, &Slot::time_come);
}

MarkResult markExit(Database& db, const AppState& state, const Slot& slot) {
    return stampOnce(db, state, slot, &Slot::time_out);
}

MarkResult markMinutesPresent(Database& db, const Slot& slot) {
    if (slot.done) return MarkResult::refused(marktexts::doneIsFinal());
    const int come = minutesOfDay(slot.time_come), out = minutesOfDay(slot.time_out);
    // Negative minutes mean a time that cannot be used. Exit must be later than arrival on the
    // same day: 09:10 and 09:45 become 550 and 585 and store 35, while equal times are refused.
    if (come < 0 || out < 0 || out <= come) return MarkResult::refused(marktexts::badTimes());
    Slot edited = slot;
    edited.time_in = out - come;
    return save(db, slot, edited);
}

MarkResult toggleMark(Database& db, const AppState& state, const Slot& slot, Toggle which) {
    if (!canEdit(state, slot)) return MarkResult::refused(marktexts::noEditRight());
    Slot edited = slot;
    // The reference points into the copy, so the flip reaches what is saved. As canEdit turns away
    // done slots, done can be set here but not taken back.
    bool& f = which == Toggle::NotCome ? edited.not_come : which == Toggle::Takhir ? edited.takhir : edited.done;
    f = !f;
    return save(db, slot, edited);
}

// Sets done instead of flipping it, and answers a slot that may not be edited with an empty
// result, not a refusal text.
MarkResult markVisited(Database& db, const AppState& state, const Slot& slot) {
    if (!canEdit(state, slot)) return {};
    Slot edited = slot;
    edited.done = true;
    return save(db, slot, edited);
}

// Locking has its own right and does not go through canEdit, so a done slot can be locked or
// unlocked too.
MarkResult toggleLock(Database& db, const AppState& state, const Slot& slot) {
    if (!state.right("ab_tanzimat_vaght")) return MarkResult::refused(marktexts::noRight());
    Slot edited = slot;
    edited.lock = !slot.lock;
    return save(db, slot, edited);
}

MarkResult setLockAll(Database& db, const AppState& state, const std::vector<Slot>& listed, bool lock) {
    if (!state.right("ab_tanzimat_vaght")) return MarkResult::refused(marktexts::noRight());
    Transaction tx(db);
    bool written = false;
    for (const Slot& s : listed) {
        Slot edited = s;
        edited.lock = lock;
        // saveSlot must stay on the left of the ||: the other way round, the first success would
        // skip the remaining slots. The result is true when at least one slot was written, and
        // false for an empty list.
        written = saveSlot(db, s, edited).has_value() || written;
    }
    tx.commit();
    return {written, {}};
}

// Takes the patient's name and telephones from the caller and does not look them up; kind selects
// the wording, the audit type and whether the slot id is recorded.
void auditSlot(Database& db, const AppState& state, const Slot& slot, const SlotPatient& patient, SlotAudit kind) {
    // A free slot has no patient: its audit row carries an empty name and code.
    const bool del = kind == SlotAudit::Delete;
    const QString code = slot.hasPatient() ? QString::number(slot.code_bimar) : QString();
    const QString now = Clock::now().toString("yyyy/MM/dd HH:mm:ss");
    const QString sharh = (del ? " حذف وقت : " : " ويرايش وقت : ") + patient.name + " كد : " + code + "  " + slot.saat +
                          "  " + slot.tarikh + "  " + state.Program_Name_User + " " + state.Program_Name_Shift + " " + now;
    const QString tozihat = "Code_Bimar=[" + code + "],Tel=[" + patient.telephones + "],Tarikh=[" + slot.tarikh +
                            "],Saat=[" + slot.saat + (del ? "][Del]" : "][Edit]");
    // An edit is audited before the dialog opens, so its row names no slot id.
    Add_Record_List_Del_Edit(db, state.Program_Tarikh, state.Program_Code_User, now, sharh,
                             del ? audit::Delete : audit::Edit, tozihat, audit::Appointments, del ? slot.id : 0);
}

void auditSlotDelete(Database& db, const AppState& state, const Slot& slot, const SlotPatient& patient) {
    auditSlot(db, state, slot, patient, SlotAudit::Delete);
}

MarkResult deleteSlot(Database& db, const AppState& state, const Slot& slot, const SlotPatient& patient) {
    if (!state.right("AB_Del_Vaght")) return MarkResult::refused(marktexts::noDeleteRight());
    if (slot.isFixed()) return MarkResult::refused(marktexts::lockedOrDone());
    // The audit is passed as a callback for remove to run, and the row version read with the slot
    // goes along to identify the row as the user saw it. Any outcome but Deleted is reported as
    // not written.
    const auto r = rowversion::remove(db, {"vaght_dehi", "id", slot.id, slot.row_version}, {},
                                      [&] { auditSlotDelete(db, state, slot, patient); });
    return {r == rowversion::DeleteResult::Deleted, {}};
}

}  // namespace clinic::appointments
