/*
 * Writes one received message to Recive_SMS and formats a message as display text.
 */
#include "messaging/sms_window/ReceivedStore.h"
#include "core/db/Database.h"

namespace clinic::messaging::smswindow {

void storeReceived(Database& db, const messaging::sms::ReceivedSms& m) {
    // The cuts match the column widths; a time such as 12:34:56 is stored as 12:34.
    db.exec("INSERT INTO Recive_SMS (SMS_Mobile, SMS_MSG, tarikh, Saat) VALUES (?,?,?,?)",
            {m.number.left(50), m.text.left(1000), m.date.left(10), m.time.left(5)});
}

QString receivedLines(const messaging::sms::ReceivedSms& m) {
    return "Mobile Number: " + m.number + "\nDate: " + m.date + " - " + m.time + "\nMessage: " + m.text +
           "\n------------------\n";
}

}  // namespace clinic::messaging::smswindow
