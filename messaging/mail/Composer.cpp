/*
 * Sends one hand-written message: it starts from the stored first account, puts the composer's
 * sender and any typed password over it, and returns true only when the send succeeded.
 */
#include "messaging/mail/Composer.h"
#include "messaging/mail/DailyMail.h"
#include "messaging/mail/MailAccount.h"

namespace clinic::messaging::mail {

bool sendComposed(Database& db, const ComposedMail& mail, const std::function<void(const QString&)>& status) {
    auto say = [&](const QString& t) {
        if (status) status(t);
    };
    QString problem;
    MailAccount account = mainAccount(db, problem);
    account.sender = mail.from.trimmed();
    // A typed password wins even when the stored one cannot be read, so `problem` matters only
    // with an empty box.
    if (!mail.password.isEmpty()) {
        account.password = mail.password;
    } else if (!problem.isEmpty()) {
        say("ERROR: " + unreadablePasswordText());
        return false;
    }
    say(QStringLiteral("Status: Connecting to %1:%2").arg(account.host, account.port));
    const net::MailMessage m{account.sender, net::addressList(mail.to), mail.subject.trimmed(), mail.body,
                             !mail.attachmentPath.isEmpty(), mail.attachmentPath};
    QString error;
    // With an attachment the limit is 1,800,000, half an hour in milliseconds; plain text gets
    // 120,000, two minutes.
    if (!send(account, m, &error, m.multipart ? 30 * 60 * 1000 : 120000)) {
        say("ERROR: " + error);
        return false;
    }
    say(QStringLiteral("Status: Sent, disconnected"));
    return true;
}

}  // namespace clinic::messaging::mail
