#pragma once
// The texts of the desk's mails: the daily summary's body and subject and the backup mail's,
// built from figures and settings handed in (no database, no clock), lines joined by a
// carriage return.
#include "messaging/mail/DailyStatistics.h"
#include <QDateTime>
#include <QString>

namespace clinic {
struct AppState;
class Database;
}

namespace clinic::messaging::mail {

struct MailContext {
    QString onvan, address, onvanLatin, manager, support;
    QDateTime now;
    QString workingDate;
    QString userName;
    qint64 userCode = 0;
    QString startTime;       // when the program started
    QString computer;
    int version = 0;
    QString database;        // the backup mail's subject
};

// The settings and login state the texts name, with the time given.
MailContext contextOf(Database& db, const AppState& state, const QDateTime& now);

QString stamp(const QDateTime& t);   // "2024/07/31 10:10:00"

QString Matn_Email_Gozaresh_Roz(const DailyStatistics& s, const MailContext& c);
QString Mozoo_Email_Gozaresh_Roz(const MailContext& c);

QString backupMailSubject(const MailContext& c);
QString backupMailBody(const MailContext& c);

}  // namespace clinic::messaging::mail
