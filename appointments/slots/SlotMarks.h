#pragma once
// Marks of a slot as its patient comes and goes (arrival, exit, minutes present, late,
// absent, done), locks, and the delete of a slot. Each takes the slot as the book read it
// and writes under that version; a refusal returns its message and writes nothing.
#include "appointments/slots/SlotRecord.h"

namespace clinic {
struct AppState;
}

namespace clinic::appointments {

struct MarkResult {
    bool written = false;
    QString message;   // the refusal shown to the user; empty when none
    static MarkResult refused(const QString& m) { return {false, m}; }
};

namespace marktexts {
QString noEditRight();        // "  عدم مجوز ويرايش وقت "
QString doneIsFinal();        // " عدم مجوز بعلت انجام و اتمام "
QString badTimes();           // " مقادیر ساعت ورود و خروج درست وارد شود  "
QString noRight();            // " عدم مجوز "
QString noDeleteRight();      // "       عدم مجوز  حذف وقت      "
QString lockedOrDone();       // "  وقت مورد نظر لاك شده يا انجام شده است "
QString deleteQuestion();     // " آيا مورد حذف شود ؟ "
QString lockAllQuestion();    // " ? آيا كليه وقتهاي فوق لاك شوند "
QString unlockAllQuestion();  // " آيا كليه وقتهاي فوق از لاك خارج شود ؟ "
}  // namespace marktexts

// Arrival and exit are written once, as the current time, by a user with AB_Edit_Vaght on
// a slot that is not done.
MarkResult markArrival(Database& db, const AppState& state, const Slot& slot);
MarkResult markExit(Database& db, const AppState& state, const Slot& slot);
// Whole minutes from arrival to a later exit; needs no right, only a slot not done.
MarkResult markMinutesPresent(Database& db, const Slot& slot);

enum class Toggle { NotCome, Takhir, Done };
// Flips the flag (AB_Edit_Vaght, slot not done): done can therefore only be set.
MarkResult toggleMark(Database& db, const AppState& state, const Slot& slot, Toggle which);
// The "visited" button: sets done; does nothing (and says nothing) without the right or
// on a done slot.
MarkResult markVisited(Database& db, const AppState& state, const Slot& slot);

// Lock and unlock need ab_tanzimat_vaght.
MarkResult toggleLock(Database& db, const AppState& state, const Slot& slot);
// Locks or unlocks every listed slot, all or none (one transaction).
MarkResult setLockAll(Database& db, const AppState& state, const std::vector<Slot>& listed, bool lock);

// Who the slot's patient is, as the book shows it, for the audit row.
struct SlotPatient {
    QString name;
    QString telephones;
};
// Deletes a slot that is not done, locked or a cancelled copy (AB_Del_Vaght), with its
// audit row in the same transaction. The question is the caller's, before this.
MarkResult deleteSlot(Database& db, const AppState& state, const Slot& slot, const SlotPatient& patient);
// The audit row of a deleted slot or of a booked slot about to be edited.
enum class SlotAudit { Delete, Edit };
void auditSlot(Database& db, const AppState& state, const Slot& slot, const SlotPatient& patient, SlotAudit kind);
// The audit row of a deleted slot (also used by the deletes of the generation window).
void auditSlotDelete(Database& db, const AppState& state, const Slot& slot, const SlotPatient& patient);

}  // namespace clinic::appointments
