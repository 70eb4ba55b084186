#include "messaging/MessagingModule.h"
#include "core/db/Schema.h"
#include "messaging/MessagingSchema.h"
#include "messaging/SmsHooks.h"
#include "messaging/SmsSenders.h"
#include "messaging/mail/MailSchema.h"
#include "messaging/mail_ui/MailRegistration.h"

namespace clinic {

void registerMessagingModule() {
    schema::registerMigrations("messaging", {
        {1, "outgoing text-message queue and headings", messagingschema::queueTables},
        {2, "settings of the new-file greeting", messagingschema::greetingSettings},
        {10, "claims and attempts of queued text messages", messagingschema::sendClaims},
        {11, "text-message provider accounts", messagingschema::providerSettings},
        {40, "mail accounts and the record of daily summaries", mail::mailSettingsAndRecord},
    });
    sms::registerSendProcedures();
    sms::registerSenderHooks();
    mail::registerMail();
    // The queue list and the text-message window bring their menu entries with them.
}

}  // namespace clinic
