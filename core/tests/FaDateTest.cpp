/*
 * Checks the Solar Hijri calendar in three layers: the conversion between day numbers and year,
 * month and day, the TFaDate value that parses, renders and converts dates, and the text helpers
 * that validate and step "yyyy/mm/dd" strings. Year starts are compared with a table that does not
 * depend on the conversion code, and a walk over every day then covers what lies between them. The
 * test of today's date replaces the shared clock and has to reset it.
 */
#include "core/date/DateText.h"
#include "core/date/FaDate.h"
#include "core/date/SolarHijri.h"
#include "core/time/Clock.h"

#include <gtest/gtest.h>

using namespace clinic;

namespace {
// Day of March on which each year 1300..1500 begins, from the vernal equinox computed
// astronomically (equinox before noon at 52.5 E: that day; after: the next day).
const int kNowruzMarchDay[] = {
    /* 1300 */ 21, 22, 22, 21, 21, 22, 22, 21, 21, 21,
    /* 1310 */ 22, 21, 21, 21, 22, 21, 21, 21, 22, 21,
    /* 1320 */ 21, 21, 22, 21, 21, 21, 22, 21, 21, 21,
    /* 1330 */ 22, 21, 21, 21, 22, 21, 21, 21, 22, 21,
    /* 1340 */ 21, 21, 21, 21, 21, 21, 21, 21, 21, 21,
    /* 1350 */ 21, 21, 21, 21, 21, 21, 21, 21, 21, 21,
    /* 1360 */ 21, 21, 21, 21, 21, 21, 21, 21, 21, 21,
    /* 1370 */ 21, 21, 21, 21, 21, 20, 21, 21, 21, 20,
    /* 1380 */ 21, 21, 21, 20, 21, 21, 21, 20, 21, 21,
    /* 1390 */ 21, 20, 21, 21, 21, 20, 21, 21, 21, 20,
    /* 1400 */ 21, 21, 21, 20, 21, 21, 21, 20, 20, 21,
    /* 1410 */ 21, 20, 20, 21, 21, 20, 20, 21, 21, 20,
    /* 1420 */ 20, 21, 21, 20, 20, 21, 21, 20, 20, 21,
    /* 1430 */ 21, 20, 20, 21, 21, 20, 20, 21, 21, 20,
    /* 1440 */ 20, 20, 21, 20, 20, 20, 21, 20, 20, 20,
    /* 1450 */ 21, 20, 20, 20, 21, 20, 20, 20, 21, 20,
    /* 1460 */ 20, 20, 21, 20, 20, 20, 21, 20, 20, 20,
    /* 1470 */ 21, 20, 20, 20, 20, 20, 20, 20, 20, 21,
    /* 1480 */ 21, 21, 21, 21, 21, 21, 21, 21, 21, 21,
    /* 1490 */ 21, 21, 21, 21, 21, 21, 21, 21, 21, 21,
    /* 1500 */ 21,
};

// Year 1300 is entry 0, and a solar year begins in the Gregorian year 621 higher: 1403 reads entry
// 103, which is 20, and gives 20 March 2024. The year must lie within 1300 to 1500, the span of
// the table.
QDate nowruz(int year) {
    const int gy = year + 621;
    return QDate(gy, 3, kNowruzMarchDay[year - 1300]);
}
}  // namespace

TEST(SolarHijri, YearStartsMatchTheOfficialCalendar1300To1500) {
    for (int y = 1300; y <= 1500; ++y) {
        const QDate start = nowruz(y);
        EXPECT_EQ(solarhijri::toGregorian(y, 1, 1), start) << y;
        // Ten in the morning instead of midnight, to show that the time of day does not shift the
        // date.
        const TFaDate fa(QDateTime(start, QTime(10, 0)));
        EXPECT_EQ(fa.ToDateString(), date::format(y, 1, 1)) << y;
        // The day before the year starts is the last day of Esfand, 29 or 30 as the year runs.
        if (y > 1300) {
            // The length comes from the table alone: 1403 runs from 20 March 2024 to 21 March
            // 2025, 366 days, so its last day is 30 Esfand. In a year of 365 days it is the 29th.
            const int length = int(nowruz(y - 1).daysTo(start));
            EXPECT_EQ(date::daysInYear(y - 1), length) << y - 1;
            EXPECT_EQ(date::fromGregorian(start.addDays(-1)), date::format(y - 1, 12, length == 366 ? 30 : 29));
        }
    }
}

