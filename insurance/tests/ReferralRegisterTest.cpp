// The patient's referral register on admission's current line: letters recorded from the
// three fields with two-digit-year dates kept as full dates, the letter under the cursor
// linked to the line through admission's session when the register closes, and deletes that
// clear every link of the letter at once.
#include "core/calendar/Age.h"
#include "core/date/DateText.h"
#include "insurance/referrals/ReferralDates.h"
#include "insurance/referrals/ReferralSchema.h"
#include "insurance/referrals/ReferralTexts.h"
#include "insurance/referrals/Referrals.h"
#include "insurance/referrals_ui/TF_moarefiha.h"
#include "reception/admission/AdmissionSession.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/tests/AdmissionFixture.h"

#include <QLineEdit>
#include <QTest>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::referrals;

namespace {

// Checks how typed dates become full ones, then the register window that stores and links letters
// with them, and last the migration of stored two-digit years. The date test needs no database.
// Tests that link a letter first open the admission desk, because the link goes through its
// session and current line; the others insert a bare visit line and open the register on its code.
// What the register asks and what the desk asks are kept in separate lists, so a test can tell who
// spoke.
TEST(ReferralDatesTest, TwoDigitYearsTakeTheirCenturyFromTheWorkingYear) {
    struct Case {
        const char* typed;
        int year;
        const char* stored;
    };
    // The century is the latest one that does not pass the working year: in 1403 "03" is 1403, but
    // "04" would be 1404 and so becomes 1304. Outer spaces are dropped. Month 13, a 31st day in
    // month 12 and parts with too few digits give an empty string.
    for (const Case& c : std::initializer_list<Case>{
             {"99/12/28", 1400, "1399/12/28"}, {"00/01/05", 1400, "1400/01/05"}, {"00/01/05", 1401, "1400/01/05"},
             {"1399/12/28", 1400, "1399/12/28"}, {" 03/05/10 ", 1403, "1403/05/10"}, {"04/01/01", 1403, "1304/01/01"},
             {"00/13/01", 1400, ""}, {"00/12/31", 1400, ""}, {"ab/01/01", 1400, ""}, {"0/01/05", 1400, ""},
             {"", 1400, ""}, {"1400/1/5", 1400, ""}}) {
        EXPECT_EQ(storedDate(c.typed, c.year), QString(c.stored)) << c.typed << " in " << c.year;
    }
    // A validity date may run into the year after the issue.
    EXPECT_EQ(letterDates("00/12/20", "01/01/15", 1400).validUntil, "1401/01/15");
    EXPECT_EQ(letterDates("99/12/28", "00/02/01", 1400).validUntil, "1400/02/01");
    // A missing validity date makes the whole pair invalid, even though the issue date is good.
    EXPECT_FALSE(letterDates("99/12/28", "", 1400).ok());
}

class ReferralRegisterTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        state.Program_Tarikh = "1400/01/03";
        for (const char* r : {"ab_insert_moarefi", "ab_edit_moarefi", "ab_del_moarefi"}) state.rights.insert(r, 1);
        db.exec("INSERT INTO mokammelha (code_mokammel, name_mokammel) VALUES (3, 'Sina')");
    }
    void openDesk() {
        desk = std::make_unique<reception::admission::TF_Paziresh>(state);
        // The desk's own prompts are answered No and recorded apart from those of the register.
        desk->ask = [this](const QString& q) { deskAsked << q; return false; };
        desk->tell = [](const QString&) {};
        // The new line becomes the session's current one, the only line to which the register may
        // link a letter.
        line = reception::admission::session::appendLine(
            {{"code_bimar", 100}, {"code_pezeshk", 5}, {"code_darman", 7}, {"code_bimeh", 2}, {"code_bakhsh", 1}, {"code_mokammel", 3}});
        // Whatever the desk asked while the line was added is dropped, so later entries can only
        // come from the register's work.
        deskAsked.clear();
    }
    // The register on the line, answering Yes unless answers says otherwise.
    std::unique_ptr<TF_moarefiha> reg(qint64 lineCode) {
        auto w = std::make_unique<TF_moarefiha>(state, lineCode);
        w->ask = [this](const QString& q) { asked << q; return answers.isEmpty() ? true : answers.takeFirst(); };
        w->tell = [this](const QString& t) { told << t; };
        return w;
    }
    // Types a letter and presses Enter through the three fields, as the clerk does.
    void type(TF_moarefiha& w, const QString& number, const QString& issued, const QString& valid) {
        w.field("DBE_shomare_moarefi")->setText(number);
        QTest::keyClick(w.field("DBE_shomare_moarefi"), Qt::Key_Return);
        w.field("DBE_tarikh_moarefi")->setText(issued);
        QTest::keyClick(w.field("DBE_tarikh_moarefi"), Qt::Key_Return);
        w.field("DBE_tarikh_etebar_moarefi")->setText(valid);
        // Enter in the last field is what records the letter; no button is pressed.
        QTest::keyClick(w.field("DBE_tarikh_etebar_moarefi"), Qt::Key_Return);
    }
    // NULL and 0 both mean that no letter is linked, and both are returned as 0.
    qint64 linkOf(qint64 lineCode) {
        return count("SELECT COALESCE(code_moarefi, 0) FROM morajeat WHERE code_morajeh = ?", {lineCode});
    }
    // Inserts the line straight into the table, so the desk's session knows nothing of it, and
    // hands back the code for use with linkOf.
    qint64 otherLine(qint64 code, qint64 letter) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_moarefi, r_mokammel) VALUES (?, 100, ?, 0)", {code, letter});
        return code;
    }
    std::unique_ptr<reception::admission::TF_Paziresh> desk;
    reception::visit::VisitLine line;
    QStringList asked, told, deskAsked;
    QList<bool> answers;
};
CLINIC_ON_ENGINES(ReferralRegisterTest);

