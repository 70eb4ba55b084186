/*
 * Checks the Persian calendar kept as one table row per day, and the date arithmetic around it.
 * The database tests first generate whole years, then step, walk, mark or delete days, so their
 * results depend on which rows exist. The day count and age tests need no database and work from
 * the date texts alone. Dates are zero-padded year/month/day texts, which lets them sort and
 * compare as plain strings.
 */
#include "core/calendar/Age.h"
#include "core/calendar/CalendarMessages.h"
#include "core/calendar/CalendarYear.h"
#include "core/calendar/DateStepping.h"
#include "core/calendar/DayWalks.h"
#include "core/testing/TestDatabase.h"

using namespace clinic;
using namespace clinic::calendar;

class CalendarTest : public test::DbTest {
protected:
    // ASSERT_TRUE leaves only this helper: a year that fails is reported with its messages, and
    // the calling test carries on.
    void generate(const QString& year, int firstCode) {
        const YearResult r = generateYear(db, year, firstCode);
        ASSERT_TRUE(r.ok) << r.messages.join('|').toStdString();
    }
    // Keeps the order in which showYear returns the rows; the checks on the first and last day of
    // a year rely on it.
    QStringList dates(const QString& year) {
        QStringList out;
        for (const Row& r : showYear(db, year).rows) out << r.text("tarikh");
        return out;
    }
};
CLINIC_ON_ENGINES(CalendarTest);

// Month lengths give the totals: six months of 31 days and five of 30 make 336, and the last month
// adds 30 in a leap year (366) or 29 in a common one (365).
TEST_P(CalendarTest, AYearGetsExactlyItsRealDays) {
    generate("1403", 4);   // leap: 1 Farvardin 1403 was a Wednesday
    generate("1404", 6);   // common: 1 Farvardin 1404 was a Friday

    const QStringList leap = dates("1403"), common = dates("1404");
    // The sizes are asserted before first() and last(), which must not be called on an empty list.
    ASSERT_EQ(leap.size(), 366);
    ASSERT_EQ(common.size(), 365);
    EXPECT_EQ(leap.first(), "1403/01/01");
    EXPECT_EQ(leap.last(), "1403/12/30");
    EXPECT_EQ(common.last(), "1404/12/29");
    EXPECT_TRUE(leap.contains("1403/06/31"));
    for (const char* m : {"07", "08", "09", "10", "11", "12"}) EXPECT_FALSE(leap.contains("1403/" + QString::fromLatin1(m) + "/31")) << m;
    EXPECT_FALSE(common.contains("1404/12/30"));

    // Weekday codes run on day by day, 6 followed by 0, and name the right day.
    const Rows rows = showYear(db, "1403").rows;
    // Code 0 is Saturday and 6 is Friday. Starting from 4, row 2 has code 6 and row 3 has (4 + 3)
    // % 7 = 0.
    for (size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i].integer("code_week"), qint64((4 + i) % 7)) << i;
    EXPECT_EQ(rows[3].text("name_week"), QString::fromUtf8("شنبه"));   // 1403/01/04, a Saturday
    EXPECT_EQ(dayMarks(db, "1404/01/01")->code_week, 6);
    EXPECT_EQ(dayMarks(db, "1404/01/02")->code_week, 0);
    // The three years chain together: 4 + 366 days leaves 6 modulo 7, and 6 + 365 days leaves 0. A
    // text that is not a full year gives -1.
    EXPECT_EQ(realFirstWeekCode("1403"), 4);
    EXPECT_EQ(realFirstWeekCode("1404"), 6);
    EXPECT_EQ(realFirstWeekCode("1405"), 0);
    EXPECT_EQ(realFirstWeekCode("14"), -1);
}

