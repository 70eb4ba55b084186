/*
 * Checks how a caller's number finds a patient, how calls move from a workstation's desktop file
 * into callerID, and how they are thanked, listed and searched. patient() stores search keys
 * beside the phones, because matching depends on them, and sideFile() opens the desktop file that
 * the feed tests fill. A poll of the feed copies new calls, marks them as transferred and queues
 * thanks through a hook looked up by name. The tests then compare the poll's counts with the rows
 * in both databases.
 */
#include "core/desktop_db/DesktopDb.h"
#include "core/testing/TestDatabase.h"
#include "core/db/Schema.h"
#include "messaging/caller_id/CallerFeed.h"
#include "messaging/caller_id/CallerLists.h"
#include "messaging/caller_id/CallerMatch.h"
#include "core/module/NamedHooks.h"
#include "core/text/Digits.h"
#include "messaging/caller_id/PhoneKeys.h"

#include <QDir>

using namespace clinic;
using namespace clinic::messaging;

namespace {

// The thanks are queued by the patient messages' routine, reached by its name. Where it is
// not part of the program the feed is tested against a stand-in that queues as it does: a
// patient once a day at his mobile, an unknown mobile line once a day at its number.
void thanksStandIn() {
    // A hook already registered is left in place, be it the real one or the one set by an earlier
    // test's SetUp.
    if (modules::hasHook("Add_List_Auto_SMS_CallerID")) return;
    modules::setHook("Add_List_Auto_SMS_CallerID", [](AppState& st, const QVariantList& a) -> QVariant {
        // The database is taken from the state passed with each call, not captured, because the
        // hook outlives the test that registered it.
        Database& db = *st.db;
        const qint64 code = a[0].toLongLong();
        const QString digits = digitsOnly(a[2].toString());
        // An unknown caller needs at least eleven digits, the last ten starting with 9.
        // "09350001122" passes; "02188776655" gives "2188776655" and is turned away as a landline.
        if (code == 0 && (digits.size() <= 10 || !digits.right(10).startsWith('9'))) return 0;
        // A known patient is written to at the stored mobile, whichever line the call came from.
        // Otherwise the last ten digits get a leading zero, so "+989350001122" becomes
        // "09350001122".
        const QString mobile = code ? db.scalar("SELECT Mobil FROM bimaran WHERE code_bimar = ?", {code}).toString()
                                    : "0" + digits.right(10);
        // Patient, mobile and day together decide what counts as a repeat; a second call on the
        // same day returns 0 and adds no row.
        if (db.scalar("SELECT count(*) FROM auto_sms WHERE code_babat = 25 AND tarikh = ? AND code_bimar = ? AND SMS_Mobile = ?",
                      {st.Program_Tarikh, code, mobile}).toInt() > 0)
            return 0;
        db.exec("INSERT INTO auto_sms (SMS_Mobile, SMS_MSG, tarikh, saat, code_babat, code_bimar, code_shift) "
                "VALUES (?,?,?,'00:01',25,?,0)", {mobile, a[1].toString(), st.Program_Tarikh, code});
        return 1;
    });
}

class CallerIdTest : public test::DbTest {
protected:
    // state.db must be set before any poll, since the thanks hook reads it. The name columns and
    // the visits table are added because patient() writes to them.
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Tarikh = "1403/05/10";
        state.Program_Path = home->path() + "/";
        state.Computer_Name = "desk1";
        state.db = &db;
        thanksStandIn();
        schema::ensureColumns(db, "bimaran", {"name VARCHAR(50)", "famil VARCHAR(50)"});
        schema::ensureTable(db, "morajeat", {"code_morajeh INTEGER", "code_bimar INTEGER", "tarikh VARCHAR(10)"});
    }
    // Writes the three keys with the phones; a row without keys is not found by matchCaller(). A
    // visit is added only when a date is given, and ten times the patient's code keeps the visit
    // numbers apart.
    void patient(qint64 code, const QString& tel, const QString& tel2, const QString& mobil, const QString& lastVisit = {}) {
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, tel, Tel2, Mobil, tel_key, tel2_key, mobil_key) "
                "VALUES (?,?,?,?,?,?,?,?,?)",
                {code, "n" + QString::number(code), "f", tel, tel2, mobil, messaging::callerid::phoneKey(tel), messaging::callerid::phoneKey(tel2),
                 messaging::callerid::phoneKey(mobil)});
        if (!lastVisit.isEmpty()) db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh) VALUES (?,?,?)", {code * 10, code, lastVisit});
    }
    // The workstation's desktop file with its numberlist.
    std::unique_ptr<Database> sideFile() {
        auto side = desktop_db::open(state, desktop_db::Mode::Write);
        side->exec("CREATE TABLE IF NOT EXISTS numberlist (id INTEGER PRIMARY KEY, number TEXT, line INTEGER, transfer INTEGER DEFAULT 0)");
        return side;
    }
    void thanksText(const QString& t) { db.exec("UPDATE settinga SET sms_tashakor_az_tamas_shoma = ?", {t}); }
    qint64 count(const QString& sql, const QVariantList& v = {}) { return db.scalar(sql, v).toLongLong(); }
};
CLINIC_ON_ENGINES(CallerIdTest);

