/*
 * Drives a fingerprint station, and then its window, with a simulated scanner in place of a
 * device. A test scripts the fingers to be captured; enrolment turns one into a template row, a
 * picture row and a bitmap file, and identification matches one against the template store and
 * records attendance for staff. The station has to be initialised first, which also empties the
 * store. Since file names and the once-a-minute attendance rule depend on the time, the tests run
 * on a fixed clock and move it by hand.
 */
#include "core/db/Schema.h"
#include "core/module/NamedHooks.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"
#include "staff/fingerprint/FingerSimulator.h"
#include "staff/fingerprint/FingerStation.h"
#include "staff/fingerprint_ui/TF_BioMini_Finger.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace clinic;
using namespace clinic::staff;
using namespace clinic::staff::fingerprint;
using Sim = FingerSimulator;

namespace {

// The picture file name 20260305080409 and the attendance time 08:04 come from this moment. Nine
// seconds into the minute leaves room for a second try at +40 within 08:04, while +60 falls in
// 08:05.
const QDateTime kMorning(QDate(2026, 3, 5), QTime(8, 4, 9));

// Gives each test a database with three patients, a signed-in user and a fixed clock. Patient 10
// alone is staff.
class FingerprintTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 7;
        state.Program_Tarikh = "1404/12/14";
        // Kept a day apart from the working date so that a test can tell which one was stored:
        // picture rows take this date, attendance rows the working date.
        state.Program_Tarikh_Shift = "1404/12/13";
        Clock::setNow(kMorning);
        // The patient table belongs to the patients desk; these tests need its few columns.
        schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(50)",
                                            "famil VARCHAR(50)", "pedar VARCHAR(50)", "code_moshtari INTEGER DEFAULT 0"});
        patient(10, 501);   // a staff member (party 501)
        patient(11, 0);     // a patient only
        patient(12, 0);
    }
    void TearDown() override {
        // The clock is set for the whole process, so without this the fixed time would carry over
        // into later tests.
        Clock::reset();
        DbTest::TearDown();
    }
    // A moshtari of 0 means that the patient is no staff member, and identification then records
    // no attendance. The names are built from the code (n10, f10, p10) so that the window's
    // question can be checked word for word.
    void patient(qint64 code, qint64 moshtari) {
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, pedar, code_moshtari) VALUES (?,?,?,?,?)",
                {code, "n" + QString::number(code), "f" + QString::number(code), "p" + QString::number(code), moshtari});
    }
    // A table name cannot be bound as a parameter, so it is joined into the SQL text.
    qint64 count(const char* table) { return db.scalar(QString("SELECT count(*) FROM ") + table).toLongLong(); }
    // A station on a started simulator and a store of the given capacity.
    struct Rig {
        // The station works on this simulator and store and logs into the list, so it is declared
        // after them: members are built in order and destroyed in reverse.
        Sim sim;
        TemplateStore store;
        QStringList log;
        FingerStation station;
        Rig(Database& db, AppState& s, int capacity)
            : store(capacity), station(db, s, sim, store, [this](const QString& l) { log << l; }) {}
    };
    // The Rig lives on the heap because its log callback holds its address, which a move would
    // make stale. Initialising empties the store, so load or enrol only after this call.
    std::unique_ptr<Rig> rig(int capacity = kStoreCapacity) {
        auto r = std::make_unique<Rig>(db, state, capacity);
        EXPECT_TRUE(r->station.initialise());
        return r;
    }
};
CLINIC_ON_ENGINES(FingerprintTest);

