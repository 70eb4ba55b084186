#pragma once
// What the messaging desk's windows are handed through the program state, and the last bulk
// text kept for the session. 0 / empty means nothing was chosen.
#include <QString>

namespace clinic {

struct MessagingHandOver {
    qint64 Code_User_Message_Jadid = 0;  // the sender of the newest waiting user message
    QString Ersal_SMS_MSG;               // the text the send window starts with
    QString Ersal_SMS_Mobile;            // the number(s) the send window starts with
    QString Matn_SMS_Koli;               // the last confirmed bulk body
    int Pishvand_SMS_Entekhabi = 0;      // its name-prefix kind
    QString Pishvand_SMS_Sabet;          // its fixed prefix
};

}  // namespace clinic