TEST(SolarHijri, EveryDayRoundTrips) {
    // The walk begins before the start of 1300 and ends after the start of 1501, so it crosses
    // every year boundary of the table and a little on both sides.
    const qint64 first = QDate(1921, 3, 1).toJulianDay(), last = QDate(2122, 4, 1).toJulianDay();
    // Seeded with the day before the first, so the first pass already has a predecessor to compare
    // with.
    solarhijri::Ymd prev = solarhijri::fromJulianDay(first - 1);
    for (qint64 j = first; j <= last; ++j) {
        const solarhijri::Ymd p = solarhijri::fromJulianDay(j);
        // ASSERT stops at the first wrong day; with EXPECT one slip could report tens of thousands
        // of days.
        ASSERT_TRUE(solarhijri::isValid(p.year, p.month, p.day)) << j;
        ASSERT_EQ(solarhijri::toJulianDay(p.year, p.month, p.day), j);
        // Days follow one another without gaps or repeats.
        const bool nextDay = (p.year == prev.year && p.month == prev.month && p.day == prev.day + 1) ||
                             (p.year == prev.year && p.month == prev.month + 1 && p.day == 1) ||
                             (p.year == prev.year + 1 && p.month == 1 && p.day == 1);
        // The round trip alone would still hold if both directions skipped the same date, so the
        // succession is checked separately.
        ASSERT_TRUE(nextDay) << j;
        prev = p;
    }
}

TEST(FaDate, ConvertsTheExamplesOfThePresent) {
    // Weekdays count from Saturday as 1 to Friday as 7.
    struct Case { QDate g; const char* fa; int weekday; };
    const Case cases[] = {
        {QDate(2021, 3, 21), "1400/01/01", 2},   // a Sunday
        {QDate(2021, 3, 20), "1399/12/30", 1},
        {QDate(2021, 1, 1), "1399/10/12", 7},
        {QDate(2024, 3, 1), "1402/12/11", 7},
        {QDate(2024, 3, 20), "1403/01/01", 5},
        {QDate(2025, 3, 20), "1403/12/30", 6},   // 1403 is a leap year
        {QDate(2025, 3, 21), "1404/01/01", 7},   // a Friday
        {QDate(2026, 3, 20), "1404/12/29", 7},   // 1404 is not
        {QDate(2026, 3, 21), "1405/01/01", 1},   // a Saturday
        {QDate(2026, 3, 22), "1405/01/02", 2},
        {QDate(2025, 1, 1), "1403/10/12", 5},
        {QDate(2024, 12, 31), "1403/10/11", 4},
    };
    for (const Case& c : cases) {
        const TFaDate fromG = TFaDate::CreateByGregorianDate(c.g.year(), c.g.month(), c.g.day());
        EXPECT_EQ(fromG.ToDateString(), QString::fromLatin1(c.fa)) << c.fa;
        EXPECT_EQ(fromG.GetDayOfWeek(), c.weekday) << c.fa;
        const TFaDate fromText(QString::fromLatin1(c.fa));
        // A text without a time converts to midnight of its day.
        EXPECT_EQ(fromText.ToGregorianDate(), QDateTime(c.g, QTime(0, 0))) << c.fa;
    }
    EXPECT_EQ(TFaDate(1403, 12, 1).GetDaysInMonth(), 30);
    EXPECT_EQ(TFaDate(1404, 12, 1).GetDaysInMonth(), 29);
    EXPECT_EQ(TFaDate(1404, 7, 1).GetDaysInMonth(), 30);
    // Six months of 31 days, five of 30 and Esfand's 29 make 186 + 150 + 29 = 365.
    EXPECT_EQ(TFaDate(1404, 12, 29).GetDayOfYear(), 365);
    EXPECT_EQ(TFaDate(1405, 1, 1).DayName(), QString::fromUtf8("شنبه"));
    EXPECT_EQ(TFaDate(1404, 1, 1).DaySmallName(), QString::fromUtf8("جمعه"));
    // The escapes pin the Arabic letters yeh (U+064A) and kaf (U+0643). Their Persian forms look
    // much alike but are other characters, and a comparison with them would fail.
    EXPECT_EQ(TFaDate(1400, 1, 1).DayName(), QString::fromUtf8("\u064A\u0643\u0634\u0646\u0628\u0647"));
    EXPECT_EQ(TFaDate(1400, 10, 1).MonthName(), QString::fromUtf8("\u062F\u064A"));
}

