/*
 * Calls addMovement and the Add_In_Out_Person_Finger hook against a test database and reads
 * In_Out_Person back with plain SQL. The tests pin that person, date and minute together identify
 * a movement, whichever source or connection offers it, and that refused input leaves the table
 * empty. The fixture's user code is what the first test later finds in the row.
 */
#include "core/errors/InputError.h"
#include "core/log/Notice.h"
#include "core/module/NamedHooks.h"
#include "core/testing/TestDatabase.h"
#include "staff/attendance/AttendanceStore.h"

using namespace clinic;
using namespace clinic::staff;
using namespace clinic::staff::attendance;

namespace {

class AttendanceStoreTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 7;
    }
    // The condition goes into the statement as SQL text; 1=1 keeps the WHERE valid when the whole
    // table is counted.
    qint64 count(const QString& where = "1=1") {
        return db.scalar("SELECT count(*) FROM In_Out_Person WHERE " + where).toLongLong();
    }
};
CLINIC_ON_ENGINES(AttendanceStoreTest);

TEST_P(AttendanceStoreTest, OneRowPerPersonAndMinuteWhateverTheSourceOrConnection) {
    EXPECT_TRUE(addMovement(db, state, 12, "1403/02/10", "08:01", Fingerprint));
    // A duplicate gives false rather than an exception, and the first row stays: its auto_add is
    // still NULL below.
    EXPECT_FALSE(addMovement(db, state, 12, "1403/02/10", "08:01", Clock));
    auto second = openSecond();
    EXPECT_FALSE(addMovement(*second, state, 12, "1403/02/10", "08:01", Fingerprint));
    // Another minute, day or person is a movement of its own.
    EXPECT_TRUE(addMovement(*second, state, 12, "1403/02/10", "08:02", Fingerprint));
    EXPECT_TRUE(addMovement(db, state, 12, "1403/02/11", "08:01", Clock, Exit));
    EXPECT_TRUE(addMovement(db, state, 13, "1403/02/10", "08:01", Hand));
    EXPECT_EQ(count(), 4);

    const Row r = db.first("SELECT code_noa_in_out, code_user_insert, insert_time, auto_add FROM In_Out_Person "
                           "WHERE code_person=12 AND tarikh='1403/02/10' AND saat='08:01'");
    EXPECT_EQ(r.integer("code_noa_in_out"), Entry);
    EXPECT_EQ(r.integer("code_user_insert"), 7);
    EXPECT_FALSE(r.value("insert_time").isNull());
    // The source shows in auto_add: fingerprint NULL, clock true, hand false.
    EXPECT_TRUE(r.value("auto_add").isNull());
    EXPECT_EQ(count("auto_add=1 AND code_noa_in_out=2"), 1);
    EXPECT_EQ(count("auto_add=0 AND code_person=13"), 1);
}

TEST_P(AttendanceStoreTest, TheFingerprintStationsRoutineRecordsAnEntryOncePerMinute) {
    // The hook reaches the database through the state and takes the time before the date, the
    // reverse of addMovement.
    state.db = &db;
    QStringList notices;
    notice::setSink([&](const QString& t) { notices << t; });
    // Both calls return 0 though the second adds no row; only the number of notices differs.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(modules::callHook("Add_In_Out_Person_Finger", state, {12, "07:59", "1403/02/10"}).toInt(), 0);
    // The sink holds a reference to the local list, so it must go before the test ends.
    notice::setSink({});
    EXPECT_EQ(count("code_person=12 AND saat='07:59' AND code_noa_in_out=1 AND auto_add IS NULL"), 1);
    EXPECT_EQ(notices, QStringList{QStringLiteral(". ثبت در ورود خروج انجام  شد    1")});
}

TEST_P(AttendanceStoreTest, RefusesWhatIsNotAPersonDateOrTimeAndWritesNothing) {
    // Each case breaks one value, so the field in the error tells which check refused it.
    struct Case { qint64 person; const char* tarikh; const char* saat; const char* field; };
    const Case cases[] = {
        {0, "1403/02/10", "08:00", "code_person"},
        {12, "1403/13/01", "08:00", "tarikh"},
        {12, "14030210", "08:00", "tarikh"},
        {12, "1403/02/10", "24:00", "saat"},
        {12, "1403/02/10", "8:00", "saat"},
        {12, "1403/02/10", "08.00", "saat"},
    };
    for (const Case& c : cases) {
        try {
            addMovement(db, state, c.person, c.tarikh, c.saat, Clock);
            ADD_FAILURE() << c.tarikh << " " << c.saat << " was accepted";
        } catch (const InputError& e) {
            EXPECT_EQ(e.field(), c.field) << c.tarikh << " " << c.saat;
        }
    }
    EXPECT_EQ(count(), 0);
}

}  // namespace
