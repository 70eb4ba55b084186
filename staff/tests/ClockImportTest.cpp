/*
 * Follows a clock file from bytes to table rows. clockFileLines splits the bytes, parseClockLine
 * reads one line by fixed columns, and importClockLines writes the readable lines to In_Out_Person
 * with one kind for the whole file. The parser tests need no database; the import tests compare
 * the returned counters with the rows read back. Unreadable lines are reported by number and do
 * not stop the rest.
 */
#include "core/errors/InputError.h"
#include "core/testing/TestDatabase.h"
#include "staff/attendance/AttendanceStore.h"
#include "staff/attendance/ClockImport.h"
#include "staff/attendance/ClockLine.h"

using namespace clinic;
using namespace clinic::staff;
using namespace clinic::staff::attendance;

namespace {

TEST(ClockLineTest, ColumnsDecideAndWhatDoesNotReadIsRefused) {
    struct Case { const char* line; bool ok; qint64 person; const char* tarikh; const char* saat; };
    const Case cases[] = {
        //         1       9   13 14  18 20 22 23 25 27
        {"XXXXXXXX0012 14030510 0815", true, 12, "1403/05/10", "08:15"},
        {"abcdefgh9999-14031230-2359 trailing", true, 9999, "1403/12/30", "23:59"},   // 1403 is leap
        {"        0001 14020101 0000", true, 1, "1402/01/01", "00:00"},
        // Separators inside the columns shift the digits: the line no longer reads.
        {"XXXXXXXX0012 1403/05/10 08:15", false, 0, "", ""},
        {"XXXXXXXX0012 14030510 081", false, 0, "", ""},     // 25 characters
        {"XXXXXXXX12AB 14030510 0815", false, 0, "", ""},    // letters in the person
        {"XXXXXXXX 12  14030510 0815", false, 0, "", ""},    // blanks in the person
        {"XXXXXXXX0000 14030510 0815", false, 0, "", ""},    // person 0
        {"XXXXXXXX0012 14031330 0815", false, 0, "", ""},    // month 13
        {"XXXXXXXX0012 14021230 0815", false, 0, "", ""},    // 12/30 of a common year
        {"XXXXXXXX0012 14030510 2400", false, 0, "", ""},
        {"XXXXXXXX0012 14030510 0860", false, 0, "", ""},
        {"XXXXXXXX0012 ۱۴۰۳0510 0815", false, 0, "", ""},   // Persian digits are not the clock's
    };
    for (const Case& c : cases) {
        // In "XXXXXXXX0012 14030510 0815" columns 9 to 12 give person 12, 14 to 21 the date and 23
        // to 26 the time. Columns 1 to 8 are ignored, as is text after 26, and 13 and 22 may hold
        // a blank or a dash.
        const ClockLine l = parseClockLine(QString::fromUtf8(c.line));
        EXPECT_EQ(l.ok, c.ok) << c.line;
        if (!c.ok) {
            // A refused line must say why; its other fields are not looked at.
            EXPECT_FALSE(l.reason.isEmpty()) << c.line;
            continue;
        }
        EXPECT_EQ(l.codePerson, c.person) << c.line;
        EXPECT_EQ(l.tarikh, c.tarikh) << c.line;
        EXPECT_EQ(l.saat, c.saat) << c.line;
    }
}

TEST(ClockLineTest, FileLinesKeepTheirNumbers) {
    // The literal is split after the byte order mark because a hex escape would otherwise take the
    // letter a as another digit.
    const QStringList lines = clockFileLines("\xEF\xBB\xBF" "a\r\n\r\nb\n\n");
    EXPECT_EQ(lines, (QStringList{"a", "", "b"}));
}

class ClockImportTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 3;
        state.rights.insert("ab_insert_in_out", 1);
    }
    QStringList movements() {
        QStringList out;
        // Sorted by content rather than id, so the comparison does not depend on the order of
        // insertion. A NULL auto_add reads as 0 here, so the test checks it separately.
        for (const Row& r : db.rows("SELECT code_person, tarikh, saat, code_noa_in_out, auto_add, code_user_insert "
                                    "FROM In_Out_Person ORDER BY code_person, tarikh, saat"))
            out << QString("%1 %2 %3 k%4 a%5 u%6").arg(r.integer("code_person")).arg(r.text("tarikh"), r.text("saat"))
                       .arg(r.integer("code_noa_in_out")).arg(r.integer("auto_add")).arg(r.integer("code_user_insert"));
        return out;
    }
};
CLINIC_ON_ENGINES(ClockImportTest);

TEST_P(ClockImportTest, ReadableLinesGoInOnceUnreadableOnesAreListed) {
    // A fingerprint row already holds person 12 at 08:15.
    ASSERT_TRUE(addMovement(db, state, 12, "1403/05/10", "08:15", Fingerprint));
    const QStringList file = {
        "XXXXXXXX0012 14030510 0815",
        "XXXXXXXX0012 1403/05/10 16:40",
        "",
        "XXXXXXXX0012 14030510 1640",
        "XXXXXXXX0007 14030510 0800",
        "XXXXXXXX0007 14030510 0800",   // twice in the file
    };
    const ClockImportResult first = importClockLines(db, state, file, Exit);
    // Added are person 12 at 16:40 and person 7 at 08:00. Already there are the fingerprint minute
    // and the second line of person 7. The blank line counts nowhere, not even as skipped.
    EXPECT_EQ(first.added, 2);
    EXPECT_EQ(first.alreadyThere, 2);
    ASSERT_EQ(first.skipped.size(), 1u);
    EXPECT_EQ(first.skipped[0].number, 2);
    EXPECT_EQ(skippedReport(first).size(), 1);
    const QStringList expected = {
        "7 1403/05/10 08:00 k2 a1 u3",
        "12 1403/05/10 08:15 k1 a0 u3",   // the fingerprint row is left as it was (auto_add NULL)
        "12 1403/05/10 16:40 k2 a1 u3",
    };
    EXPECT_EQ(movements(), expected);
    EXPECT_TRUE(db.scalar("SELECT auto_add FROM In_Out_Person WHERE saat='08:15'").isNull());

    // The same file again, from another workstation: nothing new.
    auto second = openSecond();
    // Entry instead of exit this time: the kind does not make a movement new, and the stored exits
    // keep theirs.
    const ClockImportResult again = importClockLines(*second, state, file, Entry);
    EXPECT_EQ(again.added, 0);
    // All four readable lines, the two added before included.
    EXPECT_EQ(again.alreadyThere, 4);
    EXPECT_EQ(movements(), expected);
}

// A file's rows are movements added as by hand: without the right to add, nothing of it.
TEST_P(ClockImportTest, NeedsTheRightToAddMovements) {
    state.rights.insert("ab_insert_in_out", 0);
    // The right to edit is given to show that it does not replace the right to add.
    state.rights.insert("ab_edit_in_out", 1);
    EXPECT_THROW(importClockLines(db, state, {"XXXXXXXX0012 14030510 0815"}, Entry), InputError);
    EXPECT_TRUE(movements().isEmpty());
}

}  // namespace
