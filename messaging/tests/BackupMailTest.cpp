// The backup mail and the composer window against the stand-in mail server.
#include "core/zip/ZipArchive.h"
#include "messaging/mail/BackupMail.h"
#include "messaging/mail_ui/TMailerForm.h"
#include "messaging/tests/MailTestFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>

namespace clinic::test {
using namespace clinic::messaging;
namespace {

// Month, day, hour and minute are padded to two digits, so 5 March 09:05 becomes 20240305_09_05.
// The archive name adds ".zip" after ".dat" instead of replacing it.
TEST(BackupMailNames, ZeroPaddedStampAndZipAfterTheWholeName) {
    const QString name = messaging::mail::backupMailFileName("Clinic", QDateTime(QDate(2024, 3, 5), QTime(9, 5)));
    EXPECT_EQ(name, "_Clinic20240305_09_05.dat");
    EXPECT_EQ(messaging::mail::archiveNameOf("/b/" + name), "/b/_Clinic20240305_09_05.dat.zip");
}

// Runs the backup mail with its prompts replaced by recorders, so no window opens and a test can
// check what the user would have been told and asked. The three lists grow over several runs
// within one test; a test that runs more than once must clear what it compares.
class BackupMailTest : public MailTest {
protected:
    messaging::mail::BackupMailResult runBackupMail(bool answer) {
        messaging::mail::BackupMailPrompts p;
        p.tell = [this](const QString& t) { told << t; };
        p.ask = [this, answer](const QString& q) {
            asked << q;
            return answer;
        };
        p.caption = [this](const QString& t) { captions << t; };
        return messaging::mail::Backup_Email_Support(db, state, folder(), p);
    }
    // The fixture does not create this folder, so its absence after a run proves that no backup
    // was written.
    QString folder() const { return home->filePath("backups"); }
    QStringList told, asked, captions;
};

TEST_P(BackupMailTest, RefusalsComeBeforeAnyQuestion) {
    const QString refusal = QStringLiteral(" عدم مجوز  ");
    const QString settingsNote = QStringLiteral(".  لطفا در قسمت تنظيمات ايميل پشتيباني مشخص شود   ");
    struct Case {
        bool right;
        QString address;
        QStringList messages;
    };
    // The first case has an address but no right and gets the refusal alone. A blank address adds
    // the note about the settings, whether the right is there or not, and an address of blanks
    // only counts as empty.
    const Case cases[] = {
        {false, "support@example.org", {refusal}},
        {true, "  ", {refusal, settingsNote}},
        {false, "", {refusal, settingsNote}},
    };
    for (const Case& c : cases) {
        told.clear();
        state.rights["ab_backup"] = c.right ? 1 : 0;
        setSetting(db, "setting", "Email_ID_Support", c.address);
        // The prompt would answer yes, so only the refusal itself can stop the run.
        EXPECT_EQ(runBackupMail(true), messaging::mail::BackupMailResult::Refused);
        EXPECT_EQ(told, c.messages);
    }
    // Checked after the loop because these must hold for all three cases together.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(QDir(folder()).exists());
    EXPECT_TRUE(server.received().isEmpty());
}

// The question names the address the mail would go to, and it comes before the backup is made:
// after a no, neither a folder nor a mail exists.
TEST_P(BackupMailTest, DeclinedWritesNothing) {
    state.rights["ab_backup"] = 1;
    EXPECT_EQ(runBackupMail(false), messaging::mail::BackupMailResult::Declined);
    EXPECT_EQ(asked, QStringList{QStringLiteral(" آيا فايل پشتيباني  ايميل شود  به  support@example.org")});
    EXPECT_FALSE(QDir(folder()).exists());
    EXPECT_TRUE(server.received().isEmpty());
}

// Follows the backup in two steps: the attachment equals the archive left on disk, and the entry
// in that archive equals the backup file beside it. Together they show that the recipient gets the
// finished backup byte for byte.
TEST_P(BackupMailTest, TheArchiveArrivesWhole) {
    state.rights["ab_backup"] = 1;
    ASSERT_EQ(runBackupMail(true), messaging::mail::BackupMailResult::Sent) << told.join('\n').toStdString();
    // An ASSERT, because first() below needs a message to be there.
    ASSERT_EQ(server.received().size(), 1);
    const auto got = server.received().first();
    EXPECT_EQ(got.rcptTo, QStringList{"support@example.org"});
    EXPECT_EQ(got.contentType, "multipart/mixed");
    EXPECT_EQ(got.subject, "Backup Clinic Sample Clinic 2024/07/31 10:10:00 1403/05/10");
    // The lines of this mail are parted by carriage returns, hence the split at "\r". Only the
    // first three are compared.
    EXPECT_EQ(got.body.split('\r').mid(0, 3),
              (QStringList{QStringLiteral("درمانگاه نمونه"),
                           "Backup Pezvan Sample Clinic 2024/07/31 10:10:00 1403/05/10",
                           "      User Name=reza     Code=7"}));
    EXPECT_EQ(got.attachmentName, "_Clinic20240731_10_10.dat.zip");
    QFile archive(QDir(folder()).filePath(got.attachmentName));
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.attachment, archive.readAll());
    // The archive holds the finished backup.
    zip::ZipReader reader;
    ASSERT_TRUE(reader.open(archive.fileName()));
    QByteArray inside;
    // Inside the archive the entry has the backup's own name, without the folder and without
    // ".zip".
    ASSERT_TRUE(reader.read("_Clinic20240731_10_10.dat", inside));
    QFile backup(QDir(folder()).filePath("_Clinic20240731_10_10.dat"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(inside, backup.readAll());
    // Even after a successful send the last word is a warning: only the recipient, by restoring
    // the file on another system, can confirm that it is good.
    EXPECT_EQ(told.last(), QStringLiteral(
        " . صحت عمليات ارسالي توسط شخص گيرنده و بازيابي ان بر روي سيستمي ديگر مشخص ميشود  !!! هشدار !!!   "));
}

// The server takes the whole message and refuses it at the end of DATA, so the failure arises
// after login and transfer. The user must still see an error as the last message.
TEST_P(BackupMailTest, AFailedSendSaysWhy) {
    state.rights["ab_backup"] = 1;
    server.refuseNextMessages(1);
    EXPECT_EQ(runBackupMail(true), messaging::mail::BackupMailResult::SendFailed);
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told.last().startsWith("ERROR: ")) << told.last().toStdString();
}

using MailerFormTest = MailTest;

// One form serves all three cases, so their order matters: the second case picks the file, and the
// third deletes it while the form still holds its path.
TEST_P(MailerFormTest, ComposerSendsWhatItsBoxesHold) {
    TMailerForm f(state);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ارسال ایمیل"));
    EXPECT_EQ(f.ledFrom->text(), "clinic@example.org");
    EXPECT_EQ(f.ledTo->text(), "boss@example.org");
    EXPECT_TRUE(f.ledPassword->text().isEmpty());   // the stored password stays stored
    EXPECT_EQ(f.StatusMemo->toPlainText(), "Status...");

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("نامه.pdf"));
    {
        // The inner block closes the file, so its content is on disk before the form reads it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("%PDF-1.4 pretend");
    }
    struct Case {
        const char* name;
        QString password;
        bool attach;
        bool removeFile;
        const char* type;
        bool attached;
        const char* usedPassword;
    };
    // An empty password box falls back to the stored "secret", while a typed one wins. With the
    // file gone the mail still leaves as multipart/mixed, but without an attachment.
    const Case cases[] = {
        {"plain, stored password", "", false, false, "text/plain", false, "secret"},
        {"with the file, typed password", "typed", true, false, "multipart/mixed", true, "typed"},
        {"file deleted meanwhile", "", true, true, "multipart/mixed", false, "secret"},
    };
    // Stands in for the file dialog, which would block the test.
    f.chooseFile = [&](QWidget*) { return file; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Button4 is clicked only while no file is chosen, so the third case keeps the path from
        // the second.
        if (c.attach && f.attachmentPath().isEmpty()) f.Button4->click();
        if (c.attach) { EXPECT_EQ(f.lbFileName->text(), QStringLiteral("نامه.pdf")); }
        if (c.removeFile) QFile::remove(file);
        f.ledPassword->setText(c.password);
        f.ledTo->setText("a@example.org; b@example.org");
        f.ledSubject->setText(QStringLiteral("سلام"));
        f.Body->setPlainText(QStringLiteral("متن\nدوم"));
        // The server keeps the messages of earlier cases, so each case expects exactly one more
        // than before.
        const int before = server.received().size();
        f.btnSendMail->click();
        ASSERT_EQ(server.received().size(), before + 1) << f.StatusMemo->toPlainText().toStdString();
        const auto got = server.received().last();
        EXPECT_EQ(got.rcptTo, (QStringList{"a@example.org", "b@example.org"}));
        EXPECT_EQ(got.user, "clinic@example.org");
        EXPECT_EQ(got.password, c.usedPassword);
        EXPECT_EQ(got.contentType, c.type);
        EXPECT_EQ(got.subject, QStringLiteral("سلام"));
        EXPECT_EQ(got.body, QStringLiteral("متن\nدوم"));
        EXPECT_EQ(got.hasAttachment, c.attached);
        if (c.attached) { EXPECT_EQ(got.attachment, QByteArray("%PDF-1.4 pretend")); }
        EXPECT_TRUE(f.StatusMemo->toPlainText().startsWith("Status: Sent"));
    }
}

// Listening on a port the system picks and closing it again yields a port where nothing answers,
// so the connection itself fails.
TEST_P(MailerFormTest, AFailureShowsOnTopOfTheStatus) {
    QTcpServer s;
    ASSERT_TRUE(s.listen(QHostAddress::LocalHost));
    const quint16 closed = s.serverPort();
    s.close();
    setSetting(db, "setting", "Email_Port", QString::number(closed));
    TMailerForm f(state);
    f.btnSendMail->click();
    EXPECT_TRUE(f.StatusMemo->toPlainText().startsWith("ERROR: ")) << f.StatusMemo->toPlainText().toStdString();
    // The button must be usable again after a failure, so the user can correct something and
    // retry.
    EXPECT_TRUE(f.btnSendMail->isEnabled());
    EXPECT_TRUE(server.received().isEmpty());
}

CLINIC_ON_ENGINES(BackupMailTest);
CLINIC_ON_ENGINES(MailerFormTest);

}  // namespace
}  // namespace clinic::test
