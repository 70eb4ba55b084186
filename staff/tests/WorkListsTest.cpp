#include "core/errors/InputError.h"
#include "staff/tests/WorkListsFixture.h"
#include "core/report/ReportTemplates.h"
#include "staff/work_lists/WorkListPrints.h"
#include "staff/work_lists/WorkLists.h"

using namespace clinic;
using namespace clinic::staff;
using namespace clinic::staff::worklists;

namespace {

class WorkListsDbTest : public test::WorkListsTest {};
CLINIC_ON_ENGINES(WorkListsDbTest);

QString cell(const std::optional<int>& v) { return v ? QString::number(*v) : QString("-"); }

// "name | status | time | minutes | overtime | shortfall"
QString line(const PresenceLine& l) {
    return QStringList{l.name, l.sharhKarkerd, l.timeKarkerd, cell(l.minuteKarkerd), cell(l.ezafehKar), cell(l.kasreKar)}
        .join(" | ");
}

}  // namespace

TEST_P(WorkListsDbTest, DailyPresenceListsEveryStaffMemberByName) {
    calendar(3, {2});
    staff(1, "Babak");
    staff(2, "Ali");
    staff(3, "Cyrus");
    staff(9, "Supplier", "08:00", "16:00", 0);   // not staff: never listed
    for (const QString& d : {date(1), date(2)}) {
        move(1, d, "08:00");
        move(1, d, "16:30", 2);
        move(3, d, "15:40", 2);   // out of order on purpose: the day reads by time
        move(3, d, "08:10");
        move(9, d, "08:00");
    }
    const QString two = "  ";
    struct Case {
        const char* name;
        int day;
        bool withOvertime;
        QStringList lines;
    } cases[] = {
        {"working day, over and short shown", 1, true,
         {"Ali |  غايب  |  | - | - | -", "Babak | 08:00-16:30" + two + " | 8:30 | 510 | 30 | -",
          "Cyrus | 08:10-15:40" + two + " | 7:30 | 450 | - | 30"}},
        {"working day, box unticked", 1, false,
         {"Ali |  غايب  |  | - | - | -", "Babak | 08:00-16:30" + two + " | 8:30 | 510 | - | -",
          "Cyrus | 08:10-15:40" + two + " | 7:30 | 450 | - | -"}},
        // The holiday's work shows once, as overtime, whether the box is ticked or not.
        {"holiday", 2, false,
         {"Ali |  غايب  |  | - | - | -", "Babak | 08:00-16:30" + two + " |  | - | 510 | -",
          "Cyrus | 08:10-15:40" + two + " |  | - | 450 | -"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PresenceList list = dailyPresence(db, state, date(c.day), c.withOvertime);
        QStringList got;
        for (const PresenceLine& l : list.lines) got << line(l);
        EXPECT_EQ(got, c.lines);
    }
    // Persian alphabetical order, not the order of the code points (peh comes before teh).
    staff(11, QString("تقی"));
    staff(12, QString("پرویز"));
    QStringList names;
    for (const PresenceLine& l : dailyPresence(db, state, date(1), true).lines) names << l.name;
    EXPECT_LT(names.indexOf(QString("پرویز")), names.indexOf(QString("تقی")));
}

TEST_P(WorkListsDbTest, PeriodListCoversEveryCalendarDayOfTheRange) {
    calendar(6, {3});
    staff(5, "Dara");
    staff(6, "Other");
    move(5, date(1), "08:00");
    move(5, date(1), "16:30", 2, "train");
    move(5, date(3), "08:10");
    move(5, date(3), "15:40", 2);
    move(5, date(4), "09:00", 4);
    move(5, date(4), "11:00", 4);
    move(5, date(5), "08:00");
    move(5, date(5), "12:00", 2);
    move(5, date(5), "13:00");
    move(6, date(2), "08:00");
    move(6, date(2), "16:00", 2);
    const PeriodList list = periodWorkList(db, state, date(1), date(5), 5, true);
    EXPECT_EQ(list.person.name, "Dara");
    ASSERT_EQ(list.days.size(), 5u);
    const WorkDay& d1 = list.days[0];
    EXPECT_EQ(d1.sharh, "08:00-16:30  ");
    EXPECT_EQ(d1.timeKarkerd, "8:30");
    EXPECT_EQ(cell(d1.minuteKarkerd), "510");
    EXPECT_EQ(cell(d1.ezafehKar), "30");
    EXPECT_EQ(d1.description, "train");
    EXPECT_EQ(d1.nameWeek, QString("شنبه"));
    // Another member's rows do not reach this list; a day without rows stays empty.
    EXPECT_EQ(list.days[1].sharh, "");
    EXPECT_EQ(list.days[1].timeKarkerd, "");
    EXPECT_EQ(cell(list.days[1].minuteKarkerd), "-");
    // Holiday: the work is overtime.
    EXPECT_TRUE(list.days[2].tatil);
    EXPECT_EQ(cell(list.days[2].minuteKarkerd), "-");
    EXPECT_EQ(cell(list.days[2].ezafehKar), "450");
    EXPECT_EQ(cell(list.days[2].kasreKar), "-");
    // Mission pair.
    EXPECT_EQ(list.days[3].mamoriat, 120);
    EXPECT_EQ(list.days[3].timeMamoriat, "2:0");
    EXPECT_EQ(list.days[3].timeKarkerd, "");
    // Odd day: no time worked.
    EXPECT_EQ(list.days[4].sharh, "08:00-12:00  13:00-");
    EXPECT_EQ(list.days[4].timeKarkerd, "");
    EXPECT_EQ(sumMinutes(list.days), 510);
    // The pay sheet's shipped template reads the same model.
    const report::Rendered r = report::renderFile(report::shippedPath(kTemplate), templateData(list, {}));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.html.contains("Dara"));
    EXPECT_TRUE(r.html.contains("08:00-16:30"));
}

TEST_P(WorkListsDbTest, ListsRefuseWithoutRightOrBoxes) {
    calendar(2);
    staff(5, "Dara");
    auto message = [](const std::function<void()>& f) {
        try { f(); } catch (const InputError& e) { return e.message(); }
        return QString();
    };
    EXPECT_EQ(message([&] { dailyPresence(db, state, "1400/7", true); }), msg::wrongDate());
    EXPECT_EQ(message([&] { periodWorkList(db, state, date(1), "", 5, true); }), msg::periodBoxes());
    EXPECT_EQ(message([&] { periodWorkList(db, state, date(1), date(2), 0, true); }), msg::periodBoxes());
    // A row time that is not a time of day stops the list and names the member.
    move(5, date(1), "8:7");
    EXPECT_TRUE(message([&] { dailyPresence(db, state, date(1), true); }).contains("Dara"));
    state.rights.remove("ab_report_in_out");
    EXPECT_EQ(message([&] { dailyPresence(db, state, date(1), true); }), msg::noRight());
    EXPECT_EQ(message([&] { periodWorkList(db, state, date(1), date(2), 5, true); }), msg::noRight());
}

// A night worker (22:00-06:00, night-shift flag on) in at 22:00 and out at 06:00 the next
// day, with no rows at midnight: both lists measure the night across midnight, and the
// range's first and last days look at the days beyond the range.
TEST_P(WorkListsDbTest, NightWorkIsMeasuredAcrossMidnight) {
    calendar(4);
    staff(4, "Nima", "22:00", "06:00");
    db.exec("UPDATE moshtari SET shift_shab = 1 WHERE code_moshtari = 4");
    move(4, date(1), "22:00");
    move(4, date(2), "06:00", 2);
    move(4, date(2), "22:00");
    move(4, date(3), "06:00", 2);
    const PeriodList list = periodWorkList(db, state, date(2), date(2), 4, true);
    ASSERT_EQ(list.days.size(), 1u);
    EXPECT_EQ(list.days[0].sharh, "00:00-06:00  22:00-24:00  ");
    EXPECT_EQ(cell(list.days[0].minuteKarkerd), "480");
    EXPECT_EQ(cell(list.days[0].ezafehKar), "-");
    EXPECT_EQ(cell(list.days[0].kasreKar), "-");
    const PeriodList all = periodWorkList(db, state, date(1), date(4), 4, true);
    EXPECT_EQ(sumMinutes(all.days), 960);
    EXPECT_EQ(sumOvertime(all.days), 0);
    EXPECT_EQ(sumShortfall(all.days), 0);
    const PresenceList day = dailyPresence(db, state, date(3), true);
    ASSERT_EQ(day.lines.size(), 1u);
    EXPECT_EQ(line(day.lines[0]), "Nima | 00:00-06:00   | 6:0 | 360 | - | -");
}
