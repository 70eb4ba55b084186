#pragma once
// The configured provider of this installation, built from the settings at each call
// (setting.sms_operator and the account columns), and the two ways the senders speak to
// the main window: the sending indicator and the status line, both named hooks the main
// window registers. Unattended sends never open a message box.
#include "messaging/ProviderHttp.h"
#include <QString>
#include <memory>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::messaging::sms {

// Named hooks the main window provides (a missing one is a no-op):
inline const QString SendingHook = QStringLiteral("SMS_Sending");   // args [bool]: L_Send_SMS shown / hidden
inline const QString StatusHook = QStringLiteral("SMS_Status");     // args [text]: the status line

enum Operator { NoOperator = 0, AccountService = 1, SendingService = 2, Gateway = 3, DatabaseProcedure = 4 };

int configuredOperator(Database& db);

// The account of operator 1 or 2 read from the settings, the passwords recovered with the
// installation key. `problem` is set (and the account unusable) when a password cannot be
// recovered on this workstation.
struct AccountRead {
    HttpAccount account;
    QString problem;
};
AccountRead readAccount(Database& db, int op);

// Stores an account password (SMS_Password, sms_2_password, SMS_ProxyPassword) encrypted
// with the installation key; an empty text clears it.
void saveAccountPassword(Database& db, const QString& column, const QString& plain);

// The provider of operator 1 or 2; nullptr for another operator or when the account cannot
// be used here — then it says why once per run of the program (trace and status line).
std::unique_ptr<SmsProvider> providerFor(Database& db, AppState& state, int op);
void resetOnceNotices();   // tests

// Trace and status line.
void reportStatus(AppState& state, const QString& text);
void showSending(AppState& state, bool visible);

// The text said when this workstation cannot recover the account password.
QString passwordUnreadableMessage();

}  // namespace clinic::messaging::sms
