// The book's single cancel and its list of cancellations.
#include "appointments/cancel/SlotCancel.h"
#include "appointments/slots/SlotPeople.h"
#include "appointments/book_ui/BookCommands.h"
#include "appointments/book_ui/DialogPrompts.h"
#include "appointments/cancel_ui/TF_list_cancel_vaght_dehi.h"
#include "core/db/RowVersion.h"
#include "core/module/NamedHooks.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"

namespace clinic::appointments {

// Returns true when the slot was cancelled, is gone or has changed since it was loaded, so what
// the view shows is out of date. Returns false when nothing was written: no selection, no
// database, a refused check, a "no" to the question or an unwritten cancel.
bool cancelCurrentSlot(AppState& state, QWidget* parent, const BookView& view) {
    if (view.currentId == 0 || !state.db) return false;
    Database& db = *state.db;
    const std::optional<Slot> slot = loadSlot(db, view.currentId);
    if (!slot) {
        dialogs::tell(parent, rowversion::staleMessage());
        return true;
    }
    const CancelCheck check = checkCancel(db, state, *slot);
    // A refusal may come with an empty message, and then the command stops without a word.
    if (!check.go) {
        if (!check.message.isEmpty()) dialogs::tell(parent, check.message);
        return false;
    }
    const SlotPatient patient = slotPatient(db, slot->code_bimar);
    dialogs::tell(parent, canceltexts::tellPatient());
    if (!dialogs::ask(parent, canceltexts::question(patient.name, slot->saat))) return false;

    std::optional<CancelReason> reason;
    // With the setting off no dialog opens and cancelSlot gets an empty optional, which differs
    // from a reason with an empty note.
    if (settingFlag(db, "settingc", "sabte_cancel_vaght_dehi")) reason = dialogs::prompts().reason(state, parent);

    CancelOutcome out;
    try {
        out = cancelSlot(db, state, *slot, patient, reason);
    } catch (const StaleRowError&) {
        // Another workstation changed the slot while the questions were up.
        dialogs::tell(parent, rowversion::staleMessage());
        return true;
    }
    if (!out.written) {
        if (!out.message.isEmpty()) dialogs::tell(parent, out.message);
        return false;
    }
    if (out.reasonRowWritten)
        dialogs::tell(parent, out.reasonGiven ? canceltexts::saved() : canceltexts::savedWithoutReason());
    // From here on the cancel is already written, so the messages only follow it and the result
    // stays true.
    if (out.openMessageWindow) modules::callHook("TF_MainTSMS", state, {out.patientMobile, out.patientText});
    if (out.sendQueued) {
        dialogs::statusLine(state, canceltexts::statusLine());
        // The hook runs once for each heading, the patient's before the doctor's, while the status
        // line is up.
        for (const int heading : {Heading_CancelToPatient, Heading_CancelToDoctor})
            modules::callHook("Auto_Sened_SMS_Emroz", state, {QString::number(heading)});
        dialogs::statusLine(state, QString());
    }
    return true;
}

void showCancelledList(AppState& state, QWidget* parent) {
    TF_list_cancel_vaght_dehi w(state, parent);
    // Adding the flag with OR keeps the window's other state bits.
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.exec();
}

}  // namespace clinic::appointments
