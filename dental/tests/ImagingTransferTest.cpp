// The imaging database link against a stand-in: patients out, pictures in, and the rules
// that keep both from losing or doubling anything.
#include "dental/imaging/ImagingTransfer.h"
#include "dental/tests/ImagingStandIn.h"
#include "core/connection/Ramz_Text.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"

#include <QFileInfo>

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::dental::imaging;

namespace {

class ImagingTransferTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        state.Program_Tarikh = "1403/01/01";
        state.Program_Code_User = 3;
        // Must differ from the desk2 of the claim test, which needs the claim to belong to another
        // workstation.
        state.Computer_Name = "desk1";
        state.rights.insert("ab_insert_image", 1);
    }
    void TearDown() override {
        // The claim test moves the clock. Resetting it here, not at the end of that test, keeps
        // the moved time out of later tests.
        Clock::reset();
        test::DbTest::TearDown();
    }
    // transferred 0 is a patient still waiting to be sent; 1 seeds one that an earlier run has
    // sent.
    void patient(qint64 code, const QString& name, const QString& famil, int transferred = 0) {
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, transferred) VALUES (?, ?, ?, ?)",
                {code, name, famil, transferred});
    }
    RunResult sendPatients() {
        ImagingGateway link;
        EXPECT_TRUE(link.connect(imaging.settings));
        ImagingTransfer t(db, state, link, imaging.settings);
        return t.Enteghal_Bimaran_Be_EasyDent4();
    }
    // Pass another AppState to run as a different workstation on the same database. Clearing
    // statuses first means it holds the messages of the latest run alone.
    RunResult getPictures(AppState* as = nullptr) {
        ImagingGateway link;
        EXPECT_TRUE(link.connect(imaging.settings));
        ImagingTransfer t(db, as ? *as : state, link, imaging.settings);
        statuses.clear();
        t.status = [this](const QString& s) { statuses << s; };
        return t.Daryaft_Tasavir_Az_EasyDent4();
    }
    // Sorted by code, so a comparison shows who was sent but not in which order.
    QList<qint64> sentPatients() {
        QList<qint64> out;
        for (const Row& r : db.rows("SELECT code_bimar FROM bimaran WHERE transferred = 1 ORDER BY code_bimar"))
            out << r.integer("code_bimar");
        return out;
    }
    // Gives one "code:description" entry per stored picture. The description holds the bitmap's
    // file name, so a second import of the same picture would show up as an extra entry.
    QStringList images() {
        QStringList out;
        for (const Row& r : db.rows("SELECT code_bimar, sharh FROM Bimaran_Image ORDER BY code_bimar, id"))
            out << QString::number(r.integer("code_bimar")) + ":" + r.text("sharh");
        return out;
    }
    test::ImagingStandIn imaging;
    QStringList statuses;
};
CLINIC_ON_ENGINES(ImagingTransferTest);

