#include "reception/pricing/Pricing.h"
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::pricing;

namespace {

Money M(const char* t) { return Money::parse(QString::fromLatin1(t)); }

struct FillCase {
    const char* name;
    Tariff tariff;
    int count;
    std::optional<Money> darsad;
    FillContext ctx;
    Money previousPaid;       // r_bes of the line before the fill (an edited line keeps it)
    // expected
    Money r_azad, r_bimar, r_bimeh, r_bed, r_bes;
    int code_pay;
};

Tariff tariff(const char* azad, const char* bimar, const char* bimeh, const char* yaraneh = "0",
              const char* mokammel = "0", const char* mabeh = "0", const char* takhfif = "0") {
    Tariff t;
    t.r_azad = M(azad); t.r_bimar = M(bimar); t.r_bimeh = M(bimeh); t.r_yaraneh = M(yaraneh);
    t.r_mokammel = M(mokammel); t.r_mabeh = M(mabeh); t.r_takhfif = M(takhfif);
    return t;
}

FillContext newLine() { return {}; }
FillContext edited() { FillContext c; c.newLine = false; return c; }
FillContext ziro() { FillContext c; c.ziroForRBes = true; return c; }
FillContext walkIn(const char* price, int kind) { FillContext c; c.walkInPrice = M(price); c.walkInPayKind = kind; return c; }

const FillCase fillCases[] = {
    // The patient pays 30 %: 3703.5 is kept exactly, the insurer gets 12345 − 3704.
    {"percent30", tariff("12345", "0", "0"), 1, M("30"), newLine(), {}, M("12345"), M("3703.5"), M("8641"), M("3704"), M("3704"), 1},
    // Halves go to the even neighbour: 6172.5 → 6172, 6173.5 → 6174.
    {"halfDown", tariff("12345", "0", "0"), 1, M("50"), newLine(), {}, M("12345"), M("6172.5"), M("6173"), M("6172"), M("6172"), 1},
    {"halfUp", tariff("12347", "0", "0"), 1, M("50"), newLine(), {}, M("12347"), M("6173.5"), M("6173"), M("6174"), M("6174"), 1},
    // 0 % is a set percentage: the insurer pays everything.
    {"percent0", tariff("12345", "12345", "0"), 1, M("0"), newLine(), {}, M("12345"), M("0"), M("12345"), M("0"), M("0"), 0},
    // No percentage: the tariff's own shares.
    {"tariffShares", tariff("10000", "3000", "7000"), 1, std::nullopt, newLine(), {}, M("10000"), M("3000"), M("7000"), M("3000"), M("3000"), 1},
    // A count multiplies every amount; subsidy, supplementary insurer, difference and discount enter the payable.
    {"count3AllShares", tariff("10000", "3000", "7000", "500", "1000", "200", "100"), 3, std::nullopt, newLine(), {},
     M("30000"), M("9000"), M("21000"), M("4800"), M("4800"), 1},
    {"count2Percent", tariff("12345", "0", "0"), 2, M("30"), newLine(), {}, M("24690"), M("7407"), M("17283"), M("7407"), M("7407"), 1},
    // A stored fraction of a tariff enters as a whole amount, halves to even.
    {"tariffFractionEven", tariff("1000.5", "1000.5", "0"), 1, std::nullopt, newLine(), {}, M("1000"), M("1000"), M("0"), M("1000"), M("1000"), 1},
    {"tariffFractionOdd", tariff("1001.5", "1001.5", "0"), 1, std::nullopt, newLine(), {}, M("1002"), M("1002"), M("0"), M("1002"), M("1002"), 1},
    // The walk-in price replaces the tariff; its payment kind is kept.
    {"walkIn", tariff("10000", "3000", "7000", "500"), 1, std::nullopt, walkIn("50000", 3), {}, M("50000"), M("50000"), M("0"), M("50000"), M("50000"), 3},
    // Nothing proposed as paid under ziro_for_r_bes.
    {"ziroForRBes", tariff("10000", "3000", "7000"), 1, std::nullopt, ziro(), {}, M("10000"), M("3000"), M("7000"), M("3000"), M("0"), 0},
    // An edited line keeps what was paid.
    {"editedKeepsPaid", tariff("10000", "3000", "7000"), 1, std::nullopt, edited(), M("1000"), M("10000"), M("3000"), M("7000"), M("3000"), M("1000"), 1},
    // Amounts beyond 32 bits stay exact.
    {"large", tariff("3000000000", "3000000000", "0"), 2, std::nullopt, newLine(), {}, M("6000000000"), M("6000000000"), M("0"), M("6000000000"), M("6000000000"), 1},
};

class TariffFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(TariffFill, AmountsFollowTheRules) {
    const FillCase& c = GetParam();
    LineAmounts line;
    line.tedad_darman = c.count;
    line.darsad_bimar = c.darsad;
    line.r_bes = c.previousPaid;
    line.r_bed = M("999");    // stale values are cleared
    line.r_takhfif = M("77");
    const LineAmounts out = fillFromTariff(c.tariff, line, c.ctx);
    EXPECT_EQ(out.r_azad, c.r_azad);
    EXPECT_EQ(out.r_bimar, c.r_bimar);
    EXPECT_EQ(out.r_bimeh, c.r_bimeh);
    EXPECT_EQ(out.r_bed, c.r_bed);
    EXPECT_EQ(out.r_bes, c.r_bes);
    EXPECT_EQ(out.code_pay, c.code_pay);
}

INSTANTIATE_TEST_SUITE_P(Cases, TariffFill, ::testing::ValuesIn(fillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pricing, DoctorsDiscountPercentEntersPayableAsWholeAmount) {
    LineAmounts a;
    a.r_azad = M("12345");
    a.r_bimar = M("12345");
    a.darsad_takhfif = M("10");
    applyDiscountPercent(a);
    EXPECT_EQ(a.r_takhfif_p, M("1234.5"));
    applyPayable(a, true, false);
    EXPECT_EQ(a.r_bed, M("11111"));   // 12345 − 1234 (1234.5 to the even neighbour)
    EXPECT_EQ(a.r_bes, M("11111"));
}

// A paid line edited at the desk (two services, 10 % discount, paid 540,000 by card; the count
// goes from 2 to 1): the discount follows the new price and the card payment stays a card
// payment with what was paid.
TEST(Pricing, EditedPaidLineRecomputesItsDiscountAndKeepsItsPaymentKind) {
    LineAmounts line;
    line.tedad_darman = 2;
    line.darsad_takhfif = M("10");
    FillContext newCtx;
    LineAmounts paid = fillFromTariff(tariff("300000", "300000", "0"), line, newCtx);
    ASSERT_EQ(paid.r_takhfif_p, M("60000"));
    ASSERT_EQ(paid.r_bed, M("540000"));
    paid.code_pay = 3;

    paid.tedad_darman = 1;
    const LineAmounts out = fillFromTariff(tariff("300000", "300000", "0"), paid, edited());
    EXPECT_EQ(out.r_takhfif_p, M("30000"));
    EXPECT_EQ(out.r_bed, M("270000"));
    EXPECT_EQ(out.r_bes, M("540000"));
    EXPECT_EQ(out.code_pay, 3);

    // Nothing was paid on the edited line: nothing to keep, kind 0.
    paid.r_bes = Money();
    paid.code_pay = 0;
    EXPECT_EQ(fillFromTariff(tariff("300000", "300000", "0"), paid, edited()).code_pay, 0);
}

TEST(Pricing, DiscountCap) {
    EXPECT_EQ(discountCapRefusal(M("20"), M("15")), QStringLiteral(" حداکثر سقف مجاز تخفیف  15.  درصد میباشد  "));
    EXPECT_TRUE(discountCapRefusal(M("15"), M("15")).isEmpty());
    EXPECT_FALSE(discountCapRefusal(M("1"), M("0")).isEmpty());
}

TEST(Pricing, PatientShareOnEntering) {
    LineAmounts a;
    a.r_azad = M("8000");
    a.r_bimar = M("1000");
    onEnterPatientShare(a, 10);
    EXPECT_EQ(a.r_bimar, M("8000"));   // insurer 10 without a percentage: the whole price
    a.r_bimar = M("1000");
    onEnterPatientShare(a, 5);
    EXPECT_EQ(a.r_bimar, M("1000"));
    a.darsad_bimar = M("25");
    onEnterPatientShare(a, 5);
    EXPECT_EQ(a.r_bimar, M("2000"));
    EXPECT_EQ(a.r_bimeh, M("6000"));
}

TEST(Pricing, NegativeDifference) {
    EXPECT_EQ(sanitizeDifferenceText("-500", false), "0");
    EXPECT_EQ(sanitizeDifferenceText("-500", true), "-500");
    EXPECT_EQ(sanitizeDifferenceText("500", false), "500");
}

TEST(Pricing, InsurerCeilingKeepsShareAtLeastZeroAndRecomputesPayable) {
    LineAmounts a;
    a.r_azad = M("10000");
    a.r_bimar = M("2000");
    a.r_bimeh = M("8000");
    applyPayable(a, true, false);
    ASSERT_EQ(a.r_bed, M("2000"));

    LineAmounts b = a;
    EXPECT_FALSE(applyInsurerCeiling(b, M("8000"), true, false));
    EXPECT_EQ(b.r_bimeh, M("8000"));

    EXPECT_TRUE(applyInsurerCeiling(b, M("5000"), true, false));
    EXPECT_EQ(b.r_bimeh, M("5000"));
    EXPECT_EQ(b.r_bimar, M("5000"));
    EXPECT_EQ(b.r_bed, M("5000"));
    EXPECT_EQ(b.r_bes, M("5000"));

    LineAmounts c = a;
    c.r_bes = M("700");
    c.code_pay = 3;
    EXPECT_TRUE(applyInsurerCeiling(c, M("-300"), false, false));   // an overdrawn ceiling
    EXPECT_EQ(c.r_bimeh, M("0"));
    EXPECT_EQ(c.r_bimar, M("10000"));
    EXPECT_EQ(c.r_bed, M("10000"));
    EXPECT_EQ(c.r_bes, M("700"));    // an edited line keeps what was paid and how
    EXPECT_EQ(c.code_pay, 3);
}

TEST(Pricing, UnfinishedTreatmentAndK) {
    Tariff t = tariff("100", "100", "0");
    t.not_finished = true;
    t.zarib_k = 1.5;
    LineAmounts line;
    line.tedad_darman = 2;
    FillContext ctx;
    EXPECT_FALSE(fillFromTariff(t, line, ctx).not_finished);
    ctx.notFinishedDefault = true;
    const LineAmounts out = fillFromTariff(t, line, ctx);
    EXPECT_TRUE(out.not_finished);
    EXPECT_DOUBLE_EQ(out.zarib_k, 3.0);
}

}  // namespace
