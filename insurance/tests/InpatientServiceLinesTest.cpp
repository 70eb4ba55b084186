// The service lines of an episode: the save rule (five amounts unit times count, payable free
// price less insurer share less discount), the lines written through the visit writer with
// their codes and the patient's balance copies, the standard services of a type in order.
#include "InpatientFixture.h"
#include "reception/admission/DeskContext.h"
#include "reception/visit/VisitLine.h"

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::inpatient;

namespace {

class InpatientServiceLinesTest : public test::InpatientTest {};
CLINIC_ON_ENGINES(InpatientServiceLinesTest);

Money w(qint64 n) { return Money::whole(n); }

TEST(InpatientPricing, EveryAmountIsUnitTimesCount) {
    // Unit: free 300, patient 100, insurer 200, difference 30, doctor 40.
    const UnitAmounts unit{w(300), w(100), w(200), w(30), w(40)};
    struct Case {
        qint64 count, discount;
        qint64 azad, bimar, bimeh, mabeh, pezeshk, bed;
    };
    const std::vector<Case> cases = {
        {1, 0, 300, 100, 200, 30, 40, 100},
        {2, 50, 600, 200, 400, 60, 80, 150},
        {3, 0, 900, 300, 600, 90, 120, 300},
        {0, 50, 0, 0, 0, 0, 0, 0},
        {-1, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        reception::visit::VisitLine l;
        l.set("tedad_darman", c.count);
        l.setMoney("r_takhfif", w(c.discount));
        // Amounts of an earlier count are not compounded.
        for (const QString& col : unitColumns()) l.setMoney(col, w(999));
        priceLine(l, unit);
        EXPECT_EQ(l.money("r_azad"), w(c.azad));
        EXPECT_EQ(l.money("r_bimar"), w(c.bimar));
        EXPECT_EQ(l.money("r_bimeh"), w(c.bimeh));
        EXPECT_EQ(l.money("r_mabeh"), w(c.mabeh));
        EXPECT_EQ(l.money("r_pezeshk"), w(c.pezeshk));
        EXPECT_EQ(l.money("r_bed"), w(c.bed));
    }
}

// The standard services come in their order, each of count 1 under the treating doctor with
// the template's amounts, through the visit writer: a code, the month, the unit
// amounts beside it and the patient's balance copy.
TEST_P(InpatientServiceLinesTest, StandardServicesAreWrittenThroughTheVisitWriter) {
    const Episode e = episode();
    standard(2, 12);
    standard(1, 11);
    standard(3, 13);
    reception::admission::DeskContext ctx(db, state);
    EXPECT_EQ(addStandardServices(ctx, e, Type, "Surgery", prompts), 3);
    EXPECT_EQ(asked.last(), msg::askAddStandard("Surgery"));
    const Rows lines = db.rows("SELECT * FROM morajeat WHERE code_bastari=? ORDER BY ABS(code_morajeh)", {e.code()});
    ASSERT_EQ(lines.size(), 3u);
    const qint64 order[] = {11, 12, 13};
    Money payable;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Row& l = lines[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(l.integer("code_darman"), order[i]);
        EXPECT_EQ(l.integer("tedad_darman"), 1);
        EXPECT_EQ(l.integer("code_pezeshk"), Treating);
        EXPECT_EQ(l.integer("code_bimar"), Patient);
        EXPECT_EQ(l.text("tarikh"), "1403/05/10");
        EXPECT_NE(l.integer("code_morajeh"), 0);
        EXPECT_EQ(l.integer("code_mah"), 5);
        EXPECT_EQ(l.integer("code_user_insert"), 7);
        EXPECT_EQ(l.integer("code_shift"), 2);
        EXPECT_EQ(Money::fromVariant(l["r_azad"]), money("SELECT r_azad FROM darmanha WHERE code_darman=?", {order[i]}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM bastari_darman_vahed WHERE code_morajeh=?", {l.integer("code_morajeh")}), 1);
        payable += Money::fromVariant(l["r_bed"]);
    }
    // 300-200 + 1000-700 + 250-0
    EXPECT_EQ(payable, w(650));
    EXPECT_EQ(money("SELECT s_r_bed FROM bimaran WHERE code_bimar=?", {Patient}), payable);
    EXPECT_EQ(money("SELECT bedehi FROM bimaran WHERE code_bimar=?", {Patient}), payable);

    // A type without standard services adds nothing and says nothing; no type is refused.
    told.clear();
    EXPECT_EQ(addStandardServices(ctx, e, 9, "None", prompts), 0);
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(addStandardServices(ctx, e, 0, "", prompts), 0);
    EXPECT_EQ(told, QStringList{msg::ChooseType});
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_bastari=?", {e.code()}), 3);
}

// A line's count changed in the grid: every save makes the amounts unit times the new count,
// saving again changes nothing, and going back to 1 gives the unit amounts back.
TEST_P(InpatientServiceLinesTest, CountEditsKeepUnitTimesCount) {
    const Episode e = episode();
    reception::admission::DeskContext ctx(db, state);
    const qint64 code = addService(ctx, e, 11);
    ASSERT_NE(code, 0);
    EXPECT_EQ(db.scalar("SELECT code_pezeshk FROM morajeat WHERE code_morajeh=?", {code}).toLongLong(), Consulting);
    struct Step {
        qint64 count, discount;
        qint64 azad, bimar, bimeh, mabeh, pezeshk, bed;
    };
    const std::vector<Step> steps = {
        {2, 50, 600, 200, 400, 60, 80, 150},
        {2, 50, 600, 200, 400, 60, 80, 150},   // saved again unchanged
        {5, 0, 1500, 500, 1000, 150, 200, 500},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {1, 0, 300, 100, 200, 30, 40, 100},    // the unit amounts survive a count of 0
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.count);
        ASSERT_TRUE(saveServiceLine(ctx, code, version(code), s.count, w(s.discount), prompts));
        const Row r = db.first("SELECT * FROM morajeat WHERE code_morajeh=?", {code});
        EXPECT_EQ(Money::fromVariant(r["r_azad"]), w(s.azad));
        EXPECT_EQ(Money::fromVariant(r["r_bimar"]), w(s.bimar));
        EXPECT_EQ(Money::fromVariant(r["r_bimeh"]), w(s.bimeh));
        EXPECT_EQ(Money::fromVariant(r["r_mabeh"]), w(s.mabeh));
        EXPECT_EQ(Money::fromVariant(r["r_pezeshk"]), w(s.pezeshk));
        EXPECT_EQ(Money::fromVariant(r["r_bed"]), w(s.bed));
        EXPECT_EQ(money("SELECT s_r_bed FROM bimaran WHERE code_bimar=?", {Patient}), w(s.bed));
    }
}

// Nothing picked adds nothing; an episode not yet stored takes no lines.
TEST_P(InpatientServiceLinesTest, PickerWithoutServiceAndUnsavedEpisodeAddNothing) {
    const Episode e = episode();
    reception::admission::DeskContext ctx(db, state);
    EXPECT_EQ(addPickedService(ctx, e, [] {}, prompts), 0);
    Episode unsaved = e;
    unsaved.set("code_bastari", 0);
    EXPECT_EQ(addService(ctx, unsaved, 11), 0);
    EXPECT_EQ(told, QStringList{msg::SaveEpisodeFirst});
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 0);
}

}  // namespace
