/*
 * Runs the reminders and the messages between users against a real database. The reminder tests
 * write rows directly and follow them through the due count, saving, marking done, removing and
 * searching; the message test follows lines from sending through the unseen count to reading and
 * hiding. Who is acting comes from state.Program_Code_User, and what that user may see or change
 * from the rights and the administrator flag in the same state. The parts the scheduler calls by
 * name need state.db set and registerCallers() run before callHook.
 */
#include "core/db/Schema.h"
#include "core/errors/InputError.h"
#include "core/module/NamedHooks.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"
#include "messaging/caller_id_ui/RegisterCallers.h"
#include "messaging/reminders/ReminderStore.h"
#include "messaging/user_messages/UserMessages.h"

using namespace clinic;
using namespace clinic::messaging;

namespace {

class RemindersTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Tarikh = "1403/05/10";
        state.Program_Code_User = 3;
        schema::ensureColumns(db, "bimaran", {"name VARCHAR(50)", "famil VARCHAR(50)"});
    }
    // user is stored as the one who entered the reminder, which the restricted right is compared
    // with. The highest id is the new row's, as nothing else inserts between the two statements.
    qint64 add(const QString& tarikh, const QString& saat, qint64 user, bool done = false, const QString& sharh = {}) {
        db.exec("INSERT INTO reminder (tarikh, saat, meghdar, sharh, code_user_insert, done) VALUES (?,?,10,?,?,?)",
                {tarikh, saat, sharh, user, done ? 1 : 0});
        return db.scalar("SELECT max(id) FROM reminder").toLongLong();
    }
};
CLINIC_ON_ENGINES(RemindersTest);

// At 10:30 the rows of 09:00 and 10:30 count, so the time is inclusive, and at 10:29 only the
// first does. At 23:59 the count is 3: the done row and yesterday's open one stay out. A
// restriction of 0 means all users, while 3 or 4 leaves only that user's own reminders.
TEST_P(RemindersTest, DueCountByTimeDoneDateAndRestrictedUser) {
    add("1403/05/10", "10:30", 3);
    add("1403/05/10", "09:00", 4);
    add("1403/05/10", "08:00", 3, true);
    add("1403/05/09", "08:00", 3);
    add("1403/05/10", "11:00", 3);
    const struct { const char* now; qint64 restricted; int due; } cases[] = {
        {"10:29", 0, 1}, {"10:30", 0, 2}, {"23:59", 0, 3}, {"10:30", 3, 1}, {"10:30", 4, 1}, {"08:59", 4, 0},
    };
    for (const auto& c : cases) {
        state.rights["restricted_code_user"] = c.restricted;
        EXPECT_EQ(messaging::reminders::dueCount(db, state, c.now), c.due) << c.now << " " << c.restricted;
    }
    // The scheduler asks by name at the program clock's time.
    state.db = &db;
    // The last case left the restriction at user 4, which would bring the hook's count down from 2
    // to 1.
    state.rights.clear();
    registerCallers();
    // At 10:45 the reminders of 09:00 and 10:30 are due and the one of 11:00 is not.
    Clock::setNow(QDateTime(QDate(2024, 7, 31), QTime(10, 45)));
    EXPECT_EQ(modules::callHook("Is_Reminder_Not_Done", state).toInt(), 2);
    // The set time belongs to the whole process, so it is given back for later tests. A failed
    // EXPECT does not end the test, so this line is still reached.
    Clock::reset();
}

TEST_P(RemindersTest, SaveRefusesLettersAndKeepsTheStamp) {
    messaging::reminders::Reminder r = messaging::reminders::fresh("1403/05/10");
    // A number written as a word is refused, while the Persian digits used next are read as 12.
    r.meghdar = "ده";
    EXPECT_THROW(messaging::reminders::save(db, state, r), InputError);
    r.meghdar = "۱۲";
    r.codePerson = "x1";
    EXPECT_THROW(messaging::reminders::save(db, state, r), InputError);
    // Both refusals came before anything was written.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM reminder").toInt(), 0);
    r.codePerson = "";
    r.sharh = "call back";
    const qint64 id = messaging::reminders::save(db, state, r);
    const Row row = db.first("SELECT * FROM reminder WHERE id = ?", {id});
    EXPECT_EQ(row.integer("meghdar"), 12);
    EXPECT_EQ(row.integer("code_user_insert"), 3);
    EXPECT_EQ(row.text("next_call"), "1403/05/10");
    // An empty person code is stored as NULL and not as 0, which would look like a code.
    EXPECT_TRUE(row.value("Code_Person").isNull());
    // An edit of a row deleted meanwhile is refused, not written as a new one.
    r.id = id;
    db.exec("DELETE FROM reminder");
    EXPECT_THROW(messaging::reminders::save(db, state, r), StaleRowError);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM reminder").toInt(), 0);
}

TEST_P(RemindersTest, DoneRemindersStayForNonAdministrators) {
    const qint64 done = add("1403/05/10", "10:00", 3, true);
    const qint64 open = add("1403/05/10", "10:00", 3);
    // Reads the version anew for each call, so a refused remove is due to the missing right and
    // not to an outdated version.
    const auto version = [&](qint64 id) { return db.scalar("SELECT row_version FROM reminder WHERE id = ?", {id}).toLongLong(); };
    EXPECT_FALSE(messaging::reminders::remove(db, state, done, version(done)));
    EXPECT_FALSE(messaging::reminders::mayChange(state, true));
    EXPECT_FALSE(messaging::reminders::markDone(db, done));   // nothing to do, nothing written
    EXPECT_TRUE(messaging::reminders::markDone(db, open));
    // The same reminder is locked as soon as it is done: markDone just succeeded, and from then on
    // only an administrator can remove it.
    EXPECT_FALSE(messaging::reminders::remove(db, state, open, version(open)));
    state.Program_admin = true;
    EXPECT_TRUE(messaging::reminders::remove(db, state, done, version(done)));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM reminder").toInt(), 1);
}

