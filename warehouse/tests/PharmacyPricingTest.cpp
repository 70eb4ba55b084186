#include "warehouse/pharmacy/LinePricing.h"
#include <gtest/gtest.h>

namespace clinic::warehouse::pharmacy {
namespace {

Money W(qint64 w) { return Money::whole(w); }

TEST(PharmacyPricing, PaidAmountRisesToTheNextThousandAndMultiplesStay) {
    const struct {
        const char* payable;
        qint64 paid;
    } cases[] = {{"23400", 24000}, {"24000", 24000}, {"0", 0}, {"1", 1000}, {"999.5", 1000}, {"-600", 0}, {"-1600", -1000}};
    for (const auto& c : cases)
        EXPECT_EQ(paidFor(Money::parse(QString::fromLatin1(c.payable))), W(c.paid)) << c.payable;
}

TEST(PharmacyPricing, LineAmountsFromUnitAmountsByCountInsuredAndFree) {
    Amounts unit{W(12000), W(3000), W(9000), W(100), W(50), W(0), W(0), W(400)};
    const PricedLine insured = priceLine(unit, 2, false);
    EXPECT_EQ(insured.amounts.r_azad, W(24000));
    EXPECT_EQ(insured.amounts.r_bimar, W(6000));
    EXPECT_EQ(insured.amounts.r_bimeh, W(18000));
    EXPECT_EQ(insured.amounts.r_pezeshk, W(800));
    // azad − bimeh − takhfif − yaraneh − mokammel + mabeh
    EXPECT_EQ(insured.r_bed, W(24000 - 18000 - 200 + 100));

    const PricedLine free = priceLine(unit, 2, true);
    EXPECT_EQ(free.amounts.r_bimar, W(24000));
    EXPECT_EQ(free.amounts.r_bimeh, W(0));
    EXPECT_EQ(free.r_bed, W(24000 - 200 + 100));

    // The subsidy and the supplementary insurer pay their shares: the patient pays the rest.
    const Amounts amoxicillin{W(25000), W(18000), W(7000), W(0), W(0), W(2000), W(5000), W(0)};
    EXPECT_EQ(priceLine(amoxicillin, 2, false).r_bed, W(22000));
    // Sold free, nobody but the patient pays for it.
    const PricedLine freeShared = priceLine(amoxicillin, 2, true);
    EXPECT_EQ(freeShared.amounts.r_yaraneh, W(0));
    EXPECT_EQ(freeShared.amounts.r_mokammel, W(0));
    EXPECT_EQ(freeShared.r_bed, W(50000));

    // Unit amounts count as whole money units before the count multiplies them.
    const PricedLine fraction = priceLine(Amounts{Money::parse("1000.6")}, 3, false);
    EXPECT_EQ(fraction.amounts.r_azad, W(3003));
}

TEST(PharmacyPricing, PayableIsPatientShareOfAllLinesPlusAdditionLessDiscount) {
    EXPECT_EQ(payable(W(32100), W(500), W(1200)), W(31400));
}

}  // namespace
}  // namespace clinic::warehouse::pharmacy
