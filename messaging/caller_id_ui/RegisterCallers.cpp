#include "messaging/caller_id_ui/RegisterCallers.h"
#include "core/maintenance/DynamicsOperation.h"
#include "core/module/ModalWindows.h"
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "messaging/caller_id/PhoneKeys.h"
#include "messaging/caller_id_ui/TF_CallerID.h"
#include "messaging/reminders/ReminderStore.h"
#include "messaging/reminders_ui/TF_Reminder.h"
#include "messaging/user_messages/UserMessages.h"
#include "messaging/user_messages_ui/TF_message.h"

namespace clinic::messaging {

void registerCallers() {
    using modules::setHook;
    setHook("Is_Reminder_Not_Done", [](AppState& st, const QVariantList&) -> QVariant {
        return st.db ? messaging::reminders::dueCount(*st.db, st, Clock::now().toString("HH:mm")) : 0;
    });
    // The current user's unseen messages; the sender of the first is handed over for the
    // window to show. The argument (a user code) is not used: the logged-in user is asked.
    setHook("Tedad_Message_Jadid", [](AppState& st, const QVariantList&) -> QVariant {
        if (!st.db) return 0;
        const messaging::usermessages::Unseen u = messaging::usermessages::unseen(*st.db, st.Program_Code_User);
        st.messaging.Code_User_Message_Jadid = u.firstSender;
        return u.count;
    });
    modules::addWindow("TF_CallerID", [](AppState& st, QWidget* parent) -> QWidget* {
        return st.db ? new TF_CallerID(st, parent) : nullptr;
    });
    modules::addWindow("TF_message", [](AppState& st, QWidget* parent) -> QWidget* {
        return st.db ? new TF_message(st, parent) : nullptr;
    });
    modules::registerModalWindow<TF_Reminder>("TF_Reminder");
    // Phones written around the patients desk (imports, other desks' quick rows) get their
    // callers' keys again from this job.
    maintenance::registerJob(QStringLiteral("sp_rebuild_caller_phone_keys"), QStringLiteral("کلیدهای شماره تلفن بیماران بازسازی شد"),
                             [](Database& db, const AppState&) { return QString::number(messaging::callerid::rebuildPatientPhoneKeys(db)); });
}

}  // namespace clinic::messaging