TEST_P(RemindersTest, SearchFilters) {
    add("1403/05/01", "10:00", 3, false, "call 50% off");
    add("1403/05/02", "10:00", 3, true, "visit");
    add("1403/05/03", "10:00", 4, false, "call");
    db.exec("UPDATE reminder SET Code_Person = 77 WHERE sharh = 'visit'");
    messaging::reminders::Search s;
    s.sharh = "50%";
    EXPECT_EQ(messaging::reminders::search(db, state, s).size(), 1u);
    s = {};
    s.from = "1403/05/01";
    s.to = "1403/05/02";
    EXPECT_EQ(messaging::reminders::search(db, state, s).size(), 2u);
    // Adds to the date range already set: of the two rows in it, "visit" is done, which leaves
    // one.
    s.notDone = true;
    EXPECT_EQ(messaging::reminders::search(db, state, s).size(), 1u);
    s = {};
    s.codePerson = "77";
    EXPECT_EQ(messaging::reminders::search(db, state, s).size(), 1u);
    s.codePerson = "abc";   // not a number: ignored
    EXPECT_EQ(messaging::reminders::search(db, state, s).size(), 3u);
    // The restriction applies on top of whatever is searched for. User 4 has one row of the three,
    // and the day view of 05/01 is empty because its only row is user 3's.
    state.rights["restricted_code_user"] = 4;
    EXPECT_EQ(messaging::reminders::search(db, state, s).size(), 1u);
    EXPECT_EQ(messaging::reminders::ofDay(db, state, "1403/05/01").size(), 0u);
}

class UserMessagesTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Tarikh = "1403/05/10";
        // ab_message is the messaging right: ali and sara have it, reza does not.
        for (auto [code, name, right] : {std::tuple{1, "ali", 1}, std::tuple{2, "sara", 1}, std::tuple{3, "reza", 0}})
            db.exec("INSERT INTO users (code_user, name_user, ab_message) VALUES (?,?,?)", {code, name, right});
    }
    void as(qint64 user) { state.Program_Code_User = user; }
};
CLINIC_ON_ENGINES(UserMessagesTest);

TEST_P(UserMessagesTest, TwoUsersExchangeMessages) {
    as(1);
    const Rows list = messaging::usermessages::recipients(db, state);
    ASSERT_EQ(list.size(), 1u);   // not himself, not a user without the right
    EXPECT_EQ(list.front().text("name_user"), "sara");
    // A text of blanks only is not sent, and other texts are trimmed, so the conversation later
    // shows "salam".
    EXPECT_FALSE(messaging::usermessages::send(db, state, 2, "   "));
    EXPECT_TRUE(messaging::usermessages::send(db, state, 2, "  salam "));
    EXPECT_TRUE(messaging::usermessages::send(db, state, 2, "are you there"));
    as(3);
    // Sending does not test the right; the unseen count does. The line is stored now and counts
    // once reza is given the right, which takes the count from 2 to 3.
    EXPECT_TRUE(messaging::usermessages::send(db, state, 2, "from reza"));
    // reza has no messaging right: his line is in no list, so it raises nothing.
    EXPECT_EQ(messaging::usermessages::unseen(db, 2).count, 2);
    db.exec("UPDATE users SET ab_message = 1 WHERE code_user = 3");

    messaging::usermessages::Unseen u = messaging::usermessages::unseen(db, 2);
    EXPECT_EQ(u.count, 3);
    EXPECT_EQ(u.firstSender, 1);
    // Reading ali's conversation marks only what ali sent.
    const Rows talk = messaging::usermessages::conversation(db, 2, 1);
    ASSERT_EQ(talk.size(), 2u);
    EXPECT_EQ(talk.front().text("message"), "salam");
    u = messaging::usermessages::unseen(db, 2);
    EXPECT_EQ(u.count, 1);
    EXPECT_EQ(u.firstSender, 3);
    // Called for its effect: opening a conversation marks the other side's lines as seen for the
    // first user given.
    messaging::usermessages::conversation(db, 2, 3);
    EXPECT_EQ(messaging::usermessages::unseen(db, 2).count, 0);
    EXPECT_EQ(messaging::usermessages::unseen(db, 2).firstSender, 0);

    // A line deleted by the receiver disappears for the sender too; the whole conversation likewise.
    messaging::usermessages::hideLine(db, talk.front().integer("id"));
    EXPECT_EQ(messaging::usermessages::conversation(db, 1, 2).size(), 1u);
    // Returns 1, not 2, because the line hidden just before is not counted again.
    EXPECT_EQ(messaging::usermessages::hideConversation(db, 2, 1), 1);
    EXPECT_TRUE(messaging::usermessages::conversation(db, 1, 2).empty());
    // Hiding keeps the rows, so all three messages are still in the table.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM message").toInt(), 3);

    // The scheduler's count hands the first sender over.
    state.db = &db;
    registerCallers();
    as(2);
    // Everything has been read by now, so reza's line is set back to unseen to give the hook
    // something to count.
    db.exec("UPDATE message SET seen = 0 WHERE code_user_sender = 3");
    // The hook returns only the count; the sender's code is left in state.messaging.
    EXPECT_EQ(modules::callHook("Tedad_Message_Jadid", state, {99}).toInt(), 1);
    EXPECT_EQ(state.messaging.Code_User_Message_Jadid, 3);
}

}  // namespace