TEST(FaDate, RendersTokens) {
    const TFaDate d(QDateTime(QDate(2021, 3, 25), QTime(13, 7, 9, 4)));   // 5 Farvardin 1400, a Thursday
    struct Case { const char* format; const char* out; };
    // Lower-case mm is the month, while nn and upper-case MM are the minutes. Three or four
    // letters of either case give the month's name. A single letter prints without a leading zero,
    // as "m" gives 1 where "mm" gives 01.
    const Case cases[] = {
        {"yyyy/mm/dd HH:nn", "1400/01/05 13:07"},
        {"yyyy/mm/dd HH:MM", "1400/01/05 13:07"},
        {"yy-m-d", "00-1-5"},
        {"dddd", "پنج شنبه"},
        {"ddd", "پنج"},
        {"zzz", "004"},
        {"h:n:s.z", "13:7:9.4"},
        {"ss", "09"},
        {"MMMM yyy", "فروردين 1400"},
        {"d mmm", "5 فروردين"},
        {"Day", "5ay"},   // no escape: letters that spell a token are replaced wherever they stand
    };
    for (const Case& c : cases)
        EXPECT_EQ(d.ToString(QString::fromUtf8(c.format)), QString::fromUtf8(c.out)) << c.format;
    EXPECT_EQ(d.ToString(), "1400/01/05 13:07");
    EXPECT_EQ(d.ToDateString(), "1400/01/05");
    EXPECT_EQ(d.ToTimeString(), "13:07");
    EXPECT_EQ(d.Second(), 9);
    EXPECT_EQ(d.MilliSecond(), 4);
    // Parts given with one digit are accepted and come out padded; the missing time reads as
    // 00:00.
    EXPECT_EQ(TFaDate(QStringLiteral("1403/7/9")).ToString(), "1403/07/09 00:00");
}

TEST(FaDate, ParsesTexts) {
    // Pieces after the third are ignored.
    const TFaDate extra(QStringLiteral("1400/01/05/99"));
    EXPECT_EQ(extra.ToDateString(), "1400/01/05");
    const TFaDate unchecked(QStringLiteral("1400/13/40"));   // stored as given
    EXPECT_EQ(unchecked.Month(), 13);
    EXPECT_EQ(unchecked.Day(), 40);
    EXPECT_FALSE(unchecked.isValidDate());
    // The constructor checks only that each part is a number that fits, so an impossible date
    // shows itself first in isValidDate or when it is converted.
    EXPECT_THROW(unchecked.ToGregorianDate(), FaDateConvertError);
    EXPECT_EQ(TFaDate(QString::fromUtf8("۱۴۰۳/۰۱/۰۱")).ToDateString(), "1403/01/01");

    // Caught by hand because the message is checked as well as the type.
    try {
        TFaDate bad(QStringLiteral("1400/01"));
        FAIL() << "no error";
    } catch (const FaDateFormatError& e) {
        EXPECT_EQ(e.message(), "Invalid persian date format!");
    }
    // A separator at the end adds no piece, so this text has two pieces and fails on its format.
    // The next one has three pieces and fails on converting "aa".
    EXPECT_THROW(TFaDate(QStringLiteral("1400/01/")), FaDateFormatError);
    EXPECT_THROW(TFaDate(QStringLiteral("1400/01/aa")), FaDateConvertError);
    EXPECT_THROW(TFaDate(QStringLiteral("1400//05")), FaDateConvertError);   // three pieces, one empty

    // A part that does not fit its 16 bits is refused, never kept modulo 65536.
    for (const char* text : {"70000/01/01", "65536/01/01", "1400/65537/01", "1400/01/-1", "-1/01/01",
                             "99999999999999999999/01/01"})
        EXPECT_THROW(TFaDate(QString::fromLatin1(text)), FaDateConvertError) << text;
    // The largest value that 16 unsigned bits hold; the parts given as numbers below are held to
    // the same range.
    EXPECT_EQ(TFaDate(QStringLiteral("65535/01/01")).Year(), 65535);
    EXPECT_THROW(TFaDate(70000, 1, 1), FaDateConvertError);
    EXPECT_THROW(TFaDate::CreateByPersianDate(1400, -1, 1), FaDateConvertError);

    // An empty piece in the middle is kept and one at the end is dropped. The separator may be
    // longer than one character.
    EXPECT_EQ(SplitText("1400//05", "/"), (QStringList{"1400", "", "05"}));
    EXPECT_EQ(SplitText("1400/01/", "/"), (QStringList{"1400", "01"}));
    EXPECT_EQ(SplitText("a--b--", "--"), (QStringList{"a", "b"}));
}

