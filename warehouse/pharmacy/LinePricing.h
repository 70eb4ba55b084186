#pragma once
// The arithmetic of the pharmacy desk, apart from any table: a line's amounts from its
// service's unit amounts and count, the sheet's payable, and the paid amount the payable
// calls for. All in Money; unit amounts count as whole money units, as the desk prices them.
#include "core/money/Money.h"

namespace clinic::warehouse::pharmacy {

// The eight unit amounts of a service row (darmanha), or a line's amounts after pricing.
struct Amounts {
    Money r_azad, r_bimar, r_bimeh, r_takhfif, r_mabeh, r_yaraneh, r_mokammel, r_pezeshk;
};

struct PricedLine {
    Amounts amounts;
    Money r_bed;       // what the patient owes for the line
};

// Each unit amount taken as a whole number × count; a free line (outside the insurance)
// puts its whole free price on the patient and nothing on the insurer, the subsidy or the
// supplementary insurer; then r_bed is what the line adds to the sheet's payable
// (records::sheet::linePayable: r_azad − r_bimeh − r_takhfif − r_yaraneh − r_mokammel + r_mabeh).
PricedLine priceLine(const Amounts& unit, qint64 count, bool free);

// The sheet's payable (records::sheet::payable): its lines' shares (free price less the
// insurer's, subsidy's and supplementary insurer's) + addition − discount.
Money payable(Money lineShares, Money r_mabeh, Money r_takhfif);

// The amount the patient is asked to pay: the payable raised to the next multiple of 1000;
// a payable that is a multiple already stays (23,400 → 24,000; 24,000 → 24,000; 0 → 0).
Money paidFor(Money payable);

}  // namespace clinic::warehouse::pharmacy
