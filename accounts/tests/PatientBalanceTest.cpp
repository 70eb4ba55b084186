/*
 * Checks the patient balance functions against a real database table, with the suite run on the
 * configured engines. Each test inserts visit lines through one fixture helper, then compares the
 * totals, per-department figures, trace output or grouped rows with sums worked out by hand. A
 * balance is the sum of r_bed less the sum of r_bes, so it may be negative.
 */
#include "accounts/balance/PatientBalance.h"
#include "core/db/Schema.h"
#include "core/testing/TestDatabase.h"

using namespace clinic;
using namespace clinic::accounts;

namespace {

class PatientBalanceTest : public test::DbTest {
protected:
    // The base set-up runs first because the table is created through the db it provides.
    void SetUp() override {
        DbTest::SetUp();
        // The visit table belongs to reception; these columns are all a balance reads.
        schema::ensureTable(db, "morajeat", {"code_morajeh INTEGER NOT NULL", "code_bimar INTEGER",
                                             "code_bakhsh INTEGER", "code_pezeshk INTEGER", "tarikh VARCHAR(10)",
                                             "r_bed {MONEY} DEFAULT 0 NOT NULL", "r_bes {MONEY} DEFAULT 0 NOT NULL"});
    }
    // Amounts come as text so that fractions such as 350.5 go through Money::parse rather than a
    // floating-point literal.
    void line(qint64 bimar, qint64 bakhsh, qint64 pezeshk, const char* bed, const char* bes, const char* tarikh = "1403/01/01") {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_bakhsh, code_pezeshk, tarikh, r_bed, r_bes)"
                " VALUES (?,?,?,?,?,?,?)",
                {++n, bimar, bakhsh, pezeshk, tarikh, Money::parse(bed).toVariant(), Money::parse(bes).toVariant()});
    }
    // Incremented before each insert, so the lines of one test get codes 1, 2, 3 and so on.
    qint64 n = 0;
};
CLINIC_ON_ENGINES(PatientBalanceTest);

TEST_P(PatientBalanceTest, BalanceIsPayableLessPaidOverEveryLine) {
    line(7, 1, 1, "500000", "200000", "1399/01/01");
    line(7, 2, 2, "-50000", "0", "1403/05/05");    // a credit line lowers the balance
    line(8, 1, 1, "100", "350.5");                  // paid more than charged: creditor
    line(0, 1, 1, "40", "0");                       // walk-in lines sum under code 0

    // Department 1 gives 500000 - 200000 = 300000 and department 2 gives -50000, hence 250000; the
    // lines' different years do not matter.
    EXPECT_EQ(accounts::mandehBimar(db, 7), Money::whole(250000));
    EXPECT_EQ(accounts::mandehBimar(db, 8), Money::parse("-250.5"));
    EXPECT_EQ(accounts::mandehBimar(db, 0), Money::whole(40));
    EXPECT_EQ(accounts::mandehBimar(db, 9), Money());   // no lines
    EXPECT_EQ(accounts::mandehBimarBakhsh(db, 7, 1), Money::whole(300000));
    EXPECT_EQ(accounts::mandehBimarBakhsh(db, 7, 2), Money::whole(-50000));
    EXPECT_EQ(accounts::mandehBimarBakhsh(db, 7, 3), Money());

    const auto s = accounts::patientSums(db, 7);
    // The credit line reduces the charged side, 500000 - 50000, instead of adding to the paid
    // side.
    EXPECT_EQ(s.bed, Money::whole(450000));
    EXPECT_EQ(s.bes, Money::whole(200000));
}

// The balance routine traces its statement and then the figure it read, in plain digits; the
// per-department routine traces only its statement.
TEST_P(PatientBalanceTest, TheBalanceIsTracedAfterItsStatement) {
    line(7, 1, 1, "1250000", "0");
    line(8, 1, 1, "100", "350.5");
    QStringList traced;
    // Installed after the inserts so that only the balance calls are recorded.
    db.setTraceHook([&](const QString& text) { traced << text; });
    accounts::mandehBimar(db, 7);
    accounts::mandehBimar(db, 8);
    accounts::mandehBimarBakhsh(db, 7, 1);
    // The hook holds a reference to the local list, so it is cleared before the list goes out of
    // scope.
    db.setTraceHook({});
    // Two entries for each mandehBimar call and one for the department call: 2 + 2 + 1.
    ASSERT_EQ(traced.size(), 5) << traced.join('|').toStdString();
    EXPECT_TRUE(traced[0].contains("mandeh_bimar"));
    EXPECT_EQ(traced[1], "Mandeh_Bimar=1250000");
    EXPECT_EQ(traced[3], "Mandeh_Bimar=-250.5");
    EXPECT_FALSE(traced[4].startsWith("Mandeh_Bimar="));
}

TEST_P(PatientBalanceTest, GroupsLargestBalanceFirst) {
    line(7, 1, 11, "100", "0");
    line(7, 1, 12, "900", "100");
    line(7, 2, 11, "0", "50");
    const auto byDoctor = accounts::patientBalanceBy(db, 7, accounts::BalanceGroup::Doctor);
    ASSERT_EQ(byDoctor.size(), 2u);
    EXPECT_EQ(byDoctor[0].code, 12);
    EXPECT_EQ(byDoctor[0].sums.mandeh(), Money::whole(800));
    // Doctor 11's lines span two departments and still make one row: 100 - 50 = 50.
    EXPECT_EQ(byDoctor[1].sums.mandeh(), Money::whole(50));
    const auto byDept = accounts::patientBalanceBy(db, 7, accounts::BalanceGroup::Department);
    ASSERT_EQ(byDept.size(), 2u);
    // Department 1 leads with 100 + 800 = 900; the order is by signed value, so -50 comes last.
    EXPECT_EQ(byDept[1].code, 2);
    EXPECT_EQ(byDept[1].sums.mandeh(), Money::whole(-50));

    // A line with no doctor and one with doctor 0 are one "none" row, with names when the
    // doctors' table is there.
    line(9, 1, 0, "30", "0");
    // Leaves out code_pezeshk so that it is NULL, which the helper's qint64 argument cannot
    // express.
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_bakhsh, r_bed, r_bes) VALUES (99, 9, 1, ?, 0)",
            {Money::whole(20).toVariant()});
    line(9, 1, 11, "5", "0");
    schema::ensureTable(db, "pezeshkan", {"code_pezeshk INTEGER NOT NULL PRIMARY KEY", "name_pezeshk VARCHAR(100)"});
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (11, 'Dr A')");
    const auto none = accounts::patientBalanceBy(db, 9, accounts::BalanceGroup::Doctor);
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[0].code, 0);
    // 30 from doctor 0 plus 20 from the NULL line, ahead of doctor 11's 5.
    EXPECT_EQ(none[0].sums.mandeh(), Money::whole(50));
    EXPECT_EQ(none[1].name, "Dr A");
}

}  // namespace