TEST_P(ImagingTransferTest, PatientsAreMarkedSentOnlyOnceTheImagingProgramHoldsThem) {
    // The name differs from patient 20's own, so the final comparison shows that an existing chart
    // row is not overwritten.
    imaging.db.exec("INSERT INTO injek (chart, oldchart, name) VALUES ('20', '20', 'old')");
    patient(10, " Ali ", " Karimi ");
    patient(20, "Reza", "Ahmadi");   // already there: only marked
    patient(30, " ", "");            // nothing to send: only marked
    patient(40, "FAIL", "");         // refused by the imaging database
    patient(50, "Sara", "Nouri");
    patient(60, "Old", "One", 1);    // sent before
    // Ten is more than the patients waiting, so the batch size cannot be what ends the first run.
    imaging.settings.count_img = 10;
    const RunResult r = sendPatients();
    // Newest first: 50 is sent, 40 fails and stops the run; nothing older is touched.
    EXPECT_EQ(r.handled, 1);
    EXPECT_EQ(r.inserted, 1);
    EXPECT_FALSE(r.stopped.isEmpty());
    // 50 comes from this run and 60 was seeded as sent. 40 stays unmarked, which is what lets the
    // next run try it again.
    EXPECT_EQ(sentPatients(), (QList<qint64>{50, 60}));

    // Once the imaging program takes the name, the rest follow in the next run.
    db.exec("UPDATE bimaran SET name = 'Mina' WHERE code_bimar = 40");
    const RunResult again = sendPatients();
    EXPECT_TRUE(again.stopped.isEmpty());
    // The four are 40, 30, 20 and 10. Handled is wider than inserted: 30 has no name to send and
    // 20 is already held, so just 40 and 10 gain a row in injek.
    EXPECT_EQ(again.handled, 4);
    EXPECT_EQ(sentPatients(), (QList<qint64>{10, 20, 30, 40, 50, 60}));
    QStringList injek;
    for (const Row& row : imaging.db.rows("SELECT chart, oldchart, name FROM injek ORDER BY chart"))
        injek << row.text("chart") + "|" + row.text("oldchart") + "|" + row.text("name");
    // 40 has an empty family name and arrives as "Mina" with no trailing blank. 60 is absent
    // because its flag was seeded and no run ever sent it.
    EXPECT_EQ(injek, (QStringList{"10|10|Ali Karimi", "20|20|old", "40|40|Mina", "50|50|Sara Nouri"}));
    EXPECT_EQ(sendPatients().handled, 0);
}

TEST_P(ImagingTransferTest, PatientsGoInBatchesNewestFirst) {
    for (int code = 1; code <= 3; ++code) patient(code, QString("P%1").arg(code), "X");
    // With codes 1 to 3 and a batch of 2, the first run takes 3 and 2 and leaves 1 for the second.
    imaging.settings.count_img = 2;
    EXPECT_EQ(sendPatients().handled, 2);
    EXPECT_EQ(sentPatients(), (QList<qint64>{2, 3}));
    EXPECT_EQ(sendPatients().handled, 1);
    EXPECT_EQ(sentPatients(), (QList<qint64>{1, 2, 3}));
}

TEST_P(ImagingTransferTest, APictureInTwoSubfoldersIsImportedOnceAndNeverAgain) {
    // The arguments are the sequence number, the chart, the seconds in the file name, the kind and
    // the subfolders holding the file. Seconds 5 with kind 2 gives s20240315_093005_0000.bmp; kind
    // 1 gives a name starting with i.
    imaging.picture(1, "5", 5, 2, {"a", "b"});
    imaging.picture(2, "6", 6, 1, {"b"});
    const RunResult r = getPictures();
    // Counts pictures, not files: three bitmaps lie on disk, but two of them are the same picture.
    EXPECT_EQ(r.handled, 2);
    EXPECT_TRUE(r.stopped.isEmpty());
    EXPECT_EQ(images(), (QStringList{"5:s20240315_093005_0000.bmp Transferrd From EasyDent4 ",
                                     "6:i20240315_093006_0000.bmp Transferrd From EasyDent4 "}));
    EXPECT_EQ(statuses.last(), PicturesDoneText + "2");
    // The copy's name joins the chart, "HV@" and the time part of the bitmap's name, so chart 5 at
    // 09:30:05 gives 5HV@20240315_093005@.jpg.
    const QString jpeg = imaging.settings.destination_path + "5HV@20240315_093005@.jpg";
    EXPECT_TRUE(QFileInfo::exists(jpeg));
    const Row row = db.first("SELECT image_bimar, tarikh, code_user_insert FROM Bimaran_Image WHERE code_bimar = 5");
    EXPECT_FALSE(QImage::fromData(row.value("image_bimar").toByteArray(), "JPG").isNull());
    // The row is dated with the program's working date, not with the 2024 date in the file name.
    EXPECT_EQ(row.text("tarikh"), "1403/01/01");
    EXPECT_EQ(row.integer("code_user_insert"), 3);
    EXPECT_EQ(imaging.handledSeqs(), (QList<qint64>{1, 2}));

    const RunResult again = getPictures();
    EXPECT_EQ(again.handled, 0);
    EXPECT_EQ(statuses, QStringList{NoPicturesText});
    EXPECT_EQ(images().size(), 2);
}

