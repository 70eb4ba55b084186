// The book's message commands: the current slot's appointment message in the message
// window, the queued messages of every listed booking and the cancel-all.
#include "appointments/messages/SlotMessages.h"
#include "appointments/book_ui/BookCommands.h"
#include "appointments/book_ui/DialogPrompts.h"
#include "core/module/NamedHooks.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"

namespace clinic::appointments {

void messageForCurrentSlot(AppState& state, QWidget* parent, const BookView& view) {
    // Id 0 means no slot is selected in the book.
    if (!state.db || view.currentId == 0) return;
    if (const QString no = bulkRefusal(state, false); !no.isEmpty()) {
        dialogs::tell(parent, no);
        return;
    }
    const std::optional<Slot> slot = loadSlot(*state.db, view.currentId);
    if (!slot) return;
    // The hook receives the mobile first and the text second. A free slot ends the command here
    // without a message.
    if (const auto m = appointmentMessage(*state.db, *slot)) modules::callHook("TF_MainTSMS", state, {m->mobile, m->text});
}

void messagesForListed(AppState& state, QWidget* parent, const BookView& view) {
    if (!state.db) return;
    if (!dialogs::ask(parent, messagetexts::bulkQuestion())) return;
    // The right is checked before the first write, so a refused user leaves the queue untouched.
    if (const QString no = bulkRefusal(state, false); !no.isEmpty()) {
        dialogs::tell(parent, no);
        return;
    }
    queueAppointmentMessages(*state.db, state, view.listedIds);
    dialogs::tell(parent, messagetexts::bulkQueued());
    // The number passed is that of the listed slots, which can exceed the rows queued: with 20
    // listed and 12 queued it is 20.
    modules::callHook("Sened_Top_SMS_Babat", state, {Heading_Appointment, int(view.listedIds.size())});
}

bool cancelAllListed(AppState& state, QWidget* parent, const BookView& view) {
    if (!state.db) return false;
    if (!dialogs::ask(parent, messagetexts::cancelAllQuestion())) return false;
    // Unlike the plain bulk message, this passes true, so the right to empty slots is needed as
    // well.
    if (const QString no = bulkRefusal(state, true); !no.isEmpty()) {
        dialogs::tell(parent, no);
        return false;
    }
    // One reason for the whole list: the doctor's absence is one cause.
    std::optional<CancelReason> reason;
    // Asked before any slot is cancelled, and only when the centre records reasons; otherwise the
    // reason stays nullopt for the whole list.
    if (settingFlag(*state.db, "settingc", "sabte_cancel_vaght_dehi")) reason = dialogs::prompts().reason(state, parent);
    const CancelAllResult r = cancelListed(*state.db, state, view.listedIds, reason);
    dialogs::tell(parent, messagetexts::cancelAllQueued());
    modules::callHook("Sened_Top_SMS_Babat", state, {Heading_ListCancelled, int(view.listedIds.size())});
    // True means at least one booking was cancelled, whether or not its message was queued. A run
    // that skipped every slot returns false.
    return r.cancelled > 0;
}

}  // namespace clinic::appointments
