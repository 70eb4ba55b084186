#pragma once
// The centre's mail accounts as the settings hold them, passwords recovered with the
// installation key, and the one way this desk sends a message through one of them.
#include "core/net/Smtp.h"
#include <QString>

namespace clinic {
class Database;
}

namespace clinic::messaging::mail {

struct MailAccount {
    QString host;
    QString port;        // as stored; a text that is no port fails like a refused connection
    QString sender;      // the from address and the login
    QString password;
    QString recipient;   // the second account's own recipient (the first sends to the manager)
};

// The first account (Email_SMTP, Email_Port, Email_ID_Sender, Email_Pass_Sender). `problem`
// is set when the password cannot be recovered on this workstation.
MailAccount mainAccount(Database& db, QString& problem);
// The second account: all five 01 fields are stored protected.
MailAccount secondAccount(Database& db, QString& problem);
// The second account's recipient is filled in (stored, not yet recovered).
bool secondAccountInUse(Database& db);

// Stores a mail setting protected with the installation key (Email_Pass_Sender and the
// five 01 fields); an empty text clears it.
void saveProtected(Database& db, const QString& column, const QString& plain);

// A certificate file to trust besides the system's (CLINIC_SMTP_CA_FILE): the stand-in's
// throw-away certificate, or a centre's own mail server's authority.
QString extraCaFile();

// Sends through the account, off the window thread. False with the reason in `error` for
// every failure, a refused connection and a port that is no number included. A large
// attachment wants a longer total time than a text.
bool send(const MailAccount& account, const net::MailMessage& message, QString* error, int totalTimeoutMs = 120000);

}  // namespace clinic::messaging::mail