TEST_P(FingerprintTest, EnrolsIdentifiesAndRecordsStaffOncePerMinute) {
    auto r = rig();
    // Scripted fingers wait in a queue and each capture takes the next one: finger-A goes to the
    // first enrolment, finger-B to the second.
    r->sim.script("finger-A");
    r->sim.script("finger-B");
    const Enrolment a = r->station.enrol(10);
    ASSERT_EQ(a.result, Enrolment::Enrolled);
    ASSERT_EQ(r->station.enrol(11).result, Enrolment::Enrolled);
    EXPECT_EQ(count("fingers"), 2);

    // The picture row: the bitmap written under Fingers, zero-padded name, same bytes.
    const QString file = state.Program_Path + "Fingers/20260305080409.bmp";
    EXPECT_EQ(r->station.lastBitmapFile(), QDir(state.Program_Path).filePath("Fingers/20260305080409.bmp"));
    const Row bmp = db.first("SELECT * FROM Fingers_Bmp WHERE id=?", {a.imageId});
    EXPECT_EQ(bmp.integer("code_person"), 10);
    EXPECT_EQ(bmp.text("tarikh"), "1404/12/13");
    EXPECT_EQ(bmp.integer("code_user_insert"), 7);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray onDisk = f.readAll();
    EXPECT_TRUE(onDisk.startsWith("BM"));
    // Both enrolments happen in the same fixed second and so write to the same file name. The file
    // holds the second picture, which is why it is compared with the newest row and not with the
    // row of a.
    EXPECT_EQ(db.scalar("SELECT finger_bmp FROM Fingers_Bmp ORDER BY id DESC").toByteArray(), onDisk);
    EXPECT_NE(bmp.value("finger_bmp").toByteArray(), onDisk) << "each finger its own picture";
    // The simulator's template is the scripted text itself, so the stored bytes can be compared
    // directly.
    EXPECT_EQ(db.scalar("SELECT Finger FROM fingers WHERE SN=?", {a.sn}).toByteArray(), QByteArray("finger-A"));

    const struct {
        QByteArray finger;
        int secondsLater;
        Identity::Result result;
        qint64 person, moshtari;
        bool added;
        // A running total, as attendance rows stay from case to case; the order of the cases
        // matters.
        qint64 rows;
    } cases[] = {
        {"finger-A", 0, Identity::Matched, 10, 501, true, 1},
        {"finger-A", 40, Identity::Matched, 10, 501, false, 1},   // same minute: nothing more
        {"finger-B", 45, Identity::Matched, 11, 0, false, 1},     // not staff: no attendance
        {"finger-Z", 46, Identity::NotMatched, 0, 0, false, 1},
        {"finger-A", 60, Identity::Matched, 10, 501, true, 2},    // the next minute
    };
    for (const auto& c : cases) {
        Clock::setNow(kMorning.addSecs(c.secondsLater));
        r->sim.script(c.finger);
        r->log.clear();
        // Nothing was loaded from the database here: enrolment itself put both templates into the
        // store.
        const Identity who = r->station.identify();
        EXPECT_EQ(who.result, c.result) << c.finger.constData() << " +" << c.secondsLater;
        EXPECT_EQ(who.codePerson, c.person);
        EXPECT_EQ(who.codeMoshtari, c.moshtari);
        EXPECT_EQ(who.attendanceAdded, c.added);
        EXPECT_EQ(count("In_Out_Person"), c.rows);
        // Compared as a truth value, so the line must be there for the unknown finger and must be
        // absent for the others.
        EXPECT_EQ(r->log.contains("UFM_Verify: Not Matched."), c.result == Identity::NotMatched);
    }
    const Row in = db.first("SELECT * FROM In_Out_Person ORDER BY id");
    // Attendance is kept under the party code 501, not under the patient code 10.
    EXPECT_EQ(in.integer("code_person"), 501);
    EXPECT_EQ(in.text("tarikh"), "1404/12/14") << "the working date";
    EXPECT_EQ(in.text("saat"), "08:04");
    EXPECT_EQ(in.integer("code_noa_in_out"), 1);
    EXPECT_TRUE(in.value("auto_add").isNull());
}

TEST_P(FingerprintTest, FailedCaptureStopsEnrolmentAndIdentification) {
    auto r = rig();
    r->sim.script("finger-A");
    ASSERT_EQ(r->station.enrol(10).result, Enrolment::Enrolled);
    // One good identification first, so that a captured finger is there which a later failure
    // could wrongly reuse.
    r->sim.script("finger-A");
    ASSERT_TRUE(r->station.identify().attendanceAdded);
    // Moves past the minute already recorded. Otherwise a wrongly reused finger would add no row
    // under the once-a-minute rule, and the final count would not show it.
    Clock::setNow(kMorning.addSecs(120));

    const struct {
        const char* what;
        std::optional<Sim::Finger> finger;   // none: no finger within the timeout
        // Error codes are logged as 32-bit two's complement in hex: -5 reads FFFFFFFB and -301
        // reads FFFFFED3.
        QString logged;
    } cases[] = {
        {"no finger", std::nullopt, "UFS_CaptureSingleImage Error Number :FFFFFF2D"},
        {"capture error", Sim::Finger{"finger-A", -5, 0}, "UFS_CaptureSingleImage Error Number :FFFFFFFB"},
        {"extract error", Sim::Finger{"finger-A", 0, -301}, "UFS_Extract Error Number :FFFFFED3"},
    };
    for (const auto& c : cases) {
        for (int op = 0; op < 2; ++op) {
            // Scripted again for each operation, as a capture uses up its finger. With none
            // scripted the capture runs into its timeout.
            if (c.finger) r->sim.script(*c.finger);
            r->log.clear();
            if (op == 0) {
                EXPECT_EQ(r->station.enrol(12).result, Enrolment::CaptureFailed) << c.what;
            } else {
                // The finger captured before must not stand in for the failed one.
                EXPECT_EQ(r->station.identify().result, Identity::CaptureFailed) << c.what;
            }
            EXPECT_EQ(r->log.last(), c.logged) << c.what;
        }
    }
    // These are the counts from before the failures: a failed capture leaves no template, picture,
    // store entry or attendance behind.
    EXPECT_EQ(count("fingers"), 1);
    EXPECT_EQ(count("Fingers_Bmp"), 1);
    EXPECT_EQ(r->store.size(), 1);
    EXPECT_EQ(count("In_Out_Person"), 1);
}