// A caller matches when the number ends a stored phone, or differs from it only in country code,
// spacing or Persian digits. "0912123456" begins patient 1's mobile but does not end it, so it
// finds nobody, and 0 stands for no match.
TEST_P(CallerIdTest, CallerMatchesByTheEndOfAPhone) {
    patient(1, "", "", "09121234567");
    patient(2, "22334455", "", "");                 // a landline kept without its area code
    patient(3, "", "021-6677 8899", "");
    patient(4, "", "", "091212345670");             // one digit more: does not end with the caller
    patient(5, "", "", "۰۹۳۵۱۱۱۲۲۳۳");              // typed in Persian digits
    const struct { const char* caller; qint64 code; } cases[] = {
        {"09121234567", 1},
        {"+98 912 123 4567", 1},
        {"۰۹۱۲۱۲۳۴۵۶۷", 1},
        {"02122334455", 2},
        {"66778899", 3},          // a local call: seven digits or more end the phone
        {"09351112233", 5},
        {"0912123456", 0},
        {"4455", 0},              // fewer than seven digits match nobody
        {"Dialed:", 0},
        {"", 0},
    };
    // The numbers are UTF-8 because some hold Persian digits, so they are converted explicitly.
    for (const auto& c : cases) EXPECT_EQ(messaging::callerid::matchCaller(db, QString::fromUtf8(c.caller)), c.code) << c.caller;
}

// All three share the number. Patient 11 wins with the visit of 1403/04/01 over the one of
// 1402/01/01; patient 12, who has no visit, comes after both even though the number is kept there
// as a landline.
TEST_P(CallerIdTest, SeveralPatientsOfOneNumberGiveTheLatestVisit) {
    patient(10, "", "", "09127770000", "1402/01/01");
    patient(11, "", "", "09127770000", "1403/04/01");
    patient(12, "09127770000", "", "", "");
    EXPECT_EQ(messaging::callerid::matchCaller(db, "09127770000"), 11);
}

TEST_P(CallerIdTest, RebuildFillsKeysOfRowsWrittenWithoutThem) {
    // Rows as another program might write them: phones without keys, and one phone empty in each.
    // The first match must fail, which shows that the later ones succeed through the rebuild.
    db.exec("INSERT INTO bimaran (code_bimar, tel, Mobil) VALUES (7, '0311-2223344', NULL), (8, NULL, '09129990000')");
    EXPECT_EQ(messaging::callerid::matchCaller(db, "03112223344"), 0);
    EXPECT_EQ(messaging::callerid::rebuildPatientPhoneKeys(db), 2);
    EXPECT_EQ(messaging::callerid::matchCaller(db, "03112223344"), 7);
    EXPECT_EQ(messaging::callerid::matchCaller(db, "9129990000"), 8);
}

