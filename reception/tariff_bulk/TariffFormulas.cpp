/*
 * Computes new prices for one tariff row in place, without saving it. The bulk operations call
 * these functions row by row and write the row back afterwards. In updateWithK, raiseYearly and
 * resplit the price is settled first, the shares follow from it, and the payable comes last
 * because it is built from those columns.
 */
#include "reception/tariff_bulk/TariffFormulas.h"
#include "reception/pricing/Pricing.h"

namespace clinic::reception::tariffbulk {

using catalogue::ServiceRow;

namespace {
Money stored(const Money& exact) { return reception::pricing::whole(exact); }
}  // namespace

Money percentOf(const Money& v, qint64 x) { return stored(v.percent(x, Rounding::HalfEven)); }

Money grownBy(const Money& v, qint64 x) { return stored(v + v.percent(x, Rounding::HalfEven)); }

Money kTimes(qint64 k, double units) {
    return stored(Money::whole(k).times(Money::fromDouble(units), Rounding::HalfEven));
}

void splitShares(ServiceRow& s, qint64 p) {
    // The same split the row editor and admission use, so a row priced here or by hand
    // shows the same shares.
    const reception::pricing::Shares sh = reception::pricing::sharesByPercent(s.r_azad, Money::whole(p));
    s.r_bimar = sh.patient;
    s.r_bimeh = sh.insurer;
}

void recomputePayable(ServiceRow& s) { s.r_bed = s.payable(); }

void updateWithK(ServiceRow& s, const Params& x) {
    const bool withK = x.k > 0;
    if (withK && s.zarib_k > 0) {
        // The patient's share is taken of the exact product, not of the rounded price.
        const Money price = Money::whole(x.k).times(Money::fromDouble(s.zarib_k), Rounding::HalfEven);
        s.r_azad = stored(price);
        s.r_bimar = stored(price.percent(x.p, Rounding::HalfEven));
        // Taking the insurer's share as the remainder keeps the two shares equal to the price: 333
        // at 50 % gives the patient 166 (166.5 to even) and the insurer 167.
        s.r_bimeh = s.r_azad - s.r_bimar;
        s.r_pezeshk = s.r_azad;
        s.r_mabeh = Money();
        s.r_takhfif = Money();
    }
    if (withK && x.a > 0) {
        // The patient's share stays: what the price gains over the insurer becomes discount.
        s.r_azad = grownBy(s.r_azad, x.a);
        s.r_bimeh = grownBy(s.r_bimeh, x.a);
    }
    if (withK && x.t > 0) {
        s.r_azad = grownBy(s.r_azad, x.t);
        s.r_bimeh = grownBy(s.r_bimeh, x.t);
        s.r_bimar = grownBy(s.r_bimar, x.t);
    }
    // Must follow both increases. With price 2500 split 750 and 1750 and x.a = 10, the price
    // becomes 2750 and the insurer's share 1925, so the discount is 75 and the patient still owes
    // 750.
    s.r_takhfif = s.r_azad - s.r_bimeh - s.r_bimar;
    if (withK && s.zarib_k_masraf > 0) s.r_mabeh = kTimes(x.k, s.zarib_k_masraf);
    if (withK && s.zarib_k_labratvar > 0) s.r_mabeh = s.r_mabeh + kTimes(x.k, s.zarib_k_labratvar);
    recomputePayable(s);
}

void raiseYearly(ServiceRow& s, const Params& x) {
    s.r_azad = grownBy(s.r_azad, x.q);
    splitShares(s, x.p);
    s.r_pezeshk = s.r_azad;
    recomputePayable(s);
}

void resplit(ServiceRow& s, qint64 p) {
    splitShares(s, p);
    s.r_pezeshk = s.r_azad;
    recomputePayable(s);
}

void roundPayable(ServiceRow& s, qint64 base) {
    recomputePayable(s);
    // A zero base would divide by zero below, and a negative payable would give a negative
    // remainder.
    if (base <= 0 || s.r_bed.isNegative()) return;
    const int64_t unit = Money::whole(base).units();
    const int64_t rest = s.r_bed.units() % unit;
    if (rest == 0) return;
    // For a payable of 12340 and a base of 500 the remainder is 340, so 160 goes into r_mabeh and
    // the payable becomes 12500.
    s.r_mabeh = s.r_mabeh + Money::fromUnits(unit - rest);
    recomputePayable(s);
}

void priceFromLink(ServiceRow& s, const Money& linkPrice, qint64 p) {
    s.r_azad = linkPrice;
    splitShares(s, p);
}

}  // namespace clinic::reception::tariffbulk
