/*
 * Checks the rebuild that writes a patient's visits, and the balance owed to each doctor, into a
 * marked block of the patient's note. visit() adds lines to morajeat, rebuild() runs over the
 * patients in batches with the program's date, and note() reads the result from bimaran. The
 * expected text is built with the same begin and end markers the rebuild uses, so hand-written
 * text around the block can be checked separately. Further tests cover cancelling between batches,
 * the administrator's menu command and the writing of many notes in one batch.
 */
#include "AdmissionFixture.h"
#include "core/tests/RecordingReportHost.h"
#include "reception/admission/DeskMenu.h"
#include "reception/patient_notes/NoteBlock.h"
#include "reception/patient_notes/PatientNotes.h"
#include "reception/patient_notes/PatientNotesMenu.h"

#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::patientnotes;

namespace {

// Ends with the program's date as the fixture starts; a test that moves the date has to spell out
// its own heading.
const QString kHeading = QStringLiteral("[مانده بدهكاري به تفكيك پزشك]][1403/05/10]");

// Lines are joined by a bare line feed, with none after the end marker, so a caller adds the
// breaks around the block itself.
QString block(const QStringList& lines) { return (QStringList{blockBegin()} + lines + QStringList{blockEnd()}).join('\n'); }

// A desk with one doctor (5, "Dr A"), insurer 2 ("Tamin"), patients 100 and 101 and the
// services 7 and 8 of departments 1 and 2.
class PatientNotesTest : public test::AdmissionTest {
protected:
    // Adds the second doctor, 6, and the names of the departments that the visit lines print.
    void SetUp() override {
        test::AdmissionTest::SetUp();
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (1,'Dept One'),(2,'Dept Two')");
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active, darsad, code_takhasos) VALUES (6,'Dr B',1,40,2)");
    }
    // The department follows the service, 7 to department 1 and anything else to 2; the insurer is
    // always 2 and the count 1. The balance is stored as payable less paid, so 0.2 and 0.0001 give
    // 0.1999. Amounts are passed as text and parsed as Money, which keeps binary rounding out of
    // the sums.
    void visit(qint64 code, qint64 bimar, const char* tarikh, qint64 doctor, qint64 darman, const char* sharh,
               const char* bed, const char* bes) {
        const Money b = Money::parse(bed), s = Money::parse(bes);
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_pezeshk, code_darman, code_bimeh,"
                " code_bakhsh, tedad_darman, sharh_darman, r_bed, r_bes, r_mandeh) VALUES (?,?,?,?,?,2,?,1,?,?,?,?)",
                {code, tarikh, bimar, doctor, darman, darman == 7 ? 1 : 2, sharh, b.toVariant(), s.toVariant(),
                 (b - s).toVariant()});
    }
    // A note that is NULL in the database reads as an empty string here.
    QString note(qint64 bimar) { return db.scalar("SELECT tozihat FROM bimaran WHERE code_bimar=?", {bimar}).toString(); }
    void setNote(qint64 bimar, const QString& text) {
        db.exec("UPDATE bimaran SET tozihat=? WHERE code_bimar=?", {text, bimar});
    }
    // Without a progress callback the run goes through to the end, and the default batch is larger
    // than the few patients most tests have.
    RebuildResult rebuild(const Progress& p = {}, int batch = 1000) {
        return rebuildPatientNotes(db, state.Program_Tarikh, p, batch);
    }
};
CLINIC_ON_ENGINES(PatientNotesTest);

