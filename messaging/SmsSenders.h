#pragma once
// The senders: they take unsent rows of the queue auto_sms and hand them to the provider
// chosen by setting.sms_operator (read at every call):
//   1, 2  the provider's HTTP services (SmsProvider); the answer is written into the row
//   3     a gateway program sends; here the selected rows are only stamped (time, user)
//   4     the named operations sp_send_sms / sp_send_sms_all make the same selection and
//         send through operator 1's account (Sened_Top_SMS_Babat only stamps)
//   other the selected rows are only stamped
// Each row is claimed before it is handed over (see SmsSendRows.h): two workstations
// running the same sender send each row once. A run stops at the first exchange that did
// not come back with an answer; the remaining rows wait for the next run. The provider is
// called off the window thread while the sending indicator shows. Nothing here opens a
// message box: problems go to the trace and the status line.
//
// Each returns the number of rows the provider accepted. Routines taking only the state
// work on its main connection (state.db; nothing happens without one).
#include <QList>
#include <QString>
#include <QStringList>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::messaging {

int Auto_Sened_SMS(Database& db, AppState& state, const QString& tarikh, const QString& saat, const QString& code_babat);
int Sened_All_SMS_IN_Condition(Database& db, AppState& state, const QString& tarikh, const QString& saat);
// Auto_Sened_SMS on the working date at the current time.
int Auto_Sened_SMS_Emroz(Database& db, AppState& state, const QString& code_babat);
int Auto_Sened_SMS_Emroz(AppState& state, const QString& code_babat);
// The newest `count` unsent rows of one heading, whatever their date and window.
int Sened_Top_SMS_Babat(Database& db, AppState& state, int code_babat, int count);

// The senders without arguments, by routine name: the top-five senders of the working
// date and the heading senders (Auto_Sened_SMS for each of their headings in turn).
QStringList namedSenders();
int runNamedSender(Database& db, AppState& state, const QString& name);   // unknown name: 0

// The new-file greetings (headings 14, then 36) on the main connection.
int Auto_Sened_SMS_Tashkil_Parvandeh(AppState& state);

// One message through the sending service (operator 2), for the text-message window:
// the message number, or 0 when the answer holds none (the status line says so).
qint64 Sened_SMS_With_Dll(Database& db, AppState& state, const QString& message, const QString& numbers);

namespace sms {
// The named operations of operator 4 (registered by the messaging module).
void registerSendProcedures();
}  // namespace sms

}  // namespace clinic::messaging