TEST_P(ReferralRegisterTest, IncompleteOrUnpermittedLettersAreRefusedAndNothingIsStored) {
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_mokammel) VALUES (900, 100, 3)");
    struct Case {
        const char* number;
        const char* issued;
        const char* valid;
        bool right;
        QString message;
    };
    // The first five cases have the right but lack a usable number or date: a 0, an empty number,
    // a short day, no validity, a month 13. The last is complete and lacks only the right.
    for (const Case& c : std::initializer_list<Case>{
             {"0", "99/12/28", "00/02/01", true, msg::Incomplete},
             {"", "99/12/28", "00/02/01", true, msg::Incomplete},
             {"1234567", "99/12/2", "00/02/01", true, msg::Incomplete},
             {"1234567", "99/12/28", "", true, msg::Incomplete},
             {"1234567", "99/13/28", "00/02/01", true, msg::Incomplete},
             {"1234567", "99/12/28", "00/02/01", false, msg::NoRight}}) {
        state.rights.insert("ab_insert_moarefi", c.right ? 1 : 0);
        told.clear();
        auto w = reg(900);
        type(*w, c.number, c.issued, c.valid);
        // Exactly one message is expected although Enter is pressed three times, so the fields
        // before the last must not complain by themselves.
        EXPECT_EQ(told, QStringList{c.message}) << c.number << " " << c.issued << " " << c.valid;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM moarefiha"), 0);
}

TEST_P(ReferralRegisterTest, LetterIsStoredWithFullDatesForTheLinesPatientAndInsurer) {
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_mokammel) VALUES (900, 100, 3)");
    auto w = reg(900);
    type(*w, "123456789", "99/12/28", "00/02/01");
    // A refusal stops the test here, before the checks below would read a letter that was not
    // stored.
    ASSERT_TRUE(told.isEmpty()) << told.join("|").toStdString();
    const Row l = db.first("SELECT * FROM moarefiha");
    EXPECT_EQ(l.integer("code_bimar"), 100);
    EXPECT_EQ(l.integer("code_mokammel"), 3);
    EXPECT_EQ(l.integer("shomare_moarefi"), 123456789);
    EXPECT_EQ(l.text("tarikh_moarefi"), "1399/12/28");
    EXPECT_EQ(l.text("tarikh_etebar_moarefi"), "1400/02/01");
    // The number field is emptied after saving, ready for the next letter, and the cursor goes to
    // the one just recorded.
    EXPECT_TRUE(w->field("DBE_shomare_moarefi")->text().isEmpty());
    ASSERT_EQ(w->letters().size(), 1u);
    EXPECT_EQ(w->currentRow(), 0);
}

