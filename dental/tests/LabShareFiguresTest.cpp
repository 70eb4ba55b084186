#include "core/testing/TestDatabase.h"
#include "dental/lab/LabShareFigures.h"
#include "reception/work_share/Shares.h"

#include <gtest/gtest.h>

using namespace clinic;

namespace {

// One qualifying order per person beside orders that must not count (unfinished, without
// invoice, not posted, delivered outside the month, another doctor): doctor 6, assistant 4.
class LabShareFiguresTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        const char* sql = "INSERT INTO labratvar (code_pezeshk, code_dastyar, r_bes, taikh_tahvil, tarikh_alarm,"
                          " code_sabt_daem_Labratvar, sh_factor, etmam) VALUES (?,?,?,?,?,?,?,?)";
        db.exec(sql, {6, 4, "100.0001", "1403/05/10", "1403/04/01", 1, 5, 1});   // counts (alarm outside)
        db.exec(sql, {6, 0, "0.0002", "1403/05/31", "1403/05/31", 1, 5, 1});     // counts for the doctor
        db.exec(sql, {6, 4, "9", "1403/05/10", "1403/05/10", 1, 5, 0});          // unfinished
        db.exec(sql, {6, 4, "9", "1403/05/10", "1403/05/10", 1, 0, 1});          // no invoice
        db.exec(sql, {6, 4, "9", "1403/05/10", "1403/05/10", 0, 5, 1});          // not posted
        db.exec(sql, {6, 4, "9", "1403/06/01", "1403/05/11", 1, 5, 1});          // delivered next month
        db.exec(sql, {5, 4, "9", "1403/05/10", "1403/05/10", 1, 5, 1});          // another doctor
    }
};
CLINIC_ON_ENGINES(LabShareFiguresTest);

// Reception's work shares deduct these charges, asked through the hooks this desk registers.
TEST_P(LabShareFiguresTest, OnlyFinishedInvoicedPostedOrdersOfThePeriodCount) {
    const struct {
        qint64 pezeshk, dastyar;
        const char *from, *to, *expected, *why;
    } cases[] = {
        {6, 0, "1403/05/01", "1403/05/31", "100.0003", "the doctor's"},
        {6, 4, "1403/05/01", "1403/05/31", "100.0001", "the doctor's with the assistant"},
        {0, 4, "1403/05/01", "1403/05/31", "0", "the assistant's without a doctor: nothing"},
        {6, 0, "", "", "0", "an empty range matches no dated order"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dental::lab::shareDeduction(db, c.pezeshk, c.dastyar, c.from, c.to), Money::parse(c.expected)) << c.why;
        EXPECT_EQ(reception::workshare::labDeduction(db, c.pezeshk, c.dastyar, c.from, c.to), Money::parse(c.expected))
            << c.why << ", asked by reception";
    }
    // The workbook reads the alarm date instead.
    const QHash<qint64, Money> perDoctor = reception::workshare::labByDoctor(db, "1403/05/01", "1403/05/31");
    EXPECT_EQ(perDoctor, (QHash<qint64, Money>{{6, Money::parse("9.0002")}, {5, Money::parse("9")}}));
    EXPECT_EQ(dental::lab::shareDeductionByDoctor(db, "1403/05/01", "1403/05/31"), perDoctor);
    // The summary of doctors reads the delivery date.
    const QHash<qint64, Money> delivered = reception::workshare::labByDoctor(
        db, "1403/05/01", "1403/05/31", reception::workshare::LabDate::Delivery);
    EXPECT_EQ(delivered, (QHash<qint64, Money>{{6, Money::parse("100.0003")}, {5, Money::parse("9")}}));
}

}  // namespace