TEST_P(ImagingTransferTest, AHandledMarkTheImagingDatabaseRefusedIsWrittenLaterWithoutASecondImport) {
    imaging.picture(1, "5", 5, 1, {"a"});
    // Lets the picture be stored on our side while the mark on the imaging side fails, the one
    // state in which a careless retry would import twice.
    imaging.db.exec("CREATE TRIGGER refuse_marks BEFORE INSERT ON imginfo_tarnsferred "
                    "BEGIN SELECT RAISE(ABORT, 'read only'); END");
    const RunResult r = getPictures();
    EXPECT_FALSE(r.stopped.isEmpty());
    // The stored picture survives the refused mark; the run stops but does not take the import
    // back.
    EXPECT_EQ(images().size(), 1);
    EXPECT_TRUE(imaging.handledSeqs().isEmpty());
    imaging.db.exec("DROP TRIGGER refuse_marks");
    // The overdue mark is written in this run, yet handled stays 0 because no picture was
    // imported.
    EXPECT_EQ(getPictures().handled, 0);
    EXPECT_EQ(images().size(), 1);
    EXPECT_EQ(imaging.handledSeqs(), QList<qint64>{1});
}

TEST_P(ImagingTransferTest, AMissingFileIsRetriedUntilTheFailureLimit) {
    // An empty folder list makes a picture record without a bitmap on disk.
    imaging.picture(1, "7", 1, 1, {});   // its file comes later
    imaging.picture(2, "8", 2, 1, {});   // never comes
    RunResult r = getPictures();
    EXPECT_EQ(r.handled, 0);
    EXPECT_EQ(r.failed, 2);
    EXPECT_TRUE(imaging.handledSeqs().isEmpty());

    // Supplies the bitmap that picture 1 was waiting for, i20240315_093001_0000.bmp.
    imaging.putBitmap("late", 1, 1);
    r = getPictures();
    EXPECT_EQ(r.handled, 1);
    EXPECT_EQ(images(), QStringList{"7:i20240315_093001_0000.bmp Transferrd From EasyDent4 "});
    // The second failed run gives the other one up, with the reason kept.
    EXPECT_EQ(imaging.handledSeqs(), (QList<qint64>{1, 2}));
    const Row given = db.first("SELECT handled, failures, last_error FROM EasyDent4_Picture WHERE seq = 2");
    // 2 stands for given up. The picture is marked handled in the imaging database as well, so it
    // is not offered again although it was never imported.
    EXPECT_EQ(given.integer("handled"), 2);
    EXPECT_EQ(given.integer("failures"), 2);
    EXPECT_TRUE(given.text("last_error").contains("i20240315_093002_0000.bmp"));
    EXPECT_EQ(getPictures().handled, 0);
    EXPECT_EQ(statuses, QStringList{NoPicturesText});
}

TEST_P(ImagingTransferTest, AChartThatIsNoPatientCodeImportsNothing) {
    // In turn: a letter after digits, a path that climbs out of the folder, nothing, a negative
    // number, a blank inside, and twenty digits, which is more than a 64-bit integer holds.
    const QStringList bad = {"12a", "../5", "", "-3", "1 2", "99999999999999999999"};
    for (int i = 0; i < bad.size(); ++i) imaging.picture(i + 1, bad[i], i, 1, {"a"});
    imaging.picture(50, " 9 ", 50, 1, {"a"});   // blanks around a code are no harm
    // Above the seven pictures, so a single run meets them all and each bad chart fails exactly
    // once.
    imaging.settings.count_img = 50;
    const RunResult r = getPictures();
    EXPECT_EQ(r.handled, 1);
    EXPECT_EQ(r.failed, bad.size());
    EXPECT_EQ(images(), QStringList{"9:i20240315_093050_0000.bmp Transferrd From EasyDent4 "});
    // Nothing was written but the one copy, inside the destination folder.
    EXPECT_EQ(QDir(imaging.settings.destination_path).entryList(QDir::Files),
              QStringList{"9HV@20240315_093050@.jpg"});
    EXPECT_EQ(QDir(imaging.settings.imagefiles_path).entryList(QDir::Files), QStringList{});
    // One failure is below the limit, so these stay open for another try instead of being given
    // up.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM EasyDent4_Picture WHERE failures = 1 AND handled = 0").toInt(), bad.size());
}

