// Two workstations holding one reminder, and a queue list showing a message that a sender
// takes meanwhile.
#include "core/testing/TestDatabase.h"
#include "core/testing/TwoDesks.h"
#include "messaging/SmsSendRows.h"
#include "messaging/queue_list/QueueList.h"
#include "messaging/reminders/ReminderStore.h"

#include <memory>

using namespace clinic;
using namespace clinic::messaging;

namespace {

class MessagingTwoDesksTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        state.Program_admin = true;
    }
};
CLINIC_ON_ENGINES(MessagingTwoDesksTest);

TEST_P(MessagingTwoDesksTest, TheSecondChangeOverAChangedReminderIsRefused) {
    auto second = openSecond();
    const test::DeskCase reminder{
        "reminder",
        [this](Database& d) {
            d.exec("DELETE FROM reminder");
            messaging::reminders::save(d, state, messaging::reminders::fresh("1403/05/10"));
        },
        [this](Database& d) {
            const qint64 id = d.scalar("SELECT max(id) FROM reminder").toLongLong();
            auto r = std::make_shared<messaging::reminders::Reminder>(messaging::reminders::load(d, id));
            return test::DeskCopy{[this, &d, r](const QString& v) {
                                      r->sharh = v;
                                      messaging::reminders::save(d, state, *r);
                                  },
                                  [this, &d, r] { EXPECT_TRUE(messaging::reminders::remove(d, state, r->id, r->row_version)); }};
        },
        [](Database& d) { return test::storedOrGone(d, "SELECT sharh FROM reminder"); }};
    test::expectSecondChangeRefused(db, *second, reminder);
}

TEST_P(MessagingTwoDesksTest, AReminderMarkedDoneElsewhereIsNeitherEditedNorDeleted) {
    auto second = openSecond();
    const qint64 id = messaging::reminders::save(db, state, messaging::reminders::fresh("1403/05/10"));
    messaging::reminders::Reminder mine = messaging::reminders::load(db, id);
    EXPECT_TRUE(messaging::reminders::markDone(*second, id));
    mine.sharh = "called";
    EXPECT_THROW(messaging::reminders::save(db, state, mine), StaleRowError);
    EXPECT_THROW(messaging::reminders::remove(db, state, id, mine.row_version), StaleRowError);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM reminder WHERE done <> 0 AND COALESCE(sharh, '') = ''").toInt(), 1);
}

TEST_P(MessagingTwoDesksTest, AQueuedMessageASenderTookMeanwhileIsNotDeleted) {
    auto second = openSecond();
    const auto queued = [&] {
        return db.insertReturningId("INSERT INTO auto_sms (SMS_Mobile, SMS_MSG, tarikh, saat, code_babat, SendAnswer) "
                                    "VALUES ('09121234567', 'salam', '1403/05/10', '10:00', 12, 0)", {}, "id");
    };
    const auto listedVersion = [&](qint64 id) {
        return db.scalar("SELECT row_version FROM auto_sms WHERE id = ?", {id}).toLongLong();
    };
    // What the sender does to the row on the other workstation.
    struct Step {
        const char* name;
        std::function<void(Database&, qint64)> run;
    };
    const Step steps[] = {
        {"claimed", [&](Database& d, qint64 id) { EXPECT_TRUE(messaging::sms::claimRow(d, state, id)); }},
        {"answered", [&](Database& d, qint64 id) { messaging::sms::recordResult(d, state, id, {messaging::sms::SendResult::Outcome::Answered, 77}); }},
        {"deleted", [&](Database& d, qint64 id) { messaging::queuelist::deleteQueueRow(d, id, listedVersion(id)); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const qint64 id = queued();
        const qint64 listed = listedVersion(id);
        s.run(*second, id);
        EXPECT_THROW(messaging::queuelist::deleteQueueRow(db, id, listed), StaleRowError);
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM auto_sms").toInt(), 2);   // claimed and answered stay
    // Listed afresh, the message goes.
    const qint64 id = queued();
    messaging::queuelist::deleteQueueRow(db, id, listedVersion(id));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM auto_sms WHERE id = ?", {id}).toInt(), 0);
}

}  // namespace
