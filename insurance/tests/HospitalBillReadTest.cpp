/*
 * Checks how hospital bills are read back: first the cost column list against the stored bill
 * table, then the reader that gathers the listed bills with their side rows. The rows are put in
 * with plain SQL, so what is read does not depend on the save command. The tests are
 * parameterised, and the macro at the end of the file runs them on the database engines.
 */
#include "core/testing/TestDatabase.h"
#include "insurance/hospital_bill/CostGrid.h"
#include "insurance/hospital_bill/HospitalBills.h"

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::hospital;

namespace {

class HospitalBillReadTest : public test::DbTest {
protected:
    qint64 bill(const QString& famil) {
        return db.insertReturningId("INSERT INTO sorat_hesabe_bimarestan (famil, F_35_5) VALUES (?, ?)",
                                    {famil, 1000}, "id");
    }
    // The row number is stored in GA and again inside GB, so row 2 reads back as "G2" and shows
    // which row came where.
    void global(qint64 billId, int row) {
        db.exec("INSERT INTO sorat_GLOBAL (id, GA, GB) VALUES (?, ?, ?)", {billId, row, "G" + QString::number(row)});
    }
};

TEST_P(HospitalBillReadTest, GridHasEveryColumnOnce) {
    const QStringList cols = costColumns();
    EXPECT_EQ(cols.size(), 238);
    // A column listed twice would leave the list at 238 but shrink the set.
    EXPECT_EQ(QSet<QString>(cols.begin(), cols.end()).size(), 238);
    const QStringList stored = db.columns(kBillTable);
    for (const QString& c : cols) EXPECT_TRUE(stored.contains(c.toLower())) << c.toStdString();
}

// Listed order is kept, unknown ids skipped, side rows follow their own bill in entry order.
TEST_P(HospitalBillReadTest, ListedBillsCarryTheirOwnSideRows) {
    const qint64 a = bill("A"), b = bill("B"), c = bill("C");
    // Bill b gets row 2 before row 1, so entry order and GA order differ.
    global(b, 2);
    global(a, 1);
    global(b, 1);
    db.exec("INSERT INTO sorat_Form_ADS (id, BA) VALUES (?, ?)", {b, 77});
    db.exec("INSERT INTO sorat_PAR_HEAD (id, PA, PC) VALUES (?, ?, ?)", {c, 1, "AB"});

    const std::vector<ListedBill> listed = readListedBills(db, {c, b, 999999, a});
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].bill.text("famil"), "C");
    EXPECT_EQ(listed[0].side.parHead.size(), 1u);
    EXPECT_TRUE(listed[0].side.formAds.isEmpty());
    EXPECT_EQ(listed[1].side.formAds.integer("BA"), 77);
    ASSERT_EQ(listed[1].side.global.size(), 2u);
    EXPECT_EQ(listed[1].side.global[0].text("GB"), "G2");
    EXPECT_EQ(listed[1].side.global[1].text("GB"), "G1");
    EXPECT_EQ(listed[2].side.global.size(), 1u);
    EXPECT_TRUE(listed[2].side.hoteling.empty());
    EXPECT_EQ(readSideRows(db, b).global.size(), 2u);
}

CLINIC_ON_ENGINES(HospitalBillReadTest);

}  // namespace
