// The scheduler on a set clock reaching the reminders and the user messages by name.
#include "core/scheduler/Scheduler.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"
#include "messaging/caller_id_ui/RegisterCallers.h"

using namespace clinic;
using namespace clinic::messaging;
using namespace clinic::scheduler;

namespace {

// Runs a real Scheduler whose callbacks are replaced by two recorders, the tints of the reminder
// alarm and the window calls as text. A test writes rows, moves the clock with at() and reads the
// recorders.
class CallersSchedulerTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        state.Program_Tarikh = "1403/05/10";
        state.Program_Code_User = 2;
        state.rights["ab_message"] = 1;
        // The names are registered before the scheduler starts, since that is how its ticks reach
        // the reminder and message code.
        registerCallers();
        SchedulerUi ui;
        ui.indicator = [this](Indicator i, IndicatorLook l) {
            if (i == Indicator::ReminderAlarm) alarm << l.tint;
        };
        ui.openMessages = [this] { events << "open"; };
        ui.raiseMessages = [this](qint64 from) { events << "raise " + QString::number(from); };
        scheduler = std::make_unique<Scheduler>(state, ui);
        scheduler->start();
    }
    void TearDown() override {
        // The scheduler goes before the base class takes the database down, and the set clock is
        // put back so that it does not reach later tests.
        scheduler.reset();
        Clock::reset();
        DbTest::TearDown();
    }
    // The day is fixed to 2024-07-31, which is 1403/05/10, so only the time varies; each call
    // makes exactly one tick.
    void at(const QString& hms) {
        Clock::setNow(QDateTime(QDate(2024, 7, 31), QTime::fromString(hms, "HH:mm:ss")));
        scheduler->tick();
    }
    std::unique_ptr<Scheduler> scheduler;
    QList<Tint> alarm;
    QStringList events;
};
CLINIC_ON_ENGINES(CallersSchedulerTest);

TEST_P(CallersSchedulerTest, DueReminderRaisesTheAlarmUntilDone) {
    db.exec("UPDATE setting SET Alarm_Reminder = 1");
    db.exec("INSERT INTO reminder (tarikh, saat, meghdar, done, code_user_insert) VALUES ('1403/05/10', '10:30', 10, 0, 2)");
    at("10:20:10");
    // The whole list is compared, so the first tick must set the tint exactly once.
    EXPECT_EQ(alarm, QList<Tint>{Tint::Black});
    at("10:30:10");
    EXPECT_EQ(alarm.last(), Tint::Red);
    db.exec("UPDATE reminder SET done = 1");
    at("10:40:10");
    EXPECT_EQ(alarm.last(), Tint::Black);
}

TEST_P(CallersSchedulerTest, UnseenMessageOpensTheWindowAtItsSender) {
    db.exec("UPDATE settinga SET message_for_users = 1");
    db.exec("INSERT INTO users (code_user, name_user, ab_message) VALUES (2, 'sara', 1), (5, 'ali', 1)");
    at("10:00:01");
    EXPECT_TRUE(events.isEmpty());
    db.exec("INSERT INTO message (code_user_sender, code_user_reciver, tarikh, datetime, message, del, seen) "
            "VALUES (5, 2, '1403/05/10', ?, 'salam', 0, 0)", {QDateTime::currentDateTime()});
    at("10:00:02");
    // With the window marked open the same unseen message raises it at sender 5 instead of opening
    // it again.
    state.setOpen("Open_F_message", true);
    at("10:00:03");
    EXPECT_EQ(events, (QStringList{"open", "raise 5"}));
}

}  // namespace