TEST_P(CalendarTest, CreationChecksAndRefusals) {
    EXPECT_EQ(firstWeekCode(db), 8);   // nothing chosen on a new database
    // The "nothing chosen" code 8 lies outside the weekdays 0 to 6, so passing it on asks for a
    // first day instead of creating rows.
    EXPECT_EQ(generateYear(db, "1403", 8).messages, QStringList{msg::chooseFirstDay()});
    EXPECT_EQ(generateYear(db, "403", 2).messages, QStringList{msg::createYearTextWrong()});
    EXPECT_EQ(showYear(db, "14").message, msg::yearTextWrong());
    EXPECT_EQ(showYear(db, "1403").message, msg::yearEmpty());

    generate("1403", 4);
    // Leaves only the first day, to show that a single remaining row is enough to refuse the year.
    // The refusal must not fill in the other days, so the count stays at 1 until deleteYear clears
    // it.
    db.exec("DELETE FROM tarikh WHERE tarikh > ?", {"1403/01/01"});
    const YearResult again = generateYear(db, "1403", 4);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.messages, (QStringList{msg::yearHasRows("1403"), msg::deleteYearFirst("1403")}));
    EXPECT_EQ(yearRowCount(db, "1403"), 1);

    const YearResult del = deleteYear(db, "1403");
    EXPECT_TRUE(del.ok);
    EXPECT_EQ(del.messages, QStringList{msg::deleteDone()});
    EXPECT_EQ(yearRowCount(db, "1403"), 0);
    EXPECT_TRUE(generateYear(db, "1403", 4).ok);

    // Code 3 counts from Saturday as 0, which makes it Tuesday, the name the question must
    // contain. Clearing the choice brings back 8.
    setFirstWeekCode(db, 3);
    EXPECT_EQ(firstWeekCode(db), 3);
    EXPECT_TRUE(createQuestion(db, "1405", 3).contains(QString::fromUtf8("سه شنبه")));
    clearFirstWeekCode(db);
    EXPECT_EQ(firstWeekCode(db), 8);
}

TEST_P(CalendarTest, SteppingAcrossMonthAndYearEnds) {
    generate("1403", 4);
    generate("1404", 6);
    struct Case { const char* from; const char* next; const char* previous; };
    // The year ends differ by leap year: 1403/12/29 is followed by day 30, while the step back
    // from 1404/01/01 lands on that same day 30.
    const Case cases[] = {
        {"1403/06/31", "1403/07/01", "1403/06/30"},
        {"1403/07/01", "1403/07/02", "1403/06/31"},
        {"1403/12/29", "1403/12/30", "1403/12/28"},
        {"1403/12/30", "1404/01/01", "1403/12/29"},
        {"1404/01/01", "1404/01/02", "1403/12/30"},
        {"1403/05", "1403/05/02", "1403/04/31"},   // a prefix finds the month's first day
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tarikh_Farda(db, c.from).tarikh, QString::fromLatin1(c.next)) << c.from;
        EXPECT_EQ(Tarikh_Diroz(db, c.from).tarikh, QString::fromLatin1(c.previous)) << c.from;
    }
    // Ten days back from 1404/01/10 is 1403/12/30, and 23 more is 1403/12/07.
    EXPECT_EQ(Tarikh_33_Roz_Ghabl(db, "1404/01/10").tarikh, "1403/12/07");

    // Past the generated days: "00" and a message that says so.
    const DateStep end = Tarikh_Farda(db, "1404/12/29");
    EXPECT_EQ(end.tarikh, "00");
    EXPECT_EQ(end.message, msg::nextNotGenerated("1404/12/29"));
    const DateStep start = Tarikh_Diroz(db, "1403/01/01");
    EXPECT_EQ(start.tarikh, "00");
    EXPECT_EQ(start.message, msg::previousNotGenerated("1403/01/01"));
    // Only 19 generated days precede 1403/01/20, so 33 steps cannot be made.
    EXPECT_EQ(Tarikh_33_Roz_Ghabl(db, "1403/01/20").message, msg::before33NotFound());
    // A starting date with no row of its own gets a different message from one whose neighbour has
    // not been generated.
    const DateStep missing = Tarikh_Farda(db, "1399/01/01");
    EXPECT_EQ(missing.tarikh, "00");
    EXPECT_EQ(missing.message, msg::nextNotFound());
    EXPECT_EQ(Tarikh_Diroz(db, "1410/01/01").message, msg::previousNotFound());

    // A year missing in between is not jumped over.
    generate("1406", 0);
    // With 1405 absent, these two dates are neighbours among the rows. Taking simply the nearest
    // row would return one for the other, so a step has to end on the real next or previous day.
    EXPECT_EQ(Tarikh_Farda(db, "1404/12/29").tarikh, "00");
    EXPECT_EQ(Tarikh_Diroz(db, "1406/01/01").tarikh, "00");
}

