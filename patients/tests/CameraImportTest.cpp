/*
 * Runs the camera import against a temporary folder tree and a test database, from the naming of a
 * patient's folder up to the background job. The fixture lays generated pictures into a patient's
 * folder, importPatient or importDay turns them into table rows and flag files, and the tests
 * count both. A flag file and the database together keep a picture from being stored twice, so
 * several tests repeat an import or run two at once. Module hooks outlive the call that sets them,
 * so the test that sets them also clears them.
 */
#include "patients/camera/BackgroundImport.h"
#include "patients/camera/CameraProgram.h"
#include "patients/camera/CameraImport.h"
#include "patients/camera/StoredPicture.h"
#include "patients/tests/PatientFixture.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <thread>

namespace clinic::test {
namespace camera = patients::camera;

// The outer folder spans 10000 codes and the inner one 100, both found by dividing and multiplying
// back. For 1234567 that is 123 * 10000 = 1230000 to 1239999, then 12345 * 100 = 1234500 to
// 1234599. The negative row expects division that truncates toward zero: -12345 / 10000 is -1,
// which gives -10000 to -1.
TEST(CameraFolders, PatientFolderTree) {
    const struct {
        qint64 code;
        const char* sub;
    } cases[] = {
        {52, "0-9999/0-99/52"},
        {99, "0-9999/0-99/99"},
        {9999, "0-9999/9900-9999/9999"},
        {10000, "10000-19999/10000-10099/10000"},
        {1234567, "1230000-1239999/1234500-1234599/1234567"},
        {-12345, "-10000--1/-12300--12201/-12345"},
    };
    for (const auto& c : cases) EXPECT_EQ(camera::patientSubPath(c.code), QString::fromLatin1(c.sub)) << c.code;
    EXPECT_EQ(camera::patientFolder("/srv/cam", 52), "/srv/cam/0-9999/0-99/52");
}

namespace {
// Encodes a plain 40 by 30 picture in memory, so the tests need no picture files of their own. The
// same format and colour give the same bytes.
QByteArray pictureBytes(const char* format, QColor colour) {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return out;
}
// A failed ASSERT here leaves only this helper; the calling test runs on and fails later at its
// counts. The file is flushed and closed when f goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}  // namespace

class CameraImportTest : public PatientTest {
protected:
    // Removed with its contents when the fixture is destroyed, so flags and pictures from one test
    // can't reach the next.
    QTemporaryDir root;
    // Creates the folder on first use. mkpath also succeeds on an existing folder, so repeated
    // calls for one patient are fine.
    QString folderOf(qint64 code) {
        const QString folder = camera::patientFolder(root.path(), code);
        QDir().mkpath(folder);
        return folder;
    }
    // A JPEG with a capital extension, a PNG, a lower-case JPEG, a file that is no picture
    // and a text file the camera never writes.
    void cameraShots(qint64 code) {
        // The tests rely on these counts: three files import, broken.jpg is taken up for its
        // extension but fails to decode, and notes.txt shows up neither as imported nor as failed.
        const QString f = folderOf(code);
        writeFile(f + "/IMG_0001.JPG", pictureBytes("JPG", Qt::red));
        writeFile(f + "/IMG_0002.jpg", pictureBytes("JPG", Qt::green));
        writeFile(f + "/scan.png", pictureBytes("PNG", Qt::blue));
        writeFile(f + "/broken.jpg", "not a picture");
        writeFile(f + "/notes.txt", "x");
    }
    // The table name is pasted into the SQL because a placeholder can't stand for an identifier;
    // pass only literals from the tests. The code is bound as usual.
    int rows(const char* table, qint64 code) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE code_bimar=?").arg(table), {code}).toInt();
    }
    camera::ImportContext ctx() { return camera::ImportContext::of(state); }
};

TEST_P(CameraImportTest, ImportsEachPictureOnceAsJpegAndMarksIt) {
    cameraShots(52);
    const camera::ImportOutcome first = camera::importPatient(db, ctx(), root.path(), 52, camera::Target::ImageBank);
    EXPECT_EQ(first.imported, 3);
    EXPECT_EQ(first.failed.size(), 1);   // broken.jpg: no row, no flag, tried again next time
    EXPECT_TRUE(first.refusal.isEmpty());
    const QString folder = camera::patientFolder(root.path(), 52);
    for (const char* f : {"IMG_0001.JPG", "IMG_0002.jpg", "scan.png"})
        EXPECT_TRUE(QFile::exists(folder + "/" + f + "_TN.txt")) << f;
    // A flag on a file that failed would keep it from being tried again.
    EXPECT_FALSE(QFile::exists(folder + "/broken.jpg_TN.txt"));

    // Every stored row is JPEG data with its date and user; the PNG was converted.
    for (const Row& r : db.rows("SELECT image_bimar, tarikh, code_user_insert FROM Bimaran_Image WHERE code_bimar=52")) {
        // A JPEG stream opens with the bytes FF D8, while a PNG opens with 89 50, so scan.png
        // stored unconverted would fail here.
        const QByteArray blob = r.value("image_bimar").toByteArray();
        EXPECT_TRUE(blob.startsWith("\xFF\xD8"));
        EXPECT_FALSE(patients::pictures::storedImage(blob).isNull());
        EXPECT_EQ(r.value("tarikh").toString(), "1402/05/10");
        EXPECT_EQ(r.value("code_user_insert").toInt(), 3);
    }

    const camera::ImportOutcome second = camera::importPatient(db, ctx(), root.path(), 52, camera::Target::ImageBank);
    EXPECT_EQ(second.imported, 0);
    // Three and not four: broken.jpg has no flag, so it doesn't count as skipped.
    EXPECT_EQ(second.skipped, 3);
    // This count also shows that the loop over the stored rows had three rows to check; over an
    // empty result it would have passed without testing anything.
    EXPECT_EQ(rows("Bimaran_Image", 52), 3);

    // A deleted flag file does not bring a stored picture in twice.
    QFile::remove(folder + "/scan.png_TN.txt");
    // This run names the other target, and still nothing is imported: a picture held in
    // Bimaran_Image isn't stored again in bimaran_parvandeh. The missing flag is written anew, so
    // later runs can skip the file by its flag.
    EXPECT_EQ(camera::importPatient(db, ctx(), root.path(), 52, camera::Target::RecordSheets).imported, 0);
    EXPECT_EQ(rows("bimaran_parvandeh", 52), 0);
    EXPECT_TRUE(QFile::exists(folder + "/scan.png_TN.txt"));
}

TEST_P(CameraImportTest, RecordSheetsTargetAndRefusals) {
    cameraShots(10000);
    const camera::ImportOutcome out = camera::importPatient(db, ctx(), root.path(), 10000, camera::Target::RecordSheets);
    EXPECT_EQ(out.imported, 3);
    EXPECT_EQ(rows("bimaran_parvandeh", 10000), 3);
    // There is no patient filter here, so the count holds only while 10000 is the one patient with
    // record sheets.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM bimaran_parvandeh WHERE FileType=0").toInt(), 3);
    // The text is compared letter for letter, so a change to the importer's trace wording has to
    // be made here too.
    EXPECT_TRUE(out.trace.first().startsWith("Begin Tansfer_Image_from_Myacam_To_bimaran_parvandeh_Table"));

    // No root: refused everywhere, nothing read. No folder or code 0: nothing, no error.
    EXPECT_EQ(camera::importPatient(db, ctx(), "  ", 10000, camera::Target::ImageBank).refusal, camera::NoRootMessage);
    // The root of two spaces above and the empty one here get the same refusal: a blank setting
    // counts as no root.
    EXPECT_EQ(camera::importDay(db, ctx(), "", "1402/05/10").refusal, camera::NoRootMessage);
    EXPECT_EQ(camera::importPatient(db, ctx(), root.path(), 777, camera::Target::ImageBank).imported, 0);
    EXPECT_EQ(camera::importPatient(db, ctx(), root.path(), 0, camera::Target::ImageBank).imported, 0);
}

TEST_P(CameraImportTest, TwoWorkstationsImportingOneFolderStoreEachPictureOnce) {
    const QString f = folderOf(52);
    // The twelve files hold identical bytes and differ only in name, IMG_0000 to IMG_0011.
    // Expecting 12 rows therefore also says that equal content alone doesn't make two files the
    // same picture.
    for (int i = 0; i < 12; ++i)
        writeFile(f + QStringLiteral("/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')), pictureBytes("JPG", Qt::gray));
    // Context and root are taken before the thread starts, so the thread reads nothing from the
    // fixture but params.
    const camera::ImportContext c = ctx();
    const QString r = root.path();
    int importedThere = 0;
    std::thread other([&] {
        Database there;   // the second workstation, on a connection of its own
        there.open(params);
        importedThere = camera::importPatient(there, c, r, 52, camera::Target::ImageBank).imported;
    });
    const int importedHere = camera::importPatient(db, c, r, 52, camera::Target::ImageBank).imported;
    // The join must come before importedThere is read, as it is a plain int written by the other
    // thread. Destroying a thread that was not joined would also end the whole test program.
    other.join();
    // How the pictures split depends on timing, say 12 and 0 or 5 and 7, so only the sum is
    // checked.
    EXPECT_EQ(importedHere + importedThere, 12);
    EXPECT_EQ(rows("Bimaran_Image", 52), 12);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM camera_imports").toInt(), 12);
}

// The patients booked (appointments) and charted (dentistry) on the dates join those with a
// visit or registered then, each once in code order; those desks answer for their tables
// on the asking connection and stand in here.
TEST_P(CameraImportTest, PatientsSeenTakeTheBookedAndChartedFromTheirDesks) {
    put(52, {{"name", "a"}, {"tarikh", "1402/05/10"}});
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh) VALUES (?, 61, '1402/05/10')", {nextVisitCode()});
    QStringList asked;
    // The handler runs after this lambda has returned, so it takes hook and codes by value; only
    // asked, which lives as long as the test, is held by reference.
    auto answer = [&](const char* hook, QList<qint64> codes) {
        modules::setHook(hook, [&asked, hook, codes, this](AppState& s, const QVariantList& a) {
            EXPECT_EQ(s.db, &db);
            asked << QString::fromLatin1(hook) + " " + a.value(0).toString() + " " + a.value(1).toString();
            return QVariant::fromValue(codes);
        });
    };
    // With no hook set the desks add nothing: 52 comes from the registration date and 61 from the
    // visit.
    EXPECT_EQ(camera::patientsSeen(db, "1402/05/10", "1402/05/11"), (QList<qint64>{52, 61})) << "neither desk built";
    answer(modules::hooknames::PatientsBookedBetween, {90, 61, 7});
    answer(modules::hooknames::PatientsChartedBetween, {52, 95});
    // 52 and 61 joined with 90, 61, 7 and 52, 95: the doubles fall away and the result is sorted
    // by code, not by desk.
    EXPECT_EQ(camera::patientsSeen(db, "1402/05/10", "1402/05/11"), (QList<qint64>{7, 52, 61, 90, 95}));
    // The handlers refer to the local list asked and to this fixture, so they must be gone before
    // the test ends.
    modules::setHook(modules::hooknames::PatientsBookedBetween, {});
    modules::setHook(modules::hooknames::PatientsChartedBetween, {});
    // One question per desk, with both dates passed on unchanged.
    EXPECT_EQ(asked, (QStringList{"Patients_Booked_Between 1402/05/10 1402/05/11",
                                  "Patients_Charted_Between 1402/05/10 1402/05/11"}));
}

TEST_P(CameraImportTest, DayAndMonthTakeThePatientsSeenAndRunOffTheWindowThread) {
    put(52, {{"name", "a"}, {"tarikh", "1402/04/01"}});
    put(60, {{"name", "b"}, {"tarikh", "1402/05/10"}});   // registered that day
    put(70, {{"name", "c"}, {"tarikh", "1402/01/01"}});   // not seen
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh) VALUES (1, 52, '1402/05/10'), (2, 52, '1402/05/10'), "
            "(3, 0, '1402/05/10')");
    // 52 was registered in another month and comes in through its visits, two of them counting
    // once. 60 comes in by registration, and the visit with patient code 0 is left out.
    EXPECT_EQ(camera::patientsSeen(db, "1402/05/10", "1402/05/10"), (QList<qint64>{52, 60}));
    cameraShots(52);
    cameraShots(60);
    cameraShots(70);

