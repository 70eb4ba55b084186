#include "messaging/MessagingModule.h"
#include "core/db/Schema.h"
#include "messaging/MessagingSchema.h"
#include "messaging/SmsHooks.h"
#include "messaging/SmsSenders.h"
#include "messaging/sms_window/SmsWindowSchema.h"
#include "messaging/sms_window_ui/TF_MainTSMS.h"

namespace clinic {

void registerMessagingModule() {
    schema::registerMigrations("messaging", {
        {1, "outgoing text-message queue and headings", messagingschema::queueTables},
        {2, "settings of the new-file greeting", messagingschema::greetingSettings},
        {10, "claims and attempts of queued text messages", messagingschema::sendClaims},
        {11, "text-message provider accounts", messagingschema::providerSettings},
        {30, "received text messages", smswindow::schema::receivedTable},
        {31, "queue listed by day; text-message gateway address", smswindow::schema::queueByDayAndGateway},
    });
    sms::registerSendProcedures();
    sms::registerSenderHooks();
    registerSmsWindows();
    // The queue list and the text-message window bring their menu entries with them.
}

}  // namespace clinic
