#include "core/db/Schema.h"
#include "core/testing/TestDatabase.h"
#include "messaging/SmsQueue.h"

#include <atomic>
#include <thread>

using namespace clinic;
using namespace clinic::messaging;

namespace {

class SmsQueueTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Tarikh = "1402/12/29";
        state.Program_Code_User = 7;
        state.Program_Code_Shift = 2;
    }
    qint64 rows(const QString& where = "1=1", const QVariantList& p = {}) {
        return db.scalar("SELECT count(*) FROM auto_sms WHERE " + where, p).toLongLong();
    }
    bool add(const QString& bimar, const QString& babat, const QString& pezeshk, const QString& az, const QString& ta,
             const QString& morafei = "") {
        return IF_No_Record_In_Auto_SMS_Add_Record(db, state, bimar, babat, pezeshk, az, ta, morafei, "09121234567",
                                                   "salam");
    }
};
CLINIC_ON_ENGINES(SmsQueueTest);

TEST_P(SmsQueueTest, ConstructorAppendsOnceAndStampsTheRow) {
    EXPECT_TRUE(add("5", "29", "", state.Program_Tarikh, state.Program_Tarikh, "9"));
    EXPECT_FALSE(add("5", "29", "", state.Program_Tarikh, state.Program_Tarikh, "9"));
    ASSERT_EQ(rows(), 1);
    const Row r = db.first("SELECT * FROM auto_sms");
    EXPECT_EQ(r.integer("code_bimar"), 5);
    EXPECT_EQ(r.integer("code_babat"), 29);
    EXPECT_EQ(r.integer("code_bimar_morafei_shodeh"), 9);
    EXPECT_EQ(r.integer("code_user"), 7);
    EXPECT_EQ(r.integer("code_shift"), 2);
    EXPECT_EQ(r.integer("SendAnswer"), 0);
    EXPECT_EQ(r.text("tarikh"), "1402/12/29");
    // The sending window runs from the working date to the next calendar day.
    EXPECT_EQ(r.text("sdate"), "1402/12/29");
    EXPECT_EQ(r.text("edate"), "1403/01/01");
    EXPECT_EQ(r.text("stime"), "00:00");
    EXPECT_EQ(r.text("etime"), "23:59");
}

// A number reaching the queue in any digits is queued in Latin ones, as the providers read it.
TEST_P(SmsQueueTest, NumbersInAnyDigitsAreQueuedInLatinOnes) {
    const std::pair<const char*, const char*> typed[] = {
        {"5", "09121234567"}, {"6", "۰۹۱۲۱۲۳۴۵۶۷"}, {"7", "٠٩١٢١٢٣٤٥٦٧"}};
    for (const auto& [bimar, mobile] : typed) {
        ASSERT_TRUE(IF_No_Record_In_Auto_SMS_Add_Record(db, state, bimar, "29", "", "", "", "", QString::fromUtf8(mobile),
                                                        "salam"));
        EXPECT_EQ(db.scalar("SELECT SMS_Mobile FROM auto_sms WHERE code_bimar = ?", {QString(bimar).toLongLong()}).toString(),
                  "09121234567") << mobile;
    }
}

TEST_P(SmsQueueTest, GuardKeysAndDates) {
    // The guard's dates compare the working date each row was written on.
    state.Program_Tarikh = "1402/12/20";
    ASSERT_TRUE(add("5", "29", "3", "1402/12/20", "", ""));
    // Another referral partner is another row.
    EXPECT_TRUE(add("5", "29", "3", "1402/12/20", "", "8"));
    // An empty or non-numeric doctor takes no part in the guard: the rows above match.
    EXPECT_FALSE(add("5", "29", "", "1402/12/20", "", ""));
    EXPECT_FALSE(add("5", "29", "abc", "1402/12/20", "", ""));
    // Another date is not a duplicate; no dates at all match rows of any date.
    EXPECT_TRUE(add("5", "30", "", "1402/12/21", "", ""));
    EXPECT_FALSE(add("5", "30", "", "", "", ""));
    // A range covers the days between.
    EXPECT_FALSE(add("5", "29", "3", "1402/12/01", "1402/12/25", ""));
    EXPECT_TRUE(add("5", "29", "3", "1402/12/21", "1402/12/25", ""));
    // A quote in a key is not a number and breaks nothing.
    EXPECT_TRUE(add("6'", "31", "", "", "", ""));
}

TEST_P(SmsQueueTest, DuplicateGuardHoldsAcrossWorkstations) {
    // Two workstations queue the same message at the same moment, many times over.
    std::atomic<int> added{0};
    std::atomic<int> errors{0};
    auto workstation = [&] {
        Database w;
        try {
            w.open(params);
            for (int i = 0; i < 15; ++i)
                if (IF_No_Record_In_Auto_SMS_Add_Record(w, state, QString::number(100 + i), "29", "", "1402/12/29",
                                                        "1402/12/29", "1", "09120000000", "x"))
                    ++added;
        } catch (const DbError&) {
            ++errors;
        }
    };
    std::thread a(workstation), b(workstation);
    a.join();
    b.join();
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(added, 15);
    EXPECT_EQ(rows("code_babat=29"), 15);
}

TEST_P(SmsQueueTest, BirthdayGuardMatchesTheNumber) {
    schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "Mobil VARCHAR(50)"});
    db.exec("INSERT INTO bimaran (code_bimar, Mobil) VALUES (1, '09121111111'), (2, '09121111111'), (3, '09122222222')");
    db.exec("INSERT INTO auto_sms (SMS_Mobile, code_bimar, code_babat, code_pezeshk, tarikh) "
            "VALUES ('09121111111', 1, 1, 0, '1402/12/29')");
    // Heading 1 guards by number: another patient with the same number was greeted today.
    EXPECT_TRUE(is_in_list_auto_sms(db, state, 2, 1, 0, "1402/12/29"));
    EXPECT_FALSE(is_in_list_auto_sms(db, state, 3, 1, 0, "1402/12/29"));
    EXPECT_FALSE(is_in_list_auto_sms(db, state, 2, 1, 0, "1402/12/28"));
    // Other headings guard by patient code.
    db.exec("INSERT INTO auto_sms (SMS_Mobile, code_bimar, code_babat, code_pezeshk, tarikh) "
            "VALUES ('09121111111', 1, 4, 5, '1402/12/29')");
    EXPECT_TRUE(is_in_list_auto_sms(db, state, 1, 4, 5, "1402/12/29"));
    EXPECT_FALSE(is_in_list_auto_sms(db, state, 2, 4, 5, "1402/12/29"));
    EXPECT_FALSE(is_in_list_auto_sms(db, state, 1, 4, 6, "1402/12/29"));
}

TEST_P(SmsQueueTest, HeadingNamesAndCalendarSteps) {
    EXPECT_FALSE(Name_Babat_SMS(db, "14").isEmpty());
    EXPECT_TRUE(Name_Babat_SMS(db, "20").isEmpty());
    EXPECT_TRUE(Name_Babat_SMS(db, "x").isEmpty());
    EXPECT_EQ(messaging::sms::nextDay(db, "1403/12/29"), "1403/12/30");   // a leap year
    EXPECT_EQ(messaging::sms::nextDay(db, "1403/12/30"), "1404/01/01");
    EXPECT_EQ(messaging::sms::nextDay(db, "1402/06/31"), "1402/07/01");
    EXPECT_EQ(messaging::sms::nextDay(db, "1402/07/30"), "1402/08/01");
}

}  // namespace
