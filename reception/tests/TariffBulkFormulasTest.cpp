/*
 * Runs the bulk tariff formulas on service rows held in memory and compares the nine priced
 * columns with expected whole amounts. One table drives the test: an entry holds a starting row, a
 * lambda that calls one formula, and the amounts it should leave. The loop applies the lambda to a
 * copy of the row and compares all nine columns, so a column the formula must leave alone is
 * checked as well as one it changes.
 */
#include "reception/tariff_bulk/TariffFormulas.h"

#include <gtest/gtest.h>
#include <functional>

using namespace clinic;
using namespace clinic::reception;
using reception::catalogue::ServiceRow;

namespace {

// The priced columns of a row in whole amounts, in this order.
struct Amounts {
    // Cases fill these by position, so swapping or inserting a field shifts the numbers in the
    // whole table. Values left off the end are 0, and in an expected result that 0 is compared
    // too.
    qint64 azad = 0, bimar = 0, bimeh = 0, mabeh = 0, takhfif = 0, pezeshk = 0, yaraneh = 0, mokammel = 0, bed = 0;
};

ServiceRow rowOf(const Amounts& a, double zk = 0, double zkMasraf = 0, double zkLab = 0) {
    ServiceRow s;
    s.r_azad = Money::whole(a.azad);
    s.r_bimar = Money::whole(a.bimar);
    s.r_bimeh = Money::whole(a.bimeh);
    s.r_mabeh = Money::whole(a.mabeh);
    s.r_takhfif = Money::whole(a.takhfif);
    s.r_pezeshk = Money::whole(a.pezeshk);
    s.r_yaraneh = Money::whole(a.yaraneh);
    s.r_mokammel = Money::whole(a.mokammel);
    s.r_bed = Money::whole(a.bed);
    // These are fractional unit counts, not amounts: 2.5 units at K 1000 give a price of 2500.
    s.zarib_k = zk;
    s.zarib_k_masraf = zkMasraf;
    s.zarib_k_labratvar = zkLab;
    return s;
}

// The checks are non-fatal, so a failing case reports each wrong column and the later cases still
// run.
void expectAmounts(const ServiceRow& s, const Amounts& e) {
    EXPECT_EQ(s.r_azad, Money::whole(e.azad)) << "r_azad " << s.r_azad.toPlainText().toStdString();
    EXPECT_EQ(s.r_bimar, Money::whole(e.bimar)) << "r_bimar " << s.r_bimar.toPlainText().toStdString();
    EXPECT_EQ(s.r_bimeh, Money::whole(e.bimeh)) << "r_bimeh " << s.r_bimeh.toPlainText().toStdString();
    EXPECT_EQ(s.r_mabeh, Money::whole(e.mabeh)) << "r_mabeh " << s.r_mabeh.toPlainText().toStdString();
    EXPECT_EQ(s.r_takhfif, Money::whole(e.takhfif)) << "r_takhfif " << s.r_takhfif.toPlainText().toStdString();
    EXPECT_EQ(s.r_pezeshk, Money::whole(e.pezeshk)) << "r_pezeshk " << s.r_pezeshk.toPlainText().toStdString();
    EXPECT_EQ(s.r_yaraneh, Money::whole(e.yaraneh));
    EXPECT_EQ(s.r_mokammel, Money::whole(e.mokammel));
    EXPECT_EQ(s.r_bed, Money::whole(e.bed)) << "r_bed " << s.r_bed.toPlainText().toStdString();
}

struct Case {
    const char* name;
    ServiceRow in;
    std::function<void(ServiceRow&)> apply;
    Amounts out;
};

// p is the patient's percentage and k the price of one unit; q is the yearly raise, a the
// evaluation raise and t the specialty raise, in percent.
reception::tariffbulk::Params params(qint64 p, qint64 k, qint64 q = 0, qint64 a = 0, qint64 t = 0) {
    reception::tariffbulk::Params x;
    x.p = p;
    x.k = k;
    x.q = q;
    x.a = a;
    x.t = t;
    return x;
}

// The expected payable is r_azad - r_bimeh + r_mabeh - r_takhfif - r_yaraneh - r_mokammel; r_bimar
// is no term of it. In the K 0 case the discount is 1000 - 300 - 600 = 100 and the payable 1000 -
// 600 + 50 - 100 - 10 = 340.
TEST(TariffBulkFormulasTest, FormulasRoundHalvesToEvenAtEachStoredStep) {
    using namespace reception::tariffbulk;
    // The order of rounding shows in 5.4 units at K 1: the price is stored as 5, but the patient's
    // 50 % is taken from 5.4, so 2.7 becomes 3, where half of 5 would give 2. The evaluation raise
    // leaves r_bimar alone: 1000, 300, 700 at 10 % become 1100, 300, 770 and the gap of 30 goes to
    // r_takhfif. The specialty raise lifts r_bimar to 330 too, so no gap remains.
    const std::vector<Case> cases = {
        // Split of the free price: the patient's half taken whole (halves to even), the insurer the rest.
        {"split 15 at 50", rowOf({15}), [](ServiceRow& s) { splitShares(s, 50); }, {15, 8, 7}},
        {"split 25 at 50", rowOf({25}), [](ServiceRow& s) { splitShares(s, 50); }, {25, 12, 13}},
        {"split at 100", rowOf({900, 1, 2}), [](ServiceRow& s) { splitShares(s, 100); }, {900, 900, 0}},
        {"split at 0", rowOf({900, 1, 2}), [](ServiceRow& s) { splitShares(s, 0); }, {900, 0, 900}},

        // Payable raised to the next multiple of the base through r_mabeh.
        {"round 12,300 to 1000", rowOf({20000, 0, 7000, 0, 500, 0, 100, 100}),
         [](ServiceRow& s) { roundPayable(s, 1000); }, {20000, 0, 7000, 700, 500, 0, 100, 100, 13000}},
        {"round exact 13,000", rowOf({20000, 0, 7000}), [](ServiceRow& s) { roundPayable(s, 1000); },
         {20000, 0, 7000, 0, 0, 0, 0, 0, 13000}},
        {"round base 0 only recomputes", rowOf({20000, 0, 7700, 0, 0, 0, 0, 0, 1}),
         [](ServiceRow& s) { roundPayable(s, 0); }, {20000, 0, 7700, 0, 0, 0, 0, 0, 12300}},
        {"round negative payable stays", rowOf({1000, 0, 1300}), [](ServiceRow& s) { roundPayable(s, 1000); },
         {1000, 0, 1300, 0, 0, 0, 0, 0, -300}},

        // Update with K.
        {"K 0 keeps prices, recomputes discount and payable", rowOf({1000, 300, 600, 50, 0, 999, 10, 0, 1}, 3, 2, 2),
         [](ServiceRow& s) { updateWithK(s, params(30, 0, 0, 20, 20)); },
         {1000, 300, 600, 50, 100, 999, 10, 0, 340}},
        {"K with units, consumables and laboratory", rowOf({1, 1, 1, 9, 9, 1, 0, 0, 0}, 2.5, 0.5, 0.25),
         [](ServiceRow& s) { updateWithK(s, params(30, 1000)); },
         {2500, 750, 1750, 750, 0, 2500, 0, 0, 1500}},
        {"K patient share of the exact product", rowOf({0}, 5.4),
         [](ServiceRow& s) { updateWithK(s, params(50, 1)); }, {5, 3, 2, 0, 0, 5, 0, 0, 3}},
        {"K price half to even", rowOf({0}, 2.5), [](ServiceRow& s) { updateWithK(s, params(100, 1)); },
         {2, 2, 0, 0, 0, 2, 0, 0, 2}},
        {"K without units still raises by evaluation", rowOf({1000, 300, 700, 0, 0, 1000}, 0),
         [](ServiceRow& s) { updateWithK(s, params(30, 1000, 0, 10)); },
         {1100, 300, 770, 0, 30, 1000, 0, 0, 300}},
        {"K with specialty increase", rowOf({1000, 300, 700}, 0),
         [](ServiceRow& s) { updateWithK(s, params(30, 1000, 0, 0, 10)); },
         {1100, 330, 770, 0, 0, 0, 0, 0, 330}},

        // Yearly percentage.
        {"yearly 10", rowOf({100000, 100000, 0, 500, 200, 0, 100, 100}),
         [](ServiceRow& s) { raiseYearly(s, params(30, 0, 10)); },
         {110000, 33000, 77000, 500, 200, 110000, 100, 100, 33100}},
        {"yearly half to even", rowOf({15}), [](ServiceRow& s) { raiseYearly(s, params(0, 0, 10)); },
         {16, 0, 16, 0, 0, 16, 0, 0, 0}},
        {"re-split", rowOf({1000, 0, 1000, 0, 0, 5}), [](ServiceRow& s) { resplit(s, 25); },
         {1000, 250, 750, 0, 0, 1000, 0, 0, 250}},
        {"link price", rowOf({1, 1, 0, 0, 0, 7, 0, 0, 4}),
         [](ServiceRow& s) { priceFromLink(s, Money::whole(15), 50); }, {15, 8, 7, 0, 0, 7, 0, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceRow s = c.in;
        c.apply(s);
        expectAmounts(s, c.out);
    }
}

}  // namespace