TEST_P(CalendarTest, HolidaysAndGifts) {
    generate("1404", 6);
    EXPECT_FALSE(isHoliday(db, "1404/01/01"));
    EXPECT_TRUE(flipTatil(db, "1404/01/01"));
    EXPECT_TRUE(isHoliday(db, "1404/01/01"));
    // The result tells whether the day was found, not its new state: this flip also returns true
    // although it turns the holiday off.
    EXPECT_TRUE(flipTatil(db, "1404/01/01"));
    EXPECT_FALSE(isHoliday(db, "1404/01/01"));
    EXPECT_TRUE(setTatil(db, "1404/01/13", true));
    EXPECT_TRUE(isHoliday(db, "1404/01/13"));
    EXPECT_FALSE(flipTatil(db, "1404/12/30"));   // no such day

    EXPECT_TRUE(flipHedyeh(db, "1404/02/01"));
    // Saving the amount and text leaves the gift flag set by the flip before it, as the marks read
    // back below show.
    EXPECT_TRUE(saveGift(db, "1404/02/01", Money::parse("150000"), QString::fromUtf8("هدیه بهار")));
    const auto d = dayMarks(db, "1404/02/01");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->hedyeh);
    EXPECT_EQ(d->mablagh_hedyeh, Money::parse("150000"));
    EXPECT_EQ(d->text_hedyeh, QString::fromUtf8("هدیه بهار"));
}

