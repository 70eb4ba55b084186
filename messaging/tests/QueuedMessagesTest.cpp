// Messages the desks queue for later leave on the scheduler's turn, through the provider: a
// payment reported to the manager (reception) and a cancelled appointment (the book).
#include "core/scheduler/Scheduler.h"
#include "messaging/SmsQueue.h"
#include "messaging/generators/ManagerGenerators.h"
#include "messaging/tests/SmsSendTestFixture.h"

using namespace clinic;
using namespace clinic::test;

namespace {

class QueuedMessagesTest : public SmsSendTest {};
CLINIC_ON_ENGINES(QueuedMessagesTest);

// Both messages are only put in the queue here, one by the payment report and one by the
// cancellation. The scheduler's ticks then have to find and send them.
TEST_P(QueuedMessagesTest, APaymentAndACancellationQueuedByTheDesksLeaveOnTheSchedulersTurn) {
    state.Program_Auto_SMS = true;
    state.Computer_Name = "PC1";
    state.Program_Name_User = QStringLiteral("منشی");
    setSetting(db, "setting", "SMS_Auto_Send_Payment", 1);
    setSetting(db, "setting", "SMS_Number_Manager", "09120000001");
    setSetting(db, "settinga", "sms_cancel_vaght_be_bimar", 1);
    // Both ticks below, at 10:00, lie inside these hours.
    setSetting(db, "setting", "SMS_Vaght_Emroz_Time_From", "08:00");
    setSetting(db, "setting", "SMS_Vaght_Emroz_Time_To", "20:00");
    ASSERT_EQ(messaging::Add_List_Auto_SMS_Payment(db, state, "450000", "1", "5", "3", Clock::now()), 1);
    ASSERT_TRUE(messaging::IF_No_Record_In_Auto_SMS_Add_Record(db, state, "5", "21", "3", state.Program_Tarikh, {}, {},
                                                               "09121234567", "your appointment was cancelled"));

    scheduler::Scheduler s(state, scheduler::SchedulerUi{});
    s.start();
    // The two ticks fall 55 seconds apart in the same minute. The clock is set before each tick,
    // and 31 July 2024 is 1403/05/10. Two sends in total mean that no message went out on both
    // ticks.
    for (const char* hms : {"10:00:00", "10:00:55"}) {
        Clock::setNow(QDateTime(QDate(2024, 7, 31), QTime::fromString(hms, "HH:mm:ss")));
        s.tick();
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM auto_sms WHERE SendAnswer > 0").toInt(), 2);
    QStringList numbers;
    // Joins the "to" and "mobile" fields, so the number shows whichever of them a request used.
    // The list serves only the failure text.
    for (const auto& r : standin.sends()) numbers << r.fields.value("to") + r.fields.value("mobile");
    EXPECT_EQ(standin.sends().size(), 2) << numbers.join(',').toStdString();
}

}  // namespace
