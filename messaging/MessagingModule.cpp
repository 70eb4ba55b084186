#include "messaging/MessagingModule.h"
#include "core/patient_codes/PatientCodeColumns.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "messaging/SmsQueue.h"
#include "messaging/MessagingSchema.h"
#include "messaging/SmsHooks.h"
#include "messaging/SmsSenders.h"
#include "messaging/generators/GeneratorHooks.h"
#include "messaging/generators/GeneratorSchema.h"
#include "messaging/sms_window/SmsWindowSchema.h"
#include "messaging/sms_window_ui/TF_MainTSMS.h"
#include "messaging/mail/MailSchema.h"
#include "messaging/mail_ui/MailRegistration.h"
#include "messaging/caller_id/CallerSchema.h"
#include "messaging/caller_id/PhoneKeys.h"
#include "messaging/caller_id_ui/RegisterCallers.h"
#include "messaging/reminders/ReminderStore.h"
#include "messaging/user_messages/UserMessages.h"

namespace clinic::messaging {

void registerMessagingModule() {
    schema::registerMigrations("messaging", {
        {1, "outgoing text-message queue and headings", messaging::tables::queueTables},
        // Steps 2, 11 and 22 once added settings columns; the core's settings steps define them now
        // (the numbers stay: databases have them recorded).
        {2, "settings of the new-file greeting", [](Database&) {}},
        {10, "claims and attempts of queued text messages", messaging::tables::sendClaims},
        {11, "text-message provider accounts", [](Database&) {}},
        // The patients' birthday index is the shared records' (they own the table); the number stays.
        {20, "index of birthdays by month and day", [](Database&) {}},
        {21, "index of the queue by heading and date", messaging::gen::schema::guardIndex},
        {22, "texts and switches of the message generators", [](Database&) {}},   // now the core's too
        {30, "received text messages", messaging::smswindow::schema::receivedTable},
        {31, "queue listed by day; text-message gateway address", messaging::smswindow::schema::queueByDayAndGateway},
        {40, "mail accounts and the record of daily summaries", messaging::mail::mailSettingsAndRecord},
        {50, "received calls of caller identification", messaging::callerid::createCallTable},
        {51, "digits keys of the patients' phone numbers", messaging::callerid::addPatientPhoneKeys},
        {52, "reminders and follow-up results", messaging::reminders::createTables},
        {53, "messages between users, keyed", messaging::usermessages::createTable},
        // Two desks may hold one reminder, or one queued message while a sender takes it.
        {54, "row version of reminders and of queued text messages",
         [](Database& db) { rowversion::addColumn(db, {"reminder", "auto_sms"}); }},
    });
    messaging::sms::registerSendProcedures();
    messaging::sms::registerSenderHooks();
    messaging::gen::registerGenerators();
    registerSmsWindows();
    messaging::mail::registerMail();
    registerCallers();
    // The cash desk's work summary counts the messages that went out.
    modules::setHook(modules::hooknames::MessagesSentBetween, [](AppState& s, const QVariantList& a) -> QVariant {
        return s.db && a.size() == 2 ? sentBetween(*s.db, a[0].toString(), a[1].toString()) : 0;
    });
    // The message tables' patient codes: a code change moves them, and a patient they hold is
    // not deleted.
    patientcodes::addPatientCodeColumns({
        {"auto_sms", "code_bimar"}, {"auto_sms", "code_bimar_morafei_shodeh"}, {"callerID", "code_bimar"},
        {"Recive_SMS", "code_bimar"}, {"reminder", "Code_Person"},
    });
    // The queue list and the text-message window bring their menu entries with them.
}

}  // namespace clinic::messaging