// The number and both dates typed in Persian or Arabic-Indic digits store the letter the Latin
// ones store; letters in a date leave the letter incomplete.
TEST_P(ReferralRegisterTest, LetterTypedInAnyDigitsIsStoredAlike) {
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_mokammel) VALUES (900, 100, 3)");
    const struct {
        const char* number;
        const char* issued;
        const char* valid;
    } letters[] = {
        {"123456789", "99/12/28", "00/02/01"},
        {"۱۲۳۴۵۶۷۸۹", "۹۹/۱۲/۲۸", "۰۰/۰۲/۰۱"},
        {"١٢٣٤٥٦٧٨٩", "٩٩/١٢/٢٨", "٠٠/٠٢/٠١"},
        {"۱۲۳۴۵۶۷۸۹", "۹۹-۱۲-۲۸", "۱۴۰۰/۰۲/۰۱"},
    };
    for (const auto& l : letters) {
        // The table is emptied for each spelling, so the row read back below is the one this
        // spelling stored.
        db.exec("DELETE FROM moarefiha");
        auto w = reg(900);
        type(*w, QString::fromUtf8(l.number), QString::fromUtf8(l.issued), QString::fromUtf8(l.valid));
        ASSERT_TRUE(told.isEmpty()) << l.issued << ": " << told.join("|").toStdString();
        const Row stored = db.first("SELECT * FROM moarefiha");
        EXPECT_EQ(stored.integer("shomare_moarefi"), 123456789) << l.issued;
        EXPECT_EQ(stored.text("tarikh_moarefi"), "1399/12/28") << l.issued;
        EXPECT_EQ(stored.text("tarikh_etebar_moarefi"), "1400/02/01") << l.issued;
    }
    db.exec("DELETE FROM moarefiha");
    auto w = reg(900);
    // The number and the validity are good here; the letters in the issue date alone must stop the
    // save.
    type(*w, QString::fromUtf8("۱۲۳"), QString::fromUtf8("۹۹/ab/۲۸"), QString::fromUtf8("۰۰/۰۲/۰۱"));
    EXPECT_EQ(told, QStringList{msg::Incomplete});
    EXPECT_EQ(count("SELECT COUNT(*) FROM moarefiha"), 0);
}

TEST_P(ReferralRegisterTest, ClosingLinksTheLetterUnderTheCursorThroughTheSessionQuietly) {
    openDesk();
    {
        // No letters: nothing is asked, nothing linked.
        auto w = reg(line.code());
        w->reject();
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_EQ(linkOf(line.code()), 0);
    }
    auto w = reg(line.code());
    type(*w, "11", "00/01/02", "00/03/01");
    type(*w, "22", "00/01/03", "00/03/01");
    ASSERT_EQ(w->letters().size(), 2u);
    EXPECT_EQ(w->currentRow(), 1);   // the newest letter
    const qint64 older = w->letters()[0].integer("code_moarefi");
    // The cursor is moved off the newest letter, so the link proves that the cursor decides and
    // not the order of recording.
    w->setCurrentRow(0);
    // Typing a letter that is not recorded is dropped on closing.
    w->field("DBE_shomare_moarefi")->setText("33");
    w->accept();
    // One question only: the unrecorded number 33 is dropped without asking.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], linkQuestion(letter(db, older)));
    EXPECT_TRUE(asked[0].contains("1400/01/02"));
    EXPECT_EQ(linkOf(line.code()), older);
    // The link has to reach the session's copy of the line as well as the table, or the desk would
    // go on with the old value.
    EXPECT_EQ(reception::admission::session::currentLine()->integer("code_moarefi"), older);
    EXPECT_TRUE(deskAsked.isEmpty());   // a quiet edit: the desk's after-save prompts stay silent
    EXPECT_EQ(count("SELECT COUNT(*) FROM moarefiha"), 2);

    // Answering No links nothing; a register opened on a line that is not the desk's current
    // one is refused by the desk's message.
    db.exec("UPDATE morajeat SET code_moarefi = 0 WHERE code_morajeh = ?", {line.code()});
    // The old desk is destroyed before openDesk builds the next. A plain assignment there would
    // construct the new one while the old one was still alive.
    desk = {};
    openDesk();
    answers = {false};
    // Closing by reject asks about the link just as accept does; the prepared No is used up here.
    reg(line.code())->reject();
    EXPECT_EQ(linkOf(line.code()), 0);
    told.clear();
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_mokammel) VALUES (900, 100, 3)");
    reg(900)->reject();
    EXPECT_EQ(told, QStringList{reception::admission::session::noCurrentLineMessage()});
    EXPECT_EQ(linkOf(900), 0);
}