    camera::BackgroundImport runner;
    QSignalSpy done(&runner, &camera::BackgroundImport::finished);
    const camera::ImportContext c = ctx();
    const QString r = root.path();
    // The job runs on the connection handed to it as there, never on db, and holds its own copies
    // of context and root.
    ASSERT_TRUE(runner.start(params, [c, r](Database& there) { return camera::importDay(there, c, r, c.tarikh); }));
    EXPECT_FALSE(runner.start(params, [](Database&) { return camera::ImportOutcome{}; }));   // one at a time
    runner.wait();
    // No event loop runs between wait() and this check, so wait() may return only after finished
    // has been emitted.
    ASSERT_EQ(done.size(), 1);
    // Three pictures each from 52 and 60. Patient 70 has the same files but was not seen that day,
    // so his folder stays untouched.
    EXPECT_EQ(done.first().at(0).value<camera::ImportOutcome>().imported, 6);
    EXPECT_TRUE(done.first().at(1).toString().isEmpty());
    EXPECT_FALSE(runner.running());
    EXPECT_EQ(rows("Bimaran_Image", 70), 0);
}

// A month whose calendar cannot be walked back tells the user who asked, then imports from the day.
TEST_P(CameraImportTest, MonthWithoutItsCalendarSaysSo) {
    db.exec("DELETE FROM tarikh");
    const camera::ImportOutcome out = camera::importMonth(db, ctx(), root.path(), "1402/05/10");
    // The notice is separate from a refusal: the empty refusal means that the import was not
    // turned down. The notice text is compared exactly, with its two trailing spaces.
    EXPECT_EQ(out.notice, QStringLiteral("31 تاریخ گذشته چند روز قبل پیدا نشد  "));
    EXPECT_TRUE(out.refusal.isEmpty());
}

