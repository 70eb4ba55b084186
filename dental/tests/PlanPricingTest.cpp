// A plan line is priced from the catalogue like an admission line, its payable follows the
// shares, the patient's percentage splits the free price, and the two totals rows count the
// patient's lines and only the ticked ones.
#include "PlanFixture.h"
#include "dental/plan/PlanPricing.h"

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::dental::plan;

namespace {

class PlanPricingTest : public test::PlanTest {};
CLINIC_ON_ENGINES(PlanPricingTest);

// Service 7 is priced on a fresh line for each count. With 3 pieces the payable is 3 x 225 = 675
// and the minutes 3 x 30 = 90. A null count still returns true, but every amount checked comes to
// zero.
TEST_P(PlanPricingTest, CatalogueAmountsAndMinutesTimesTheCount) {
    struct Case { QVariant count; const char* azad; const char* bimar; const char* bimeh; const char* bed; qint64 minutes; };
    // r_bed = azad - bimeh + mabeh - yaraneh - mokammel - takhfif = 1000 - 700 + 5 - 20 - 50 - 10 = 225 a piece.
    for (const Case& c : {Case{1, "1000", "300", "700", "225", 30}, Case{3, "3000", "900", "2100", "675", 90},
                          Case{QVariant(), "0", "0", "0", "0", 0}}) {
        PlanLine l = newLine(state, 100);
        l.set("code_darman", 7);
        l.set("tedad_darman", c.count);
        ASSERT_TRUE(priceFromCatalogue(db, l));
        SCOPED_TRACE(c.count.toString().toStdString());
        EXPECT_EQ(l.money("r_azad"), Money::parse(c.azad));
        EXPECT_EQ(l.money("r_bimar"), Money::parse(c.bimar));
        EXPECT_EQ(l.money("r_bimeh"), Money::parse(c.bimeh));
        EXPECT_EQ(l.money("r_bed"), Money::parse(c.bed));
        EXPECT_EQ(l.integer("meghdar"), c.minutes);
        // A null count converts to 0 here, so the expected doctor's share for that case is 400 x
        // 0, in step with the other columns.
        EXPECT_EQ(l.money("r_pezeshk"), Money::parse("400").times(c.count.toLongLong()));
    }
    // A service the catalogue lacks leaves the amounts as they were.
    PlanLine l = newLine(state, 100);
    l.set("code_darman", 99);
    l.set("tedad_darman", 2);
    l.setMoney("r_azad", Money::parse("123"));
    // The false return is the only sign that service 99 was not found. The 123 is neither cleared
    // nor doubled by the count of 2.
    EXPECT_FALSE(priceFromCatalogue(db, l));
    EXPECT_EQ(l.money("r_azad"), Money::parse("123"));
}

// The insurer's share is what remains after the patient's share is rounded, so the two add up to
// the free price: 100 + 905 = 1005. The 1005 case rules out rounding halves up, which would give
// 101, and the 1015 case rules out cutting them off, which would give 101 instead of 102.
TEST_P(PlanPricingTest, PercentSplitRoundsHalvesToEvenAndPayableFollows) {
    struct Case { const char* azad; QVariant percent; const char* bimar; const char* bimeh; };
    for (const Case& c : {Case{"1000", 30, "300", "700"}, Case{"1005", 10, "100", "905"},   // 100.5 -> 100
                          Case{"1015", 10, "102", "913"},                                   // 101.5 -> 102
                          Case{"1000", 29.6, "300", "700"}}) {                              // percent taken whole
        PlanLine l = newLine(state, 100);
        l.setMoney("r_azad", Money::parse(c.azad));
        l.set("darsad_bimar", c.percent);
        ASSERT_TRUE(splitByPercent(l));
        EXPECT_EQ(l.money("r_bimar"), Money::parse(c.bimar)) << c.azad;
        EXPECT_EQ(l.money("r_bimeh"), Money::parse(c.bimeh)) << c.azad;
    }
    // This line has neither a price nor a percentage set. The split then reports false and keeps
    // the 7 already in r_bimar rather than overwriting it with zero.
    PlanLine none = newLine(state, 100);
    none.setMoney("r_bimar", Money::parse("7"));
    EXPECT_FALSE(splitByPercent(none));
    EXPECT_EQ(none.money("r_bimar"), Money::parse("7"));

    PlanLine l = newLine(state, 100);
    for (auto [c, v] : std::vector<std::pair<const char*, const char*>>{
             {"r_azad", "1000"}, {"r_mabeh", "40"}, {"r_bimeh", "300"}, {"r_yaraneh", "25"}, {"r_mokammel", "15"},
             {"r_takhfif", "100"}})
        l.setMoney(c, Money::parse(v));
    // 1000 + 40 - 300 - 25 - 15 - 100 = 600. The amounts all differ, so a dropped column or a
    // wrong sign changes the result, and r_bimar is left unset because the payable does not need
    // it.
    recomputePayable(l);
    EXPECT_EQ(l.money("r_bed"), Money::parse("600"));
}

TEST_P(PlanPricingTest, TotalsOfAllAndOfTickedLinesOfThePatientOnly) {
    planLine(100, "100");
    planLine(100, "250", false, true);
    planLine(100, "1000", true, true);
    planLine(101, "7777", false, true);   // another patient's ticked line
    // All lines give 100 + 250 + 1000 = 1350 and the ticked ones 250 + 1000 = 1250. The 1000 line
    // is also done, which does not keep it out of either total.
    const PlanTotals all = totals(db, 100, false), ticked = totals(db, 100, true);
    EXPECT_EQ(all.s_r_bed, Money::parse("1350"));
    EXPECT_EQ(all.s_r_azad, Money::parse("1350"));
    EXPECT_EQ(ticked.s_r_bed, Money::parse("1250"));
    EXPECT_EQ(ticked.s_r_bimar, Money::parse("1250"));
    // A patient without lines totals to zero.
    EXPECT_EQ(totals(db, 555, false).s_r_bed, Money());
    // The first line listed is the unticked 100, the earliest stored. Ticking it lifts the ticked
    // total from 1250 to 1350, so this step also relies on the order of patientLines.
    toggleSelected(db, patientLines(db, 100, false).front().integer("code_tarhe_darman"));
    EXPECT_EQ(totals(db, 100, true).s_r_bed, Money::parse("1350"));
    EXPECT_EQ(patientLines(db, 100, true).size(), 3u);
}

}  // namespace
