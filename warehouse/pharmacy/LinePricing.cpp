#include "warehouse/pharmacy/LinePricing.h"
#include "records/sheet/SheetMoney.h"

namespace clinic::warehouse::pharmacy {

namespace {
Money wholeTimes(Money unit, qint64 count) { return Money::whole(unit.toWhole()).times(count); }
}  // namespace

PricedLine priceLine(const Amounts& unit, qint64 count, bool free) {
    PricedLine out;
    Amounts& a = out.amounts;
    a.r_azad = wholeTimes(unit.r_azad, count);
    a.r_bimar = wholeTimes(unit.r_bimar, count);
    a.r_bimeh = wholeTimes(unit.r_bimeh, count);
    a.r_takhfif = wholeTimes(unit.r_takhfif, count);
    a.r_mabeh = wholeTimes(unit.r_mabeh, count);
    a.r_yaraneh = wholeTimes(unit.r_yaraneh, count);
    a.r_mokammel = wholeTimes(unit.r_mokammel, count);
    a.r_pezeshk = wholeTimes(unit.r_pezeshk, count);
    if (free) {
        // A drug sold outside the insurance is paid by nobody but the patient: no insurer,
        // subsidy or supplementary share is claimed for it.
        a.r_bimar = a.r_azad;
        a.r_bimeh = a.r_yaraneh = a.r_mokammel = Money();
    }
    // What the line adds to the sheet's payable, by the sheet's own rule: the lines of a sheet
    // add up to what the patient is asked for it.
    out.r_bed = records::sheet::linePayable(a.r_azad, a.r_bimeh, a.r_yaraneh, a.r_mokammel, a.r_mabeh, a.r_takhfif);
    return out;
}

Money payable(Money lineShares, Money r_mabeh, Money r_takhfif) {
    return records::sheet::payable(lineShares, r_mabeh, r_takhfif);
}

Money paidFor(Money payable) {
    const Money thousand = Money::whole(1000);
    // Whole thousands, rounded up (toward +infinity): a negative payable rises toward 0.
    const Money down = payable.dividedBy(1000, Rounding::Down).rounded(Rounding::Down).times(1000);
    if (down == payable) return payable;
    return payable.isNegative() ? down : down + thousand;
}

}  // namespace clinic::warehouse::pharmacy