// Two visits of doctor 5 (payable 100 and 50, paid 100) list in date order with the balance
// 50; a second doctor's fractional lines sum exactly and, owing more, come first; a patient
// without visits gets the heading alone.
TEST_P(PatientNotesTest, ListsVisitsAndBalancesPerDoctor) {
    // The later visit is stored first, so the numbering 1 to 4 has to come from the dates. The
    // spaces around "second" must be gone in the printed line.
    visit(12, 100, "1403/05/02", 5, 8, "  second  ", "50", "0");
    visit(11, 100, "1403/05/01", 5, 7, "first", "100", "100");
    visit(13, 100, "1403/05/02", 6, 7, "", "70.1", "0");
    visit(14, 100, "1403/05/03", 6, 7, "", "0.2", "0.0001");
    const RebuildResult r = rebuild();
    // Patient 101 counts as written too, although that note holds only the heading.
    EXPECT_EQ(r.written, 2);
    EXPECT_FALSE(r.cancelled);
    // Doctor 6 is owed 70.1 + 0.1999 = 70.2999 and doctor 5 only 50, hence their order at the end.
    EXPECT_EQ(note(100).toStdString(),
              block({"1[1403/05/01][Tamin][Dept One][service 7][1][first][Dr A][100][100][0]",
                     "2[1403/05/02][Tamin][Dept Two][service 8][1][second][Dr A][50][0][50]",
                     "3[1403/05/02][Tamin][Dept One][service 7][1][][Dr B][70.1][0][70.1]",
                     "4[1403/05/03][Tamin][Dept One][service 7][1][][Dr B][0.2][0.0001][0.1999]", kHeading,
                     "[6][Dr B][70.2999]", "[5][Dr A][50]"})
                  .toStdString());
    EXPECT_EQ(note(101).toStdString(), block({kHeading}).toStdString());
}

// Text typed around the block stays; a second rebuild replaces the block in place, once.
TEST_P(PatientNotesTest, KeepsHandWrittenTextAndReplacesTheBlockOnly) {
    setNote(100, "allergic to penicillin");
    visit(11, 100, "1403/05/01", 5, 7, "first", "100", "100");
    rebuild();
    EXPECT_EQ(note(100), "allergic to penicillin\n" +
                             block({"1[1403/05/01][Tamin][Dept One][service 7][1][first][Dr A][100][100][0]",
                                    kHeading, "[5][Dr A][0]"}));

    // Imitates a note edited by hand, with CRLF line ends and text after the block. The rebuild
    // must still recognise its markers, keep the CRLFs outside the block and write the new block
    // with plain line feeds.
    setNote(100, note(100).replace('\n', "\r\n") + "\r\ncall before visits");
    visit(12, 100, "1403/05/02", 5, 8, "", "50", "0");
    // A new date shows that the heading is replaced along with the lines and not kept from the
    // first run.
    state.Program_Tarikh = "1403/05/11";
    rebuild();
    const QString after = note(100);
    EXPECT_EQ(after.toStdString(),
              ("allergic to penicillin\r\n" +
               block({"1[1403/05/01][Tamin][Dept One][service 7][1][first][Dr A][100][100][0]",
                      "2[1403/05/02][Tamin][Dept Two][service 8][1][][Dr A][50][0][50]",
                      QStringLiteral("[مانده بدهكاري به تفكيك پزشك]][1403/05/11]"), "[5][Dr A][50]"}) +
               "\r\ncall before visits")
                  .toStdString());
    EXPECT_EQ(after.count(blockBegin()), 1);
}

// The block in the middle of a note, and a block whose end line was deleted by hand.
TEST(NoteBlockTest, ReplacesOnlyTheBlock) {
    const QString old = blockBegin() + "\nold line\n" + blockEnd();
    // An empty note gets no leading break, and one that already ends in a break gets no second. In
    // the last case the end marker is missing, so the block is taken to reach to the end of the
    // note.
    struct Case { QString note, expected; } cases[] = {
        {"", block({"x"})},
        {"top\n", "top\n" + block({"x"})},
        {"top\n" + old + "\nbottom", "top\n" + block({"x"}) + "\nbottom"},
        {"top\n" + blockBegin() + "\nold line", "top\n" + block({"x"})},
    };
    for (const Case& c : cases) EXPECT_EQ(withBlock(c.note, {"x"}).toStdString(), c.expected.toStdString()) << c.note.toStdString();
}

