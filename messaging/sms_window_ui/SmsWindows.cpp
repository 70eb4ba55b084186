#include "messaging/queue_list_ui/TF_List_Auto_SMS.h"
#include "messaging/sms_window_ui/TF_MainTSMS.h"
#include "core/module/ModalWindows.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"

namespace clinic::messaging {

void registerSmsWindows() {
    // The menu's window reads the hand-over values the caller set.
    modules::addWindow("TF_MainTSMS", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_MainTSMS(state, parent);
    });
    // Desks call it by name primed with a number and a text, with or without their window
    // as the first argument.
    modules::setHook("TF_MainTSMS", [](AppState& state, const QVariantList& args) {
        QWidget* parent = modules::hookParent(args);
        const bool hasParent = !args.isEmpty() && args.first().canConvert<QObject*>() &&
                               args.first().userType() == QMetaType::QObjectStar;
        const QVariantList rest = hasParent ? args.mid(1) : args;
        if (!rest.isEmpty()) state.messaging.Ersal_SMS_Mobile = rest.value(0).toString();
        if (rest.size() > 1) state.messaging.Ersal_SMS_MSG = rest.value(1).toString();
        TF_MainTSMS w(state, parent);
        w.exec();
        return QVariant();
    });
    modules::registerModalWindow<TF_List_Auto_SMS>("TF_List_Auto_SMS");
}

}  // namespace clinic::messaging
