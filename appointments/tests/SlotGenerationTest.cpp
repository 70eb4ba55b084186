/*
 * Runs slot generation and slot deletion against a database and reads the rows back to see what
 * was written. A test builds a request, grants a right, calls the function and then counts rows in
 * vaght_dehi. The hourly generation is called directly, while the quick one reaches its work
 * through a registered procedure, so those tests fill the procedure registry first and clear it at
 * the end. Deleting a list also depends on row versions: a slot copy older than its row makes the
 * whole call throw.
 */
#include "appointments/AppointmentsModule.h"
#include "appointments/generation/SlotGeneration.h"
#include "appointments/schema/AppointmentsSchema.h"
#include "appointments/tests/AppointmentsFixture.h"
#include "core/procedures/Procedures.h"
#include "reception/procedures/DeskProcedures.h"

using namespace clinic;
using namespace clinic::appointments;
namespace gen = clinic::appointments::generation;

namespace {

class SlotGenerationTest : public test::AppointmentsTest {
protected:
    // Weekday 1 falls on 1405/01/02, /09 (a holiday) and /16.
    gen::HourlyRequest request(int from, int to, int step) {
        // Each field set here is valid, so when a test changes one field the refusal can be put
        // down to that field. The range holds three dates of weekday 1, which is why the expected
        // counts are multiples of three.
        gen::HourlyRequest r;
        r.fromDate = "1405/01/01";
        r.toDate = "1405/01/21";
        r.fromHour = from;
        r.toHour = to;
        r.step = step;
        r.code_week = 1;
        r.code_pezeshk = 7;
        r.code_bakhsh = 2;
        return r;
    }
};
CLINIC_ON_ENGINES(SlotGenerationTest);

TEST_P(SlotGenerationTest, MakesEachStepOfEachHourOnEveryWeekdayAndARerunAddsNothing) {
    grant({"ab_tanzimat_vaght"});
    // Three steps in each of six hours give 18 times a day, and three matching dates give 54.
    const gen::GenerationResult first = Create_Time_Saati(db, state, request(8, 14, 20));
    EXPECT_TRUE(first.message.isEmpty());
    EXPECT_EQ(first.made, 54);
    EXPECT_EQ(first.dates, (QStringList{"1405/01/02", "1405/01/09", "1405/01/16"}));   // the holiday too
    const QStringList day = times(7, "1405/01/09");
    ASSERT_EQ(day.size(), 18);
    EXPECT_EQ(day.first(), "08:00");
    // The end hour itself is left out: with a step of 20 the last slot before 14:00 begins at
    // 13:40.
    EXPECT_EQ(day.last(), "13:40");
    const Slot s = doctorDay(db, 7, "1405/01/16").front();
    EXPECT_EQ(s.meghdar, 20);
    EXPECT_EQ(s.code_week, 1);
    EXPECT_EQ(s.code_bakhsh, 2);
    EXPECT_EQ(s.code_user_insert, 4);
    EXPECT_TRUE(s.isFree());
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_bimar IS NULL"), 54) << "free means NULL";

    // Times already present are passed over. The result lists the dates that gained a slot, so
    // here the list is empty as well.
    const gen::GenerationResult again = Create_Time_Saati(db, state, request(8, 14, 20));
    EXPECT_EQ(again.made, 0);
    EXPECT_TRUE(again.dates.isEmpty());
    // A finer step over the same hours adds only the times not there yet.
    EXPECT_EQ(Create_Time_Saati(db, state, request(8, 9, 10)).made, 3 * 3);
    // Hour 8 in steps of 10 has six times. 08:00, 08:20 and 08:40 exist, so 08:10, 08:30 and 08:50
    // are added on three dates, which gives the nine.
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi"), 54 + 9);
}

TEST_P(SlotGenerationTest, NumbersOnlyTheDatesMadeInTimeOrderOldSlotsIncluded) {
    grant({"ab_tanzimat_vaght"});
    // 08:10 lies between the half-hour times made below. The day becomes 08:00, 08:10, 08:30,
    // 09:00, 09:30, so this booking must end up with turn 2.
    const Slot booked = add(7, "1405/01/02", "08:10", 55);
    add(8, "1405/01/02", "08:05");   // another doctor's slot is not his turn
    gen::HourlyRequest r = request(8, 10, 30);
    r.numberTurns = true;
    // Four times on three dates are made; the booking that was there before is numbered but not
    // counted.
    ASSERT_EQ(Create_Time_Saati(db, state, r).made, 12);
    QList<int> turns;
    for (const Slot& s : doctorDay(db, 7, "1405/01/02")) turns << int(s.code_nobat);
    EXPECT_EQ(turns, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(loadSlot(db, booked.id)->code_nobat, 2);
    EXPECT_GT(loadSlot(db, booked.id)->row_version, booked.row_version) << "renumbering is a change others must see";
    EXPECT_EQ(doctorDay(db, 8, "1405/01/02").front().code_nobat, 0);

    // A rerun makes nothing, so it numbers nothing: a turn set by hand stays.
    db.exec("UPDATE vaght_dehi SET code_nobat=99 WHERE id=?", {booked.id});
    // If a date without new slots were numbered again, the 99 would turn back into 2.
    EXPECT_EQ(Create_Time_Saati(db, state, r).made, 0);
    EXPECT_EQ(loadSlot(db, booked.id)->code_nobat, 99);
}

TEST_P(SlotGenerationTest, RefusalsWriteNothing) {
    // change breaks one field of a request that is otherwise valid, and what names the case in the
    // failure output.
    struct Case { const char* what; std::function<void(gen::HourlyRequest&)> change; QString message; };
    const Case cases[] = {
        {"equal dates", [](auto& r) { r.toDate = r.fromDate; }, gen::generationtexts::badDateRange()},
        {"short date", [](auto& r) { r.fromDate = "1405/1"; }, gen::generationtexts::badDateRange()},
        {"hours 10 to 10", [](auto& r) { r.fromHour = r.toHour = 10; }, gen::generationtexts::badHourRange()},
        {"weekday 7", [](auto& r) { r.code_week = 7; }, gen::generationtexts::noWeekday()},
        {"no doctor", [](auto& r) { r.code_pezeshk = 0; }, gen::generationtexts::noDoctor()},
        {"no department", [](auto& r) { r.code_bakhsh = 0; }, gen::generationtexts::noDepartment()},
    };
    // This request is valid but comes before the grant, so it gets the refusal for the missing
    // right. The cases below need the right to get as far as their own message.
    EXPECT_EQ(Create_Time_Saati(db, state, request(8, 9, 60)).message, gen::generationtexts::noRight());
    grant({"ab_tanzimat_vaght"});
    for (const Case& c : cases) {
        gen::HourlyRequest r = request(8, 9, 60);
        r.numberTurns = true;
        c.change(r);
        const gen::GenerationResult g = Create_Time_Saati(db, state, r);
        EXPECT_EQ(g.message, c.message) << c.what;
        EXPECT_EQ(g.made, 0) << c.what;
    }
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi"), 0);

    // An empty result means the hour is accepted. "8" is refused for its length although it names
    // a real hour. The limits differ by box: 24 is refused as a start but accepted as an end, and
    // 00 is refused as an end.
    EXPECT_EQ(gen::checkFromHour("8"), gen::generationtexts::hourLength());
    EXPECT_EQ(gen::checkFromHour("24"), gen::generationtexts::hourBounds());
    EXPECT_EQ(gen::checkToHour("00"), gen::generationtexts::hourBounds());
    EXPECT_EQ(gen::checkToHour("24"), QString());
    EXPECT_EQ(gen::checkFromHour(QStringLiteral("۰۸")), QString()) << "Persian digits are the same hour";
    EXPECT_EQ(gen::checkToHour(QStringLiteral("۲۵")), gen::generationtexts::hourBounds());
}

TEST_P(SlotGenerationTest, DeleteByHoursKeepsRefusedBookingsAndAuditsEachBookedSlot) {
    grant({"ab_tanzimat_vaght"});
    // These two free slots lie on either side of the end: 12:00 is deleted and 12:10 stays, so
    // "12" means the time 12:00 and not the whole hour.
    add(7, "1405/01/02", "12:00");
    add(7, "1405/01/02", "12:10");
    const Slot kept = add(7, "1405/01/09", "09:00", 31);
    const Slot gone = add(7, "1405/01/16", "09:00", 32);
    add(7, "1405/01/03", "09:30");   // another weekday
    QList<qint64> asked;
    // Asked about booked slots but not about free ones; returning false keeps the booking. Patient
    // 31 is refused and 32 agreed to, and asked records the order of the questions.
    const auto confirm = [&](const Slot& s) { asked << s.code_bimar; return s.code_bimar == 32; };
    // The phone given here is the one that appears as Tel in the audit text.
    const auto patientOf = [](const Slot&) { return SlotPatient{"Sara", "0912"}; };

    const gen::DeleteResult d = gen::Del_Vaght_Saati(db, state, "1405/01/01", "1405/01/21", "08", "12", 1, 7,
                                                     confirm, patientOf);
    EXPECT_TRUE(d.message.isEmpty());
    // The free 12:00 slot and the booking of patient 32 make the two.
    EXPECT_EQ(d.deleted, 2);
    EXPECT_EQ(asked, (QList<qint64>{31, 32}));
    EXPECT_EQ(times(7, "1405/01/02"), QStringList{"12:10"});
    EXPECT_TRUE(loadSlot(db, kept.id).has_value());
    EXPECT_FALSE(loadSlot(db, gone.id).has_value());
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE tarikh='1405/01/03'"), 1);
    const Row audit = db.first("SELECT * FROM List_Del_Edit");
    EXPECT_EQ(count("SELECT count(*) FROM List_Del_Edit"), 1) << "a free slot goes without an audit row";
    EXPECT_EQ(audit.integer("id_delete"), gone.id);
    EXPECT_EQ(audit.integer("code_system"), 3);
    EXPECT_EQ(audit.text("tozihat"), "Code_Bimar=[32],Tel=[0912],Tarikh=[1405/01/16],Saat=[09:00][Del]");

    // Both hours "00": every slot of the listed dates.
    EXPECT_EQ(gen::Del_Vaght_Saati(db, state, "1405/01/01", "1405/01/21", "00", "00", 1, 7, confirm).deleted, 1);
    // The slot deleted was 12:10, since the booking of 31 is refused again. The row that is left
    // has code_week 0, yet the delete for weekday 1 asked about it, so the weekday is worked out
    // from the date and not read from that column.
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_pezeshk=7 AND code_week=0 AND tarikh<>'1405/01/03'"), 1);
    // Deleting by hours needs two different dates, so a single day is refused even with both hours
    // "00".
    EXPECT_EQ(gen::Del_Vaght_Saati(db, state, "1405/01/02", "1405/01/02", "00", "00", 1, 7, confirm).message,
              gen::generationtexts::badDateRange());

    // A stale slot fails the whole command: nothing of it stays.
    state.Program_admin = true;
    // The current slot stands before the stale one. If the command kept partial work, this slot
    // would already be gone when the stale one throws.
    std::vector<Slot> listed{*loadSlot(db, kept.id)};
    listed.push_back(add(7, "1405/01/09", "10:00"));
    db.exec("UPDATE vaght_dehi SET row_version=row_version+1 WHERE id=?", {listed.back().id});
    EXPECT_THROW(gen::deleteListed(db, state, listed, [](const Slot&) { return true; }), StaleRowError);
    EXPECT_TRUE(loadSlot(db, kept.id).has_value());
    // The one row is from the first delete, so the audit row of the slot listed before the stale
    // one was undone too.
    EXPECT_EQ(count("SELECT count(*) FROM List_Del_Edit"), 1);
}

TEST_P(SlotGenerationTest, MigrationTurnsStoredZeroIntoFreeAndAlarmsKeepOneRow) {
    // Plain SQL puts the 0 in the column; a slot added with patient 0 by way of the fixture would
    // be stored as NULL at once.
    db.exec("INSERT INTO vaght_dehi (code_pezeshk, tarikh, saat, code_bimar) VALUES (7, '1405/01/02', '08:00', 0)");
    appointments::tables::slotTable(db);
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE code_bimar IS NULL"), 1);
    EXPECT_EQ(db.scalar("SELECT name_ellat FROM vaght_dehi_cancel_ellat WHERE code_ellat=1").toString().isEmpty(), false);

    // The second save for the same doctor and number replaces the text instead of adding a row,
    // and a text of blanks removes the row.
    gen::saveAlarmText(db, 7, 1, "line1\nline2");
    gen::saveAlarmText(db, 7, 1, "only");
    EXPECT_EQ(gen::alarmText(db, 7, 1), "only");
    gen::saveAlarmText(db, 7, 1, " ");
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi_alarm"), 0);
}

TEST(QuickGeneration, EveryCheckRunsAndEqualDatesPass) {
    gen::QuickRequest r;
    r.fromDate = r.toDate = "1405/01/02";
    r.fromTime = "08:00";
    r.toTime = "14:00";
    r.code_week = 1;
    r.code_pezeshk = 7;
    r.code_bakhsh = 2;
    // amount has not been set, so the value a new QuickRequest starts with must pass the check.
    EXPECT_TRUE(gen::checkQuick(r).isEmpty());
    r.toTime = "24:30";
    // 24 hours are 1440 minutes, so this is one minute more than a day.
    r.amount = 1441;
    r.code_pezeshk = 0;
    // The checks do not stop at the first fault: three broken fields give three messages, in the
    // order time, amount, doctor.
    EXPECT_EQ(gen::checkQuick(r), (QStringList{QStringLiteral("  ساعت اشتباه است    "),
                                               QStringLiteral(" مقدار به دقیقه اشتباه است  "),
                                               QStringLiteral(" پزشک انتخاب نشده است  ")}));
}

}  // namespace

namespace {

// The quick generation hands its boxes to the database's procedure by name, as texts, and
// shows the procedure's reply row as it came.
// The quick generation's own body leaves the calendar's holidays out of a range; a single
// day asked for by name is made whatever its mark.
TEST_P(SlotGenerationTest, QuickGenerationSkipsHolidaysOfARange) {
    // The quick generation finds its procedure by name, so the default bodies must be registered
    // before the first call.
    reception::deskprocedures::registerDefaultProcedures();
    gen::QuickRequest q;
    q.fromDate = "1405/01/01";
    q.toDate = "1405/01/21";
    q.fromTime = "08:00";
    q.toTime = "09:00";
    q.amount = 30;
    q.count = 1;
    q.code_week = 1;
    q.code_pezeshk = 7;
    q.code_bakhsh = 3;
    gen::Create_Time_Sp(db, state, q);
    // Weekday 1 falls on three dates of the range; without the holiday, 1405/01/02 and 1405/01/16
    // remain.
    EXPECT_EQ(count("SELECT count(DISTINCT tarikh) FROM vaght_dehi"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE tarikh='1405/01/09'"), 0) << "the holiday";
    q.fromDate = q.toDate = "1405/01/09";
    gen::Create_Time_Sp(db, state, q);
    // From 08:00 to 09:00 in steps of 30 minutes there are two times, 08:00 and 08:30; the end is
    // left out.
    EXPECT_EQ(count("SELECT count(*) FROM vaght_dehi WHERE tarikh='1405/01/09'"), 2);
    // The registry does not belong to this test's database, so entries left in it would still be
    // there for later tests.
    procedures::clearRegistry();
}

TEST_P(SlotGenerationTest, QuickGenerationCallsTheProcedureAndShowsItsReply) {
    procedures::Params seen;
    // The body registered here keeps the parameters it was given and returns one fixed row, so the
    // test can check both what is passed in and how the reply is shown, without making slots.
    procedures::registerProcedure({procedures::names::CreateTimeing2341,
                                   {"@fday", "@tday", "@StartTime", "@EndTime", "@amount", "@c_week", "@cp_expert",
                                    "@cc", "@cs", "@time_count"},
                                   {},
                                   {"s_result", "s_message", "s_param"},
                                   [&](Database&, const AppState&, const procedures::Params& in) {
                                       seen = in;
                                       procedures::Result r;
                                       r.columns = {"s_result", "s_message", "s_param"};
                                       r.rows.push_back({{"s_result", "12"}, {"s_message", "ok"}, {"s_param", "p"}});
                                       return r;
                                   }});
    gen::QuickRequest q;
    // The blank in front has to be trimmed before the date is passed on, as the check of @fday
    // shows.
    q.fromDate = " 1405/01/02";
    q.toDate = "1405/01/02";
    q.fromTime = "08:00";
    q.toTime = "11:00";
    q.amount = 15;
    q.count = 2;
    q.code_week = 1;
    q.code_pezeshk = 7;
    q.code_bakhsh = 3;
    // The reply row becomes name=value pairs in column order, with \n\r between them and nothing
    // after the last.
    EXPECT_EQ(gen::Create_Time_Sp(db, state, q), "s_result=12\n\rs_message=ok\n\rs_param=p");
    EXPECT_EQ(seen.text("@fday"), "1405/01/02");
    EXPECT_EQ(seen.text("@amount"), "15");
    EXPECT_EQ(seen.text("@cp_expert"), "7");
    EXPECT_EQ(seen.text("@cc"), "3");
    // The request has nothing set for @cs; it arrives as 0.
    EXPECT_EQ(seen.text("@cs"), "0");
    EXPECT_EQ(seen.text("@time_count"), "2");
    // The registered body holds a reference to seen, so it must be gone before this test returns.
    procedures::clearRegistry();
}

}  // namespace