TEST_P(CallerIdTest, FeedRowsAreCopiedOnceAndThankedOncePerCaller) {
    patient(1, "", "", "09121234567");
    thanksText(QStringLiteral(" ممنون از تماس شما "));
    auto side = sideFile();
    // Six calls: a known patient twice (1 and 3), a number too short to copy (2), an unknown
    // mobile (4), a landline (5) and a dialled record (6).
    side->exec("INSERT INTO numberlist (id, number, line, transfer) VALUES (1, '09121234567', 2, 0), (2, '12', 1, 0), "
               "(3, '09121234567', 1, 0), (4, '09350001122', 1, 0), (5, '02188776655', 1, 0), (6, 'Dialed: 44', 1, 0)");
    auto feed = messaging::callerid::desktopFeed(desktop_db::open(state, desktop_db::Mode::Read), state.Computer_Name);
    const messaging::callerid::Poll p = feed->poll(db, state);
    // Every row but number 2 is copied. Thanks go out for calls 1 and 4 only, as call 3 repeats
    // the caller of call 1.
    EXPECT_EQ(p.copied, 5);
    EXPECT_EQ(p.thanked, 2);
    EXPECT_TRUE(p.thanksDue);
    // A number of two characters stays in the feed, untransferred.
    EXPECT_EQ(side->scalar("SELECT transfer FROM numberlist WHERE id = 2").toInt(), 0);
    EXPECT_EQ(side->scalar("SELECT count(*) FROM numberlist WHERE transfer = 1").toInt(), 5);
    // feed_id holds the id of the row in the desktop file, which ties each copy to its source.
    const Row first = db.first("SELECT * FROM callerID WHERE feed_id = 1");
    EXPECT_EQ(first.integer("code_bimar"), 1);
    EXPECT_EQ(first.integer("code_Line"), 2);
    EXPECT_EQ(first.text("tarikh"), "1403/05/10");
    // Thanks: the known patient once on the day, an unknown mobile at its number, a landline never.
    EXPECT_EQ(count("SELECT count(*) FROM auto_sms WHERE code_babat = 25 AND code_bimar = 1 AND SMS_Mobile = '09121234567'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM auto_sms WHERE code_babat = 25 AND code_bimar = 0 AND SMS_Mobile = '09350001122'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM auto_sms"), 2);
    // The setting was saved with blanks around it; the queued text must come without them.
    EXPECT_EQ(db.first("SELECT SMS_MSG, saat, code_shift FROM auto_sms WHERE code_bimar = 1").text("SMS_MSG"),
              QStringLiteral("ممنون از تماس شما"));

    // A row copied but not marked (the program stopped in between) is marked now, not copied again.
    side->exec("UPDATE numberlist SET transfer = 0 WHERE id = 4");
    EXPECT_EQ(feed->poll(db, state).copied, 0);
    EXPECT_EQ(side->scalar("SELECT transfer FROM numberlist WHERE id = 4").toInt(), 1);
    EXPECT_EQ(count("SELECT count(*) FROM callerID"), 5);
    EXPECT_EQ(count("SELECT count(*) FROM auto_sms"), 2);
    // The patient calls again: nothing new is queued, but the sender still runs, so a thanks
    // queued earlier and not yet sent goes now.
    side->exec("INSERT INTO numberlist (id, number, line, transfer) VALUES (7, '09121234567', 1, 0)");
    const messaging::callerid::Poll again = feed->poll(db, state);
    EXPECT_EQ(again.thanked, 0);
    EXPECT_TRUE(again.thanksDue);
    // Marks everything, the short number included, so the next poll finds no call to copy.
    side->exec("UPDATE numberlist SET transfer = 1");
    EXPECT_FALSE(feed->poll(db, state).thanksDue) << "no call copied: nothing to send";
    // Removes the repeated call so that the list below covers only the five rows of the first
    // poll.
    db.exec("DELETE FROM callerID WHERE feed_id = 7");

    // The dialled record is kept but not listed among today's calls.
    const Rows today = messaging::callerid::todaysCalls(db, state.Program_Tarikh);
    // Five copied calls less the dialled one leave four. Call 5 is therefore the newest listed,
    // and call 1, with the patient's name, the oldest.
    ASSERT_EQ(today.size(), 4u);
    EXPECT_EQ(today.front().integer("feed_id"), 5);   // newest first
    EXPECT_EQ(today.back().text("name_bimar"), "n1  f");
}