TEST_P(ReferralRegisterTest, DeleteClearsEveryLinkOfTheLetterAtOnce) {
    openDesk();
    auto w = reg(line.code());
    type(*w, "11", "00/01/02", "00/03/01");
    const qint64 code = w->letters()[0].integer("code_moarefi");
    w->accept();
    ASSERT_EQ(linkOf(line.code()), code);
    // A second line carries the same letter outside the session, so clearing only the current line
    // would not be enough.
    const qint64 other = otherLine(5000, code);
    asked.clear();

    // The text is built before the deletion, while the letter can still be read from the database.
    const QString question = deleteQuestion(letter(db, code));
    EXPECT_TRUE(question.contains("1400/03/01"));
    auto again = reg(line.code());
    again->deleteLetter();
    EXPECT_EQ(asked, QStringList{question});
    EXPECT_EQ(count("SELECT COUNT(*) FROM moarefiha"), 0);
    EXPECT_EQ(linkOf(line.code()), 0);
    EXPECT_EQ(linkOf(other), 0);
    // The session's copy of the current line must lose the link too, not just the row in the
    // table.
    EXPECT_EQ(reception::admission::session::currentLine()->integer("code_moarefi"), 0);
    EXPECT_TRUE(again->letters().empty());
}

TEST_P(ReferralRegisterTest, DeleteNeedsTheReferralDeleteRightAndYes) {
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_mokammel) VALUES (900, 100, 3)");
    // One register stays open for all the cases, so a right changed in state has to count at the
    // next delete.
    auto w = reg(900);
    type(*w, "11", "00/01/02", "00/03/01");
    const qint64 code = w->letters()[0].integer("code_moarefi");
    otherLine(5000, code);
    struct Case {
        const char* right;   // the only delete right the user has
        bool yes;
        bool deleted;
    };
    // Two cases hold a delete right for something else and must be refused with the message. The
    // third holds the right one but answers No, so the letter stays without any message.
    for (const Case& c : std::initializer_list<Case>{
             {"ab_del_noskheh", true, false}, {"ab_del_moshtari", true, false}, {"ab_del_moarefi", false, false}}) {
        for (const char* r : {"ab_del_noskheh", "ab_del_moshtari", "ab_del_moarefi"}) state.rights.insert(r, 0);
        state.rights.insert(c.right, 1);
        // Set anew for each case, because a refusal for want of the right may leave its answer
        // unused.
        answers = {c.yes};
        told.clear();
        w->deleteLetter();
        // The message is expected exactly when the user's only right is not the one for letters.
        EXPECT_EQ(told.contains(msg::NoRight), QString(c.right) != "ab_del_moarefi") << c.right;
        EXPECT_EQ(count("SELECT COUNT(*) FROM moarefiha"), 1) << c.right;
        EXPECT_EQ(linkOf(5000), code) << c.right;
    }
}

TEST_P(ReferralRegisterTest, MigrationBringsTwoDigitYearLettersToFullDates) {
    db.exec("INSERT INTO moarefiha (code_bimar, shomare_moarefi, tarikh_moarefi, tarikh_etebar_moarefi)"
            " VALUES (100, 1, '99/12/28', '00/02/01')");
    db.exec("INSERT INTO moarefiha (code_bimar, shomare_moarefi, tarikh_moarefi, tarikh_etebar_moarefi)"
            " VALUES (100, 2, '1400/01/05', 'xx/02/01')");
    // Runs the schema step again on a table that already holds letters, which is when old dates
    // are converted.
    referralTables(db);
    const Rows r = db.rows("SELECT tarikh_moarefi, tarikh_etebar_moarefi FROM moarefiha ORDER BY shomare_moarefi");
    // Two-digit years run from a century before today's year up to it.
    const int thisYear = yearOf(date::today());
    const int y99 = calendar::yearInCentury(99, thisYear);
    EXPECT_EQ(r[0].text("tarikh_moarefi"), QString::number(y99) + "/12/28");
    // The validity follows its own letter's issue year and may reach one year past it: with an
    // issue in 1399 the limit is 1400, and "00" becomes 1400.
    EXPECT_EQ(r[0].text("tarikh_etebar_moarefi"), storedDate("00/02/01", y99 + 1));
    EXPECT_EQ(r[1].text("tarikh_moarefi"), "1400/01/05");
    EXPECT_EQ(r[1].text("tarikh_etebar_moarefi"), "xx/02/01");   // not a date: left for the user
}

}  // namespace