// Cancelling stops after the batch under way: the written notes are whole, the rest untouched.
TEST_P(PatientNotesTest, CancelKeepsTheBatchesWritten) {
    // Together with 100 and 101 this makes seven patients, each with one visit below, so batches
    // of two leave work undone when the run is stopped.
    for (qint64 p = 102; p <= 106; ++p)
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active) VALUES (?,'P','Q',1)", {p});
    setNote(104, "untouched");
    for (qint64 p = 100; p <= 106; ++p) visit(p, p, "1403/05/01", 5, 7, "", "10", "0");
    QList<qint64> reports;
    // The callback is asked once before the first batch, with 0 written, and again after it, with
    // 2. The second answer is false, so patients 100 and 101 are finished and 102 is never begun.
    const RebuildResult r = rebuild([&](const Step& s) {
        reports << s.written;
        return s.written < 2;
    }, 2);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(r.lastCode, 101);
    // maxCode is the highest patient code to be covered, not the last one reached.
    EXPECT_EQ(r.maxCode, 106);
    EXPECT_EQ(reports, (QList<qint64>{0, 2}));
    const QString whole = block({"1[1403/05/01][Tamin][Dept One][service 7][1][][Dr A][10][0][10]", kHeading,
                                 "[5][Dr A][10]"});
    EXPECT_EQ(note(100), whole);
    EXPECT_EQ(note(101), whole);
    EXPECT_EQ(note(102), QString());
    EXPECT_EQ(note(104), "untouched");
}

// Only an administrator runs it, from the admission menu's special operations with Ctrl+Shift+B.
TEST_P(PatientNotesTest, NeedsAdmin) {
    // Looks the command up in the menu's table, so its place, caption and key are checked without
    // opening a window.
    const reception::admission::DeskMenuItem* item = reception::admission::findDeskMenuItem("N1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->menu, reception::admission::deskmenus::AmaliatKhas);
    EXPECT_EQ(item->caption, QStringLiteral("بروز کردن توضیحات بیماران از مراجعات"));
    EXPECT_EQ(item->key, QKeySequence("Ctrl+Shift+B"));

    test::RecordingReportHost host;
    reception::admission::DeskContext ctx(db, state);
    reception::admission::DeskView v{ctx};
    setNote(100, "kept");
    state.Program_admin = false;
    // Without the administrator flag the call must end at the message, before any note is changed.
    rebuildFromDesk(v, {});
    EXPECT_EQ(host.messages, QStringList{msg::noRight()});
    EXPECT_EQ(note(100), "kept");

    // The host collects messages, so the refusal has to be cleared before the next call is judged.
    host.messages.clear();
    state.Program_admin = true;
    rebuildFromDesk(v, [](const Step&) { return true; });
    EXPECT_EQ(host.messages, QStringList{msg::start()});
    // Patient 100 has no visits in this test, so the block holds the heading alone, below the kept
    // text.
    EXPECT_EQ(note(100), "kept\n" + block({kHeading}));
}

}  // namespace

namespace {

// A batch writes its notes many to a statement: each patient still gets his own note back.
TEST_P(PatientNotesTest, ManyNotesOfABatchEachReachTheirPatient) {
    // Gives 250 patients a note that names its owner, so a text written to the wrong patient shows
    // up at once.
    for (int c = 1000; c < 1250; ++c)
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, tozihat) VALUES (?, 'P', 'Q', ?)",
                {c, QStringLiteral("note of %1").arg(c)});
    visit(21, 1130, "1403/05/01", 5, 7, "x", "10", "0");
    // A batch of 500 takes in these and the fixture's two patients together.
    ASSERT_FALSE(rebuild({}, 500).cancelled);
    // Samples the first and the last patient, codes on either side of the round hundreds, and
    // 1130, the only one with a visit.
    for (int c : {1000, 1099, 1100, 1130, 1199, 1249}) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(note(c).startsWith(QStringLiteral("note of %1\n").arg(c))) << note(c).toStdString();
        // The visit's amounts must appear in the note of 1130 and in none of the other sampled
        // ones.
        EXPECT_EQ(note(c).contains("][10][0][10]"), c == 1130);
    }
}

}  // namespace
