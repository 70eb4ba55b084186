/*
 * Checks what happens when the desk first shows and when it closes, on the engines the fixture is
 * run for. The prompts and the outside steps, such as backup and mail, are replaced by lambdas
 * that count or record their calls. A test adjusts the login, rights or settings, builds a
 * LifeCycle with make(), calls firstShowing() or closing(), and reads the counters. These add up
 * over the calls of one test unless it resets them.
 */
#include "core/app/LifeCycle.h"
#include "core/module/ReceptionHooks.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"

using namespace clinic;

class LifeCycleTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Login = true;
        state.Program_Tarikh = state.Program_Tarikh_Shift = "1405/09/23";
        prompts.message = [this](const QString& t) { messages << t; };
        prompts.yesNo = [this](const QString& t) { questions << t; return answerYes; };
        prompts.task = [this](const QString& t) { tasks << t; };
        steps.chooseShiftAndDate = [this](AppState&) { ++shiftWindows; return true; };
        steps.smsOnline = [this](AppState&) { return online; };
        steps.smsCredit = [this](AppState&) { ++creditReads; return credit; };
        steps.backupDatabase = [this](AppState&) { ++backups; };
        steps.sendManagerMail = [this](AppState&) { ++mails; };
        steps.exportDayToWorkbooks = [this](AppState&) { ++exports; };
    }
    void TearDown() override {
        // The clock and the reception hooks live outside the fixture, so a time or hook set by a
        // test would otherwise carry over into later ones.
        Clock::reset();
        resetReceptionHooks();
        DbTest::TearDown();
    }
    // Built anew for each call, so a step replaced in the middle of a test is in force from the
    // next make().
    LifeCycle make() { return LifeCycle(state, prompts, steps); }
    Prompts prompts;
    LifeCycleSteps steps;
    QStringList messages, questions, tasks;
    bool answerYes = true, online = true;
    qint64 credit = 100000;
    int shiftWindows = 0, creditReads = 0, backups = 0, mails = 0, exports = 0;
};
CLINIC_ON_ENGINES(LifeCycleTest);

TEST_P(LifeCycleTest, NothingRunsWithoutALogin) {
    state.Program_Login = false;
    // Skipping the steps is not a refusal: the result is still true, unlike after a refused shift
    // window.
    EXPECT_TRUE(make().firstShowing());
    EXPECT_EQ(shiftWindows, 0);
}

TEST_P(LifeCycleTest, ShiftWindowUnlessTheCentreWorksWithoutShifts) {
    EXPECT_TRUE(make().firstShowing());
    EXPECT_EQ(shiftWindows, 1);
    setSetting(db, "settingd", "no_select_shift", 1);
    EXPECT_TRUE(make().firstShowing());
    // Still 1 from the first call: with the setting on, the window is not opened again.
    EXPECT_EQ(shiftWindows, 1);
    EXPECT_EQ(state.Program_Tarikh, "1405/09/23");
    steps.chooseShiftAndDate = [](AppState&) { return false; };
    // The setting has to go back to 0, or the window would be skipped and its refusal never seen.
    setSetting(db, "settingd", "no_select_shift", 0);
    EXPECT_FALSE(make().firstShowing());
}

TEST_P(LifeCycleTest, AutomaticMessagingSwitch) {
    // op is the operator setting; msgs and reads are the messages and credit readings expected.
    // The case with no flag has a credit of 50, the same as the exhausted one, yet stays on
    // because the credit is never read.
    struct Case { int op; bool right; bool online; bool anyFlag; qint64 credit; bool autoSms; int msgs; int reads; };
    const Case cases[] = {
        {4, false, false, false, 0, true, 0, 0},       // server procedures send: on without the right
        {0, true, true, true, 50000, false, 0, 0},     // no operator: off
        {1, true, false, true, 50000, false, 2, 0},    // offline: two messages, off
        {1, true, true, false, 50, true, 0, 0},        // no automatic flag: no credit read
        {1, true, true, true, 5000, true, 1, 1},       // low credit: warned, stays on
        {1, true, true, true, 50, false, 1, 1},        // exhausted: warned, off
    };
    for (const Case& c : cases) {
        messages.clear();
        creditReads = 0;
        setSetting(db, "setting", "sms_operator", c.op);
        setSetting(db, "setting", "SMS_Tarikh_Tavalod", c.anyFlag ? 1 : 0);
        state.rights["ab_send_auto_sms"] = c.right ? 1 : 0;
        online = c.online;
        credit = c.credit;
        ASSERT_TRUE(make().firstShowing());
        EXPECT_EQ(state.Program_Auto_SMS, c.autoSms) << "operator " << c.op << " credit " << c.credit;
        EXPECT_EQ(messages.size(), c.msgs) << "operator " << c.op << " credit " << c.credit;
        EXPECT_EQ(creditReads, c.reads) << "operator " << c.op << " credit " << c.credit;
    }
}

TEST_P(LifeCycleTest, BirthdayDiscountRunsOnlyWithAnAmount) {
    QStringList dates;
    receptionHooks().addMablaghTakhfifTavalod = [&](Database&, AppState&, const QString& d) { dates << d; };
    make().firstShowing();
    EXPECT_TRUE(dates.isEmpty());
    // Until now the amount was unset and the hook did not run; now it runs once, with the
    // program's date.
    setSetting(db, "settingb", "mablagh_takhfif_tavalod", "50000");
    make().firstShowing();
    EXPECT_EQ(dates, QStringList{"1405/09/23"});

    // A birthday run that fails is reported; the desk still opens.
    receptionHooks().addMablaghTakhfifTavalod = [](Database&, AppState&, const QString&) {
        throw DbError("birthday run failed");
    };
    EXPECT_TRUE(make().firstShowing());
}

TEST_P(LifeCycleTest, ClosingStepsFollowTheHourAndTheServer) {
    state.rights["ab_backup"] = 1;
    state.Program_Server = ".";
    setSetting(db, "setting", "backup_on_exit", 1);
    setSetting(db, "setting", "time_auto_backup", 22);
    setSetting(db, "settinga", "email_after_backup_time_on_close", 1);

    Clock::setNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    make().closing();
    // The backup does not wait for the hour 22 set above; the mail and the export do.
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(mails + exports, 0);

    Clock::setNow(QDateTime(QDate(2026, 12, 14), QTime(22, 30)));
    make().closing();
    EXPECT_EQ(mails, 1);
    EXPECT_EQ(exports, 1);

    state.Program_Server = "server1";   // the database runs elsewhere: no backup offer
    questions.clear();
    make().closing();
    // Two from the earlier closings on ".", none from this one.
    EXPECT_EQ(backups, 2);
    EXPECT_TRUE(questions.isEmpty());

    setSetting(db, "settingd", "no_checking_on_program_exit", 1);
    tasks.clear();
    make().closing();
    EXPECT_TRUE(tasks.isEmpty());
}