TEST(DayCounts, AreRightAcrossMonthAndYearEnds) {
    struct Case { const char* from; const char* to; int days; };
    // The starting day is not counted, so equal dates give 0. From 1403/12/29 to the new year is 2
    // because the leap day lies between; from 1404/12/29 it is 1. Reversed dates, unreadable text
    // and a day that does not exist, such as 1404/12/30, also give 0.
    const Case cases[] = {
        {"1403/01/01", "1403/02/01", 31}, {"1403/02/01", "1403/01/01", 0}, {"1403/06/31", "1403/07/01", 1},
        {"1403/12/29", "1404/01/01", 2},  {"1404/12/29", "1405/01/01", 1}, {"1403/01/01", "1404/01/01", 366},
        {"1404/01/01", "1405/01/01", 365}, {"1403/05/05", "1403/05/05", 0}, {"1403/05/05", "bad", 0},
        {"1404/12/30", "1405/01/02", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tedad_Roz_Bein_Do_Tarikh(QString::fromLatin1(c.from), QString::fromLatin1(c.to)), c.days) << c.from << " " << c.to;
}

TEST(Ages, CountCompletedYearsAndPlaceTwoDigitYears) {
    struct Case { const char* birth; const char* working; int years; bool message; };
    // No age falls below 1: an empty birth date, a birth after the working date and a wrong date
    // all give 1, and only the message sets the wrong date apart. A two-digit year is read as 14xx
    // unless that lies ahead of the working date, then as 13xx: 03 becomes 1403, while 99 becomes
    // 1399 and gives 3 on 1403/01/01, its birthday still to come.
    const Case cases[] = {
        {"1370/05/20", "1403/06/01", 33, false},
        {"1370/05/20", "1403/05/19", 32, false},   // the birthday has not come yet
        {"1370/05/20", "1403/05/20", 33, false},
        {"1399/12/29", "1400/01/01", 1, false},    // under a year counts as 1
        {"1403/01/15", "1403/06/01", 1, false},
        {"1370", "1403/01/01", 33, false},
        {"70/05/20", "1403/06/01", 33, false},     // two-digit year in its century
        {"99/12/29", "1403/01/01", 3, false},
        {"05/01/01", "1403/06/01", 98, false},     // 05 cannot be 1405: it is 1305
        {"70", "1403/01/01", 33, false},
        {"03", "1403/01/01", 1, false},
        {"", "1403/01/01", 1, false},
        // A month or day typed without its leading zero is the same date.
        {"1370/5/20", "1403/01/01", 32, false},
        {"1370/1/1", "1402/05/10", 32, false},
        {"70/1/1", "1402/05/10", 32, false},
        {"1370/1/40", "1402/05/10", 1, true},
        {"1370/001/01", "1402/05/10", 1, true},
        {"13a0/05/20", "1403/01/01", 1, true},
        {"1410/01/01", "1403/01/01", 1, false},
        // A date that names no day is refused, not read by its year alone.
        {"1370/13/40", "1403/06/01", 1, true},
        {"1371/12/30", "1403/06/01", 1, true},     // 1371 is a common year
        {"1370/12/30", "1403/06/01", 32, false},   // 1370 is a leap year (Nowruz 1371 fell on 21 March 1992)
        {"1375/12/30", "1403/06/01", 27, false}, 
        {"1370/00/10", "1403/06/01", 1, true},
        {"1370/07/31", "1403/06/01", 1, true},
        {"71/12/30", "1403/06/01", 1, true},       // 1371 again, through the two-digit year
        {"75/12/30", "1403/06/01", 27, false},
        {"۱۳۷۰/۱۳/۴۰", "1403/06/01", 1, true},
    };
    for (const Case& c : cases) {
        const Age a = Mohasebe_Sen(QString::fromLatin1(c.birth), QString::fromLatin1(c.working));
        EXPECT_EQ(a.years, c.years) << c.birth << " " << c.working;
        EXPECT_EQ(!a.message.isEmpty(), c.message) << c.birth;
        if (c.message) {
            EXPECT_EQ(a.message, msg::birthDateWrong());
        }
    }
    AppState s;
    // This overload takes the working date from the shift date in the state, so the result equals
    // the first case above.
    s.Program_Tarikh_Shift = "1403/06/01";
    EXPECT_EQ(Mohasebe_Sen(s, "1370/05/20").years, 33);
}

// The walks count calendar rows; one that cannot make all its steps fails with its own
// result instead of handing back a nearer date.
TEST_P(CalendarTest, DayWalksCountRowsAndFailWhole) {
    generate("1403", 4);
    // The gap makes row counts and calendar days differ, so a walk done by date arithmetic would
    // end on another day.
    db.exec("DELETE FROM tarikh WHERE tarikh = ?", {"1403/02/10"});   // a missing day

    struct Case { int n; const char* t; bool back; const char* want; bool ok; };
    // A walk makes n + 1 steps. For n = 5 back from 02/12 the six rows are 02/11, 02/09, 02/08,
    // 02/07, 02/06 and 02/05. A failed walk returns the date it was given: n = 2 forward from
    // 12/29 needs three rows, but only 12/30 follows.
    const Case cases[] = {
        {0, "1403/02/05", true, "1403/02/04", true},      // n = 0: the previous row
        {0, "1403/02/05", false, "1403/02/06", true},
        {30, "1403/02/05", true, "1403/01/05", true},     // 31 rows back
        {5, "1403/02/12", true, "1403/02/05", true},      // counts rows: 02/10 is missing
        {3, "1403/02/08", false, "1403/02/13", true},
        {0, "1403/05", false, "1403/05/02", true},        // partial date: its first row
        {3, "1403/01/03", true, "1403/01/03", false},     // fewer rows than steps: fails
        {0, "1403/01/01", true, "1403/01/01", false},     // the first row itself
        {-2, "1403/02/05", true, "1403/02/05", false},    // a negative n moves nothing
        {0, "1405/01/01", true, "1405/01/01", false},     // no such row
        {2, "1403/12/29", false, "1403/12/29", false},
    };
    for (const Case& c : cases) {
        const DateStep s = c.back ? Tarikh_N_Roz_Ghabl(db, c.n, c.t) : Tarikh_N_Roz_Baad(db, c.n, c.t);
        EXPECT_EQ(s.tarikh, QString::fromLatin1(c.want)) << c.n << " " << c.t;
        EXPECT_EQ(s.ok(), c.ok) << c.n << " " << c.t;
        if (!c.ok) {
            // The failure message opens with the n that was asked for, including a negative one.
            EXPECT_TRUE(s.message.startsWith(QString::number(c.n))) << s.message.toStdString();
        }
    }

    // The setting-driven walks: setting + 1 rows back, "00" when they fail.
    db.exec("UPDATE setting SET SMS_Yadavari_Dorei_Roze=?, SMS_Rezayat_Kari_Roze=?", {30, -1});
    // A setting of 30 means 31 rows back. The second month has only 30 rows left after the
    // deletion, so the last step reaches 1403/01/31.
    EXPECT_EQ(Tarikh_Yadavari_Dorei(db, "1403/03/01").tarikh, "1403/01/31");
    // A setting of -1 fails as a negative n does, but here the date becomes "00" instead of the
    // starting date.
    const DateStep survey = Tarikh_Rezayat_Kari(db, "1403/03/01");
    EXPECT_EQ(survey.tarikh, "00");
    EXPECT_EQ(survey.message, QStringLiteral(" . تاريخ رضايت كاري پيدا نشد "));
    // Only 19 rows precede this date and 31 are needed.
    EXPECT_EQ(Tarikh_Yadavari_Dorei(db, "1403/01/20").tarikh, "00");
}
