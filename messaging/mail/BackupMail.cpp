/*
 * Makes and mails a backup as a chain in which each step needs the one before: the right and the
 * address, the user's consent, the backup file, the zip, the account, the send. Refusing returns
 * before the caption is touched. Once the wait caption is up, the exits go through the finish
 * lambda, which reports an error and puts the normal caption back. Nothing here deletes the backup
 * or its archive, so both stay in the folder after the run.
 */
#include "messaging/mail/BackupMail.h"
#include "core/backup/Backup.h"
#include "core/backup/BackupNames.h"
#include "core/db/Database.h"
#include "core/log/Trace.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "core/zip/ZipArchive.h"
#include "messaging/mail/DailyMail.h"
#include "messaging/mail/MailAccount.h"
#include "messaging/mail/MailTexts.h"

#include <QDir>
#include <QFileInfo>

namespace clinic::messaging::mail {

namespace {
// A prompt may be left unset; calling an empty std::function would throw.
void say(const std::function<void(const QString&)>& f, const QString& text) {
    if (f) f(text);
}

QString finalCaption(Database& db, const AppState& s) {
    return settingText(db, "setting", "onvan") + "   " + QStringLiteral(" كاربر : ") + s.Program_Name_User + "  " +
           QStringLiteral(" امروز  : ") + s.Program_Tarikh + QStringLiteral("   شيفت :   ") + s.Program_Name_Shift +
           "   " + QStringLiteral(" سرور : ") + s.Program_Server;
}
}  // namespace

// In Qt's format MM is the month and mm the minute: 5 March 2024, 14:07 gives 20240305_14_07 after
// the database part. The minute is the finest unit in the name.
QString backupMailFileName(const QString& database, const QDateTime& now) {
    return "_" + backup::fileNamePart(database) + now.toString(QStringLiteral("yyyyMMdd_HH_mm")) + ".dat";
}

QString archiveNameOf(const QString& backupPath) { return backupPath + ".zip"; }

// The general refusal comes first for either reason, the hint about the address only when it is
// blank. A user with the right but no address set gets both lines; one without the right but with
// an address gets the first alone.
QStringList backupMailRefusals(Database& db, const AppState& state) {
    const bool noAddress = settingText(db, "setting", "Email_ID_Support").trimmed().isEmpty();
    if (state.right("AB_BackUp") && !noAddress) return {};
    QStringList out = {QStringLiteral(" عدم مجوز  ")};
    if (noAddress) out << QStringLiteral(".  لطفا در قسمت تنظيمات ايميل پشتيباني مشخص شود   ");
    return out;
}

BackupMailResult Backup_Email_Support(Database& db, AppState& state, const QString& folder,
                                      const BackupMailPrompts& prompts) {
    const QStringList refusals = backupMailRefusals(db, state);
    if (!refusals.isEmpty()) {
        for (const QString& r : refusals) say(prompts.tell, r);
        return BackupMailResult::Refused;
    }
    // Read once, before the question, so the address the user agrees to is the one mailed even if
    // the setting changes during the backup.
    const QString support = settingText(db, "setting", "Email_ID_Support").trimmed();
    say(prompts.tell, QStringLiteral(" . عمليات ايميل فايل پشتيباني چند دقيقه طول خواهد كشيد  "));
    // A missing ask prompt counts as No: without an explicit yes no backup is written.
    if (!prompts.ask || !prompts.ask(QStringLiteral(" آيا فايل پشتيباني  ايميل شود  به  ") + support)) {
        say(prompts.caption, finalCaption(db, state));
        return BackupMailResult::Declined;
    }
    say(prompts.caption, QStringLiteral(" ...  لطفا چند دقيقه صبر نماييد  عمليلات ايميل فايل پشتيباني   ...  "));
    const QDateTime now = Clock::now();
    const QString database = state.Program_DataBase.isEmpty() ? backup::databaseName(db, state) : state.Program_DataBase;
    const QString path = QDir(folder).filePath(backupMailFileName(database, now));
    // Returns the result it is given, so each exit below is a single return; an empty error shows
    // and traces nothing.
    auto finish = [&](BackupMailResult r, const QString& error) {
        // A run that stops says why: the user waited minutes for it.
        if (!error.isEmpty()) {
            Add_Debug_Log(state, "backup e-mail: " + error);
            say(prompts.tell, "ERROR: " + error);
        }
        say(prompts.caption, finalCaption(db, state));
        return r;
    };

    const backup::Outcome written = backup::writeBackup(db, path);
    // The outcome alone is not enough: the zip step reads the file at this path, so it must also
    // exist here.
    if (!written.ok || !QFileInfo::exists(path)) return finish(BackupMailResult::BackupFailed, written.error);
    const QString archive = archiveNameOf(path);
    zip::ZipWriter zip(archive);
    // Only the bare file name goes into the archive, not this workstation's folder. The commit
    // runs only after the file was added, and must precede the send, which attaches the archive.
    if (!zip.addFile(QFileInfo(path).fileName(), path) || !zip.commit())
        return finish(BackupMailResult::ArchiveFailed, zip.error());

    // The clock is read again because the backup may have taken minutes: the mail's context
    // carries this later time, the file name the earlier one.
    const MailContext c = contextOf(db, state, Clock::now());
    QString problem;
    const MailAccount account = mainAccount(db, problem);
    // Stops before the mail server is contacted; the backup and archive are already on disk by
    // then.
    if (!problem.isEmpty()) return finish(BackupMailResult::SendFailed, unreadablePasswordText());
    const net::MailMessage m{account.sender, net::addressList(support), backupMailSubject(c), backupMailBody(c), true,
                             archive};
    QString error;
    // A backup of some hundred megabytes takes its time on an ordinary line.
    if (!send(account, m, &error, 60 * 60 * 1000)) return finish(BackupMailResult::SendFailed, error);
    say(prompts.tell, QStringLiteral(". عمليات ايميل فايل پشتيبان انجام شد "));
    say(prompts.tell, QStringLiteral(
                          " . صحت عمليات ارسالي توسط شخص گيرنده و بازيابي ان بر روي سيستمي ديگر مشخص ميشود  !!! هشدار !!!   "));
    return finish(BackupMailResult::Sent, {});
}

}  // namespace clinic::messaging::mail
