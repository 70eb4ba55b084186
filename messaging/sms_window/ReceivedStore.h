#pragma once
// Received messages (Recive_SMS): what the provider delivers is stored with the provider's
// own date and time texts, never the working date.
#include "messaging/SmsProvider.h"
#include <QList>

namespace clinic {
class Database;
namespace smswindow {

void storeReceived(Database& db, const sms::ReceivedSms& m);
// The lines the window's receive box shows for one message.
QString receivedLines(const sms::ReceivedSms& m);

}  // namespace smswindow
}  // namespace clinic
