/*
 * Reads the two mail accounts from the setting table, writes their protected fields and sends
 * messages through them. Both account readers pass protected text through recover, which turns a
 * SecretError into an empty field and a reason in `problem`, so callers learn of a bad secret from
 * that string and not from an exception. send copies an account into an SmtpServer and hands the
 * transfer to offWindowThread.
 */
#include "messaging/mail/MailAccount.h"
#include "core/connection/Ramz_Text.h"
#include "core/log/SupportLog.h"
#include "core/settings/SettingsReaders.h"
#include "messaging/OffWindowThread.h"

namespace clinic::messaging::mail {

namespace {
QString recover(const QString& stored, QString& problem) {
    // A field that was never filled in is simply empty; it sets no problem.
    if (stored.trimmed().isEmpty()) return {};
    try {
        return secrets::unprotect(stored.trimmed());
    } catch (const SecretError& e) {
        // Keeps the first reason only. secondAccount passes the same string through five calls,
        // and a later failure must not replace the earlier one.
        if (problem.isEmpty()) problem = e.message();
        return {};
    }
}

QString text(Database& db, const char* column) { return settingText(db, "setting", column).trimmed(); }
}  // namespace

MailAccount mainAccount(Database& db, QString& problem) {
    MailAccount a;
    a.host = text(db, "Email_SMTP");
    a.port = text(db, "Email_Port");
    a.sender = text(db, "Email_ID_Sender");
    a.password = recover(text(db, "Email_Pass_Sender"), problem);
    return a;
}

MailAccount secondAccount(Database& db, QString& problem) {
    MailAccount a;
    a.host = recover(text(db, "Email_SMTP01"), problem).trimmed();
    a.port = recover(text(db, "Email_Port01"), problem).trimmed();
    a.sender = recover(text(db, "Email_ID_Sender01"), problem).trimmed();
    // The password is the one recovered field left untrimmed, as blanks can belong to it.
    a.password = recover(text(db, "Email_Pass_Sender01"), problem);
    a.recipient = recover(text(db, "Email_ID_To01"), problem).trimmed();
    return a;
}

// Looks at the stored text alone, so it can be true while secondAccount returns an empty recipient
// with a problem set.
bool secondAccountInUse(Database& db) { return !text(db, "Email_ID_To01").isEmpty(); }

void saveProtected(Database& db, const QString& column, const QString& plain) {
    static const QStringList columns = {"Email_Pass_Sender", "Email_SMTP01", "Email_Port01", "Email_ID_Sender01",
                                        "Email_Pass_Sender01", "Email_ID_To01"};
    // mainAccount reads columns such as Email_SMTP as plain text, so a protected value stored
    // there would be used as it stands. Any column outside the list is refused before anything is
    // written.
    if (!columns.contains(column)) throw SecretError("not a protected mail setting: " + column);
    // Empty text is stored as empty, not as a protected empty string; otherwise secondAccountInUse
    // would take a cleared recipient for a filled one.
    setSetting(db, "setting", column, plain.isEmpty() ? QString() : secrets::protect(plain));
}

QString extraCaFile() { return qEnvironmentVariable("CLINIC_SMTP_CA_FILE"); }

bool send(const MailAccount& account, const net::MailMessage& message, QString* error, int totalTimeoutMs) {
    bool portOk = false;
    // An empty port fails the conversion too, so an account that was never set up stops here
    // without a connection attempt.
    const int port = account.port.toInt(&portOk);
    if (!portOk) {
        if (error) *error = QStringLiteral("mail server port is not a number: ") + account.port;
        // A mail that never reached a server is an unsent mail all the same. The port of the
        // second account is a protected setting: the log gets the reason, not the value.
        supportlog::write(QStringLiteral("mail not sent: the mail server's port is not a number"));
        return false;
    }
    net::SmtpServer server;
    server.host = account.host;
    server.port = port;
    server.user = account.sender;
    server.password = account.password;
    server.caFile = extraCaFile();
    server.totalTimeoutMs = totalTimeoutMs;
    // The lambda borrows server and message by reference, so both must stay alive until the result
    // is back.
    const net::SmtpResult r = messaging::sms::offWindowThread([&] { return net::sendMail(server, message); });
    if (!r.sent && error) *error = r.error;
    return r.sent;
}

}  // namespace clinic::messaging::mail