// Goes through three states in order: no desktop file, a file without the numberlist table, and a
// file that has it. The failures must report their own reason and leave mode_callerid at 1, so a
// missing feed does not switch the feature off.
TEST_P(CallerIdTest, MissingFeedLeavesTheSettingAlone) {
    db.exec("UPDATE settinga SET mode_callerid = 1");
    QString message;
    EXPECT_FALSE(messaging::callerid::openDesktopFeed(state, &message));
    EXPECT_TRUE(message.contains(QStringLiteral("عدم وجود  فایل اکسس")));
    auto side = desktop_db::open(state, desktop_db::Mode::Write);
    side->exec("CREATE TABLE other (id INTEGER)");
    // Emptied so that the next check cannot pass on the text of the first failure.
    message.clear();
    EXPECT_FALSE(messaging::callerid::openDesktopFeed(state, &message));
    EXPECT_TRUE(message.contains("not exits numberlist table")) << message.toStdString();
    EXPECT_EQ(messaging::callerid::configuredMode(db), 1);
    side->exec("CREATE TABLE numberlist (id INTEGER PRIMARY KEY, number TEXT, line INTEGER, transfer INTEGER)");
    EXPECT_TRUE(messaging::callerid::openDesktopFeed(state, &message));
}

// The watch remembers what it has seen: a new call is reported by one poll, and the following poll
// is quiet again. newestCalls() still returns that call, because it reads the table and not the
// watch.
TEST_P(CallerIdTest, TriggerWatchShowsNewestOnlyWhenACallArrives) {
    auto watch = messaging::callerid::triggerWatch();
    EXPECT_FALSE(watch->poll(db, state).newest);
    db.exec("INSERT INTO callerID (number, code_bimar, tarikh) VALUES ('0912', 0, '1403/05/10')");
    EXPECT_TRUE(watch->poll(db, state).newest);
    EXPECT_FALSE(watch->poll(db, state).newest);
    EXPECT_EQ(messaging::callerid::newestCalls(db).size(), 1u);
}

TEST_P(CallerIdTest, SearchAndCallLogTakeTypedTextAsText) {
    db.exec("INSERT INTO callerID (number, code_bimar, tarikh) VALUES ('0912%1', 4, '1403/05/01'), ('09121', 4, '1403/05/02'), "
            "('0935', 5, '1403/05/03')");
    messaging::callerid::CallSearch s;
    // As a wildcard the percent sign would also let "09121" match. Taken as text, only "0912%1"
    // contains "2%".
    s.number = "2%";
    EXPECT_EQ(messaging::callerid::searchCalls(db, s).size(), 1u);
    s = {};
    s.from = "1403/05/01";
    s.to = "1403/05/02";
    // A Persian four must be read as 4. Both calls of patient 4 lie within the two dates, and both
    // end days count.
    s.codeBimar = QString::fromUtf8("۴");
    EXPECT_EQ(messaging::callerid::searchCalls(db, s).size(), 2u);
    s.codeBimar = "4 or 1=1";   // not a number: ignored
    // With the code ignored, three calls lie on or after the start date, yet one is expected: an
    // empty end date limits the search to the starting day.
    s.to.clear();
    EXPECT_EQ(messaging::callerid::searchCalls(db, s).size(), 1u);

    EXPECT_EQ(messaging::callerid::callLog(db).message, messaging::callerid::texts::CallLogEmpty);
    // A table name that carries a second statement must give a message and run nothing, so the
    // three calls are still there afterwards.
    db.exec("UPDATE settinga SET table_name_call_log = ?", {"callerID; DELETE FROM callerID"});
    EXPECT_FALSE(messaging::callerid::callLog(db).message.isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM callerID"), 3);
    db.exec("CREATE TABLE Call_Log_Out (id INTEGER, caller VARCHAR(20))");
    db.exec("INSERT INTO Call_Log_Out (id, caller) VALUES (1, 'a'), (2, 'b')");
    // Written in lower case although the table was created as Call_Log_Out; the name must be found
    // all the same. The rows come back with the latest first, so "b" leads.
    db.exec("UPDATE settinga SET table_name_call_log = ?", {"call_log_out"});
    const messaging::callerid::CallLog log = messaging::callerid::callLog(db);
    ASSERT_TRUE(log.message.isEmpty()) << log.message.toStdString();
    ASSERT_EQ(log.rows.size(), 2u);
    EXPECT_EQ(log.rows.front().text("caller"), "b");
}

}  // namespace