TEST_P(CameraImportTest, TheCameraProgramIsASettingStartedWithAnArgumentList) {
    QString message;
    // Without the mycam_program setting nothing is started, and the reason comes back through
    // message.
    EXPECT_FALSE(patients::camera::startCameraProgram(db, state, 52, &message));
    EXPECT_EQ(message, camera::NoCameraProgram);
    setting("settingb", "mycam_program", QStringLiteral(CLINIC_CAMERA_STANDIN));
    qputenv("CLINIC_CAMERA_ROOT", root.path().toLocal8Bit());
    ASSERT_TRUE(patients::camera::startCameraProgram(db, state, 52, &message)) << message.toStdString();
    // The program is not waited for: its shots appear when it is done.
    const QString folder = camera::patientFolder(root.path(), 52);
    // Polls for at most 100 * 50 ms = 5 s and stops as soon as both shots are listed.
    for (int i = 0; i < 100 && camera::pictureFiles(folder).size() < 2; ++i) QThread::msleep(50);
    // A file can be listed while it is still being written; the pause lets the second shot be
    // completed before it is read.
    QThread::msleep(100);
    EXPECT_EQ(camera::importPatient(db, ctx(), root.path(), 52, camera::Target::ImageBank).imported, 2);
}

// TEST_P bodies run only when their suite is instantiated, which this does for the engines.
CLINIC_ON_ENGINES(CameraImportTest);

}  // namespace clinic::test