TEST_P(FingerprintTest, InitialiseLogsEachStepAndStopsAtTheFirstFailure) {
    const struct {
        std::optional<Sim::Op> failing;
        int scanners;
        bool ok;
        QString last;
        // The number of log lines shows where the start stopped: a failure at the first step
        // leaves 1 line, a complete start 10.
        int lines;
    } cases[] = {
        {std::nullopt, 1, true, "UFM_SetParameter UFMSECURITY_LEVEL: OK", 10},
        {Sim::Op::Init, 1, false, "UFS_Init Error Number :FFFFFFF1", 1},
        {std::nullopt, 0, false, "UFS_GetScannerHandle Error Number :FFFFFF9B", 3},
        {Sim::Op::SetParameter, 1, false, "UFS_SetParameter Timeout Error Number :FFFFFFF1", 6},
        {Sim::Op::CreateMatcher, 1, false, "UFM_Create Error Number :FFFFFFF1", 9},
    };
    for (const auto& c : cases) {
        Sim sim;
        TemplateStore store;
        // One entry put in beforehand, so that the size of 0 checked below proves the store was
        // emptied, even where the very first step fails.
        store.append({1, 1, "x"});
        QStringList log;
        FingerStation st(db, state, sim, store, [&](const QString& l) { log << l; });
        if (c.failing) sim.failOn(*c.failing, -15);
        sim.setScanners(c.scanners);
        EXPECT_EQ(st.initialise(), c.ok) << c.last.toStdString();
        EXPECT_EQ(log.last(), c.last);
        EXPECT_EQ(log.size(), c.lines) << log.join("\n").toStdString();
        EXPECT_EQ(store.size(), 0) << "starting marks the store empty";
    }
    Sim sim;
    TemplateStore store;
    QStringList log;
    FingerStation st(db, state, sim, store, [&](const QString& l) { log << l; });
    // A failure at switch-off can only be seen after a good start, so the simulator is told to
    // fail afterwards.
    ASSERT_TRUE(st.initialise());
    EXPECT_TRUE(log.contains("UFS_SetParameter TEMPLATE_SIZE: OK   value = 384"));
    sim.failOn(Sim::Op::Uninit, -2);
    st.switchOff();
    EXPECT_EQ(log.last(), "UFS_UnInit Error Number :FFFFFFFE");
}

TEST_P(FingerprintTest, LoadKeepsEachSlotsRowAndPersonAndStopsWhenFull) {
    // Inserted in order, these become rows 1 to 5. The second is one byte longer than the template
    // size of 384.
    const struct {
        QByteArray finger;
        qint64 person;
    } rows[] = {{"A", 10}, {QByteArray(385, 'L'), 11}, {"C", 12}, {"D", 11}, {"E", 12}};
    for (const auto& row : rows) db.exec("INSERT INTO fingers (Finger, code_person) VALUES (?,?)", {row.finger, row.person});
    auto r = rig(3);
    // Row 2 is left out and takes no slot, so rows 1, 3 and 4 fill the three slots and row 5 finds
    // no room.
    EXPECT_EQ(r->station.load(), 3);
    EXPECT_TRUE(r->log.contains("Template of row 2 left out: 385 bytes"));
    EXPECT_EQ(r->log.last(), "This Sample get up to 3 Template.");
    // Another workstation removes the first row: each slot still names its own row and person.
    db.exec("DELETE FROM fingers WHERE SN=1");
    r->sim.script("D");
    const Identity who = r->station.identify();
    // D sits in the third slot but came from row 4. An answer worked out from the slot number, or
    // from the table as it is after the deletion, would name another row.
    EXPECT_EQ(who.sn, 4);
    EXPECT_EQ(who.codePerson, 11);

    // A full store takes no enrolment and leaves the finger unread.
    r->sim.script("F");
    r->log.clear();
    EXPECT_EQ(r->station.enrol(10).result, Enrolment::StoreFull);
    EXPECT_EQ(r->log, QStringList{"This Sample get up to 3 Template."});
    // F is still waiting, which shows that the store is checked before the scanner is asked for a
    // finger.
    EXPECT_EQ(r->sim.pendingCaptures(), 1);
    // Five rows less the one deleted; the refused enrolment added none.
    EXPECT_EQ(count("fingers"), 4);
}

