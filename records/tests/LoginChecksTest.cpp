// The figures the main window checks after login, read from the visit lines and patients and
// answered through the core's hooks.
#include "core/app/PostLogin.h"
#include "core/calendar/CalendarYear.h"
#include "core/module/NamedHooks.h"
#include "core/testing/TestDatabase.h"
#include "records/checks/LoginChecks.h"

using namespace clinic;

namespace {

class LoginChecksTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        records::checks::registerLoginChecks();
    }
    void TearDown() override {
        modules::clearHooks();
        DbTest::TearDown();
    }
    void line(qint64 code, const char* tarikh, int bes) {
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, r_bes) VALUES (?, ?, ?)", {code, tarikh, bes});
    }
};
CLINIC_ON_ENGINES(LoginChecksTest);

// Only lines that paid money back count, on the days of the period, both ends included.
TEST_P(LoginChecksTest, NegativePaymentsOfAPeriod) {
    line(1, "1405/01/08", -5);
    line(2, "1405/01/09", -5);
    line(3, "1405/02/10", -5);
    line(4, "1405/02/11", -5);
    line(5, "1405/02/01", 5);    // a payment
    line(6, "1405/02/02", 0);
    struct Case { const char* from; const char* to; int count; };
    for (const Case& c : {Case{"1405/01/09", "1405/02/10", 2}, Case{"1405/01/08", "1405/02/11", 4},
                          Case{"1405/02/01", "1405/02/02", 0}, Case{"1405/02/11", "1405/02/11", 1},
                          Case{"1405/03/01", "1405/03/31", 0}}) {
        EXPECT_EQ(records::checks::negativePayments(db, c.from, c.to), c.count) << c.from << ".." << c.to;
        EXPECT_EQ(Tedad_Negetive_Payment(state, c.from, c.to), c.count) << "through the hook, " << c.from;
    }
}

// After login the counter covers the month before the working date: 32 calendar rows before
// 1405/02/10 is 1405/01/09, which counts, and the day before does not.
TEST_P(LoginChecksTest, TheLoginCounterTakesTheMonthBeforeTheWorkingDate) {
    ASSERT_TRUE(calendar::generateYear(db, "1405", 1).ok);
    state.Program_Login = true;
    state.Program_admin = true;   // rows dated after the working date are allowed
    state.Program_Tarikh = state.Program_Tarikh_Shift = "1405/02/10";
    qint64 code = 0;
    for (const char* day : {"1405/01/08", "1405/01/09", "1405/02/10", "1405/02/11"}) line(++code, day, -5);
    line(++code, "1405/02/01", 5);
    QPair<int, int> counters{-1, -1};
    PostLoginHooks hooks;
    hooks.showCounters = [&](int d, int n) { counters = {d, n}; };
    ASSERT_TRUE(PostLogin(db, state, Prompts{}, hooks).run());
    EXPECT_EQ(state.Tedad_Negetive_Payment, 2);
    EXPECT_EQ(counters.second, 2);
}

// The latest date of a visit line or a patient's file, whichever is later.
TEST_P(LoginChecksTest, LatestDateOfVisitLinesAndPatients) {
    EXPECT_EQ(records::checks::latestDate(db), "");
    EXPECT_EQ(latestDataDate(state), "");
    line(1, "1404/12/29", 0);
    line(2, "1404/01/01", 0);
    EXPECT_EQ(records::checks::latestDate(db), "1404/12/29");
    db.exec("INSERT INTO bimaran (code_bimar, tarikh) VALUES (7, '1405/01/02')");
    EXPECT_EQ(records::checks::latestDate(db), "1405/01/02");
    EXPECT_EQ(latestDataDate(state), "1405/01/02");
    line(3, "1405/01/03", 0);
    EXPECT_EQ(latestDataDate(state), "1405/01/03");
}

}  // namespace
