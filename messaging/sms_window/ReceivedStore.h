#pragma once
// Received messages (Recive_SMS): what the provider delivers is stored with the provider's
// own date and time texts, never the working date.
#include "messaging/SmsProvider.h"
#include <QList>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::messaging {

namespace smswindow {

void storeReceived(Database& db, const messaging::sms::ReceivedSms& m);
// The lines the window's receive box shows for one message.
QString receivedLines(const messaging::sms::ReceivedSms& m);

}  // namespace smswindow

}  // namespace clinic::messaging