TEST_P(FingerprintTest, StationWindowEnrolsIdentifiesAndOpensThePatient) {
    // Must be set before the window is built, as it selects the simulator, whose finger is typed
    // into a box of the window.
    setSetting(db, "settingd", "finger_device", "simulator");
    QList<QVariantList> opened;
    qint64 picked = 12;
    // Stands for the patients window in both its uses: called with no further argument it picks
    // patient 12, called with a code it opens that record. The first argument is dropped from what
    // is noted.
    modules::setHook("TF_Bimaran", [&](AppState& s, const QVariantList& args) {
        opened << args.mid(1);
        if (args.size() < 2) s.Code_Bimar_Entekhabi = picked;
        return QVariant(s.Code_Bimar_Entekhabi);
    });
    QStringList told, asked;
    {
        TF_BioMini_Finger w(state);
        w.tell = [&](const QString& t) { told << t; };
        // Answers yes at once and keeps the question, so the test runs on without a user.
        w.ask = [&](const QString& q) {
            asked << q;
            return true;
        };
        w.show();
        auto* log = w.findChild<QPlainTextEdit*>("Memo_Log");
        EXPECT_TRUE(log->toPlainText().contains("UFM_Create : OK"));
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(" تشخیص اثر انگشت  0 مورد  "));
        auto* box = w.findChild<QLineEdit*>("E_Code_Person");
        auto* finger = w.findChild<QLineEdit*>("E_Finger_Simulator");
        ASSERT_TRUE(finger);

        // Enrolment needs a patient that exists.
        for (const char* typed : {"", "abc", "99"}) {
            // No code, no number, and a number that no patient has: each gives the same message,
            // and the question for a new enrolment is not reached.
            box->setText(typed);
            w.findChild<QPushButton*>("btnEnrol")->click();
        }
        EXPECT_EQ(told, QStringList(3, QString::fromUtf8(". لطفا کد یک بیمار را وارد نمایید ")));
        EXPECT_TRUE(asked.isEmpty());

        // Enter in the empty box picks a patient.
        box->clear();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), "12");
        box->setText("10");
        // This text is the finger the simulator presents. It stays in the box, so the
        // identification further down meets the finger enrolled here.
        finger->setText("thumb");
        told.clear();
        w.findChild<QPushButton*>("btnEnrol")->click();
        EXPECT_EQ(asked, QStringList{QString::fromUtf8(" ثبت جدید ؟ 10  n10  f10  p10")});
        EXPECT_EQ(told, QStringList{QString::fromUtf8(". لطفا انگشت خود را در اسکنر قرار دهید  ")});
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(" تشخیص اثر انگشت  1 مورد  "));
        EXPECT_EQ(w.findChild<QTableView*>("DBG_fingers")->model()->rowCount(), 1);
        EXPECT_EQ(w.findChild<QLabel*>("L_Bmp_Code_Person")->text(), "10");

        // Identification: the staff member's entry, then the patient's record.
        told.clear();
        opened.clear();
        w.findChild<QAction*>("N3")->trigger();
        EXPECT_EQ(told, QStringList{QString::fromUtf8(". ثبت در ورود خروج انجام  شد    1")});
        // The record is opened with the code of the identified patient, not with a pick, which
        // would have come without an argument.
        EXPECT_EQ(opened, (QList<QVariantList>{{qint64(10)}}));
        EXPECT_EQ(state.Code_Bimar_Entekhabi, 10);
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_TRUE(w.findChild<QLabel*>("L_Bmp_Id")->text().isEmpty());

        told.clear();
        w.findChild<QAction*>("N2")->trigger();
        EXPECT_EQ(told, QStringList{"No Delete"});
        w.close();
        // Closing the window switches the station off. The log can still be read because the
        // window object lives to the end of the block.
        EXPECT_TRUE(log->toPlainText().endsWith("UFS_UnInit: OK"));
    }
    EXPECT_EQ(count("In_Out_Person"), 1);
    // The hook refers to local variables of this test, so it has to be removed before they go out
    // of scope.
    modules::setHook("TF_Bimaran", {});
}

}  // namespace