TEST(DateText, ValidatesAndStepsDates) {
    struct Valid { const char* text; bool ok; };
    // Stricter than the TFaDate parser: each part needs its full width, so "1403/1/01" is refused
    // here although TFaDate reads "1403/7/9". The day is checked against the real month length,
    // leap years included.
    const Valid valid[] = {
        {"1403/12/30", true}, {"1404/12/30", false}, {"1404/12/29", true}, {"1403/06/31", true},
        {"1403/07/31", false}, {"1403/13/01", false}, {"1403/00/10", false}, {"1403/01/00", false},
        {"1403/1/01", false}, {"1403-01-01", false}, {"1400", false}, {"", false}, {"14a3/01/01", false},
        {"1403/01/01 ", false},
    };
    for (const Valid& v : valid) EXPECT_EQ(date::isValid(QString::fromLatin1(v.text)), v.ok) << v.text;

    // Each step is checked both ways, and daysBetween is negative when the second date is earlier.
    // From 1403/02/10, ten days back is 01/31 and 23 more make 01/08.
    struct Step { const char* from; int days; const char* to; };
    const Step steps[] = {
        {"1403/06/31", 1, "1403/07/01"}, {"1403/07/01", -1, "1403/06/31"}, {"1403/12/29", 1, "1403/12/30"},
        {"1403/12/30", 1, "1404/01/01"}, {"1404/12/29", 1, "1405/01/01"}, {"1405/01/01", -1, "1404/12/29"},
        {"1403/01/01", 366, "1404/01/01"}, {"1404/01/01", 365, "1405/01/01"}, {"1403/02/10", -33, "1403/01/08"},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(date::addDays(QString::fromLatin1(s.from), s.days), QString::fromLatin1(s.to)) << s.from;
        EXPECT_EQ(date::daysBetween(QString::fromLatin1(s.from), QString::fromLatin1(s.to)), s.days) << s.from;
    }
    // 1404 has no 30 Esfand, so the start is not a date and the answer is an empty string.
    EXPECT_EQ(date::addDays("1404/12/30", 1), QString());
    // Unreadable text gives 0, the same as two equal dates, so a caller that must tell them apart
    // has to validate first.
    EXPECT_EQ(date::daysBetween("1403/01/01", "bad"), 0);
    EXPECT_EQ(date::weekday("1405/01/01"), 1);
    EXPECT_EQ(date::weekday("1404/01/01"), 7);
    EXPECT_EQ(date::daysInMonth(1403, 12), 30);
    EXPECT_EQ(date::daysInMonth(1404, 12), 29);
    // A month outside the year has 0 days; no error is raised.
    EXPECT_EQ(date::daysInMonth(1404, 13), 0);
    EXPECT_TRUE(date::isLeapYear(1403));
    EXPECT_FALSE(date::isLeapYear(1404));
    // Five years after 1403, not four, so a plain every-fourth-year rule would fail here.
    EXPECT_TRUE(date::isLeapYear(1408));
}

TEST(DateText, TodayFollowsTheClock) {
    // The two moments lie minutes either side of a new year's midnight, where a wrong day would
    // also show a wrong year.
    Clock::setNow(QDateTime(QDate(2026, 3, 21), QTime(0, 5)));
    EXPECT_EQ(date::today(), "1405/01/01");
    Clock::setNow(QDateTime(QDate(2026, 3, 20), QTime(23, 59)));
    EXPECT_EQ(date::today(), "1404/12/29");
    // The clock is shared by the whole program, so later tests would keep the fixed moment without
    // this.
    Clock::reset();
}

TEST(DateTimeTextTest, ShowsTheSolarDateWithTheTime) {
    const QDateTime t(QDate(2026, 12, 14), QTime(17, 5, 9));
    EXPECT_EQ(date::dateTimeText(t), QString("1405/09/23 17:05"));
    EXPECT_EQ(date::dateTimeText(t, true), QString("1405/09/23 17:05:09"));
    // A null time gives empty text, not a made-up date.
    EXPECT_EQ(date::dateTimeText(QDateTime()), QString());
}