TEST_P(ImagingTransferTest, PicturesGoInBatchesNewestFirst) {
    // Sequence, chart and seconds share one number; the highest sequence number is the newest, so
    // 3 and 2 go before 1.
    for (int seq = 1; seq <= 3; ++seq) imaging.picture(seq, QString::number(seq), seq, 1, {"a"});
    imaging.settings.count_img = 2;
    EXPECT_EQ(getPictures().handled, 2);
    EXPECT_EQ(imaging.handledSeqs(), (QList<qint64>{2, 3}));
    EXPECT_EQ(getPictures().handled, 1);
    EXPECT_EQ(imaging.handledSeqs(), (QList<qint64>{1, 2, 3}));
}

TEST_P(ImagingTransferTest, APictureClaimedByAnotherWorkstationIsLeftToIt) {
    // Fixed before the claim is written, so the claim's age is exactly what the test adds later.
    Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(10, 0)));
    imaging.picture(1, "4", 1, 1, {"a"});
    AppState other;
    other.db = &db;
    other.Program_Tarikh = state.Program_Tarikh;
    other.Computer_Name = "desk2";
    other.rights = state.rights;
    // desk2 claims it and is still at work on it.
    db.exec("INSERT INTO EasyDent4_Picture (seq, handled, failures, claimed_by, claimed_at) VALUES (?, 0, 0, ?, ?)",
            {1, "desk2", Clock::now()});
    // The claim is zero seconds old here, so desk1 has to pass the picture by.
    EXPECT_EQ(getPictures().handled, 0);
    EXPECT_TRUE(images().isEmpty());
    // A claim left long ago (its workstation went away) is taken over.
    Clock::setNow(Clock::now().addSecs(ImagingTransfer::ClaimSeconds + 1));
    EXPECT_EQ(getPictures().handled, 1);
    // desk2 returns after losing its claim and finds the picture done, so the takeover does not
    // lead to a second import.
    EXPECT_EQ(getPictures(&other).handled, 0);
    EXPECT_EQ(images().size(), 1);
}

TEST_P(ImagingTransferTest, SettingsKeepTheBatchSizeCheckedAndThePasswordEncrypted) {
    // A size out of range falls back to the default and is not clamped: MaxBatchSize + 1 gives
    // DefaultBatchSize, not MaxBatchSize.
    const QList<QPair<QVariant, int>> sizes = {{"", DefaultBatchSize},   {"abc", DefaultBatchSize},
                                               {0, DefaultBatchSize},    {-5, DefaultBatchSize},
                                               {MaxBatchSize + 1, DefaultBatchSize}, {" 7 ", 7}};
    for (const auto& [typed, size] : sizes) EXPECT_EQ(checkedBatchSize(typed), size) << typed.toString().toStdString();
    ImagingSettings s = loadImagingSettings(db);
    EXPECT_EQ(s.count_img, DefaultBatchSize);
    s.user_name = "imaging";
    s.password = "s3cret pass";
    // An invalid size on purpose: it must come back as the default after saving and loading.
    s.count_img = 0;
    saveImagingSettings(db, s);
    const QString stored = db.scalar("SELECT password_secret FROM EasyDent4").toString();
    EXPECT_FALSE(stored.contains("s3cret"));
    EXPECT_TRUE(secrets::looksProtected(stored));
    const ImagingSettings back = loadImagingSettings(db);
    EXPECT_EQ(back.password, "s3cret pass");
    EXPECT_EQ(back.count_img, DefaultBatchSize);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM EasyDent4").toInt(), 1);
}

}  // namespace
