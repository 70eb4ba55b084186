#pragma once
// The price formulas of one tariff row, as the bulk price changes apply them. Pure
// functions over the row's values: no database, no windows.
//
// Rounding: a product or a percentage is exact to four decimals (halves to the even
// neighbour), and what is stored in a whole-amount column is then rounded to the whole
// number, halves to the even neighbour. Each step stores its result before the next one
// reads it, so a later step sees the whole amount, not the fraction.
#include "reception/catalogue/ServiceRow.h"

namespace clinic::reception::tariffbulk {

// The numbers of the tariff window's bottom panel, as whole numbers.
struct Params {
    qint64 p = 100;   // patient percentage of the free price
    qint64 k = 0;     // money per K unit for the year
    qint64 q = 0;     // yearly increase, percent
    qint64 a = 0;     // evaluation increase of price and insurer share, percent
    qint64 t = 0;     // specialty increase of price and both shares, percent
    qint64 b = 0;     // rounding base of the payable (0: none)
};

// x % of v, stored whole.
Money percentOf(const Money& v, qint64 x);
// v grown by x % of itself, stored whole.
Money grownBy(const Money& v, qint64 x);
// K times a number of K units, stored whole.
Money kTimes(qint64 k, double units);

// r_bimar = p % of r_azad; r_bimeh = r_azad - r_bimar.
void splitShares(catalogue::ServiceRow& s, qint64 p);
// r_bed = r_azad + r_mabeh - r_bimeh - r_takhfif - r_yaraneh - r_mokammel.
void recomputePayable(catalogue::ServiceRow& s);

// The update with K: price from K and the row's K units (when both are above 0), the
// evaluation and specialty increases, the discount that closes the shares, consumables and
// laboratory K units into r_mabeh, and the payable. The discount and the payable are
// recomputed for every row, whatever K is.
void updateWithK(catalogue::ServiceRow& s, const Params& x);
// The yearly increase: price grown by q %, re-split by p, doctor's price = price, payable.
void raiseYearly(catalogue::ServiceRow& s, const Params& x);
// The re-split: shares by p, doctor's price = price, payable.
void resplit(catalogue::ServiceRow& s, qint64 p);
// The payable, then raised to the next multiple of the base through r_mabeh (base above 0,
// payable not already a multiple; a negative payable stays).
void roundPayable(catalogue::ServiceRow& s, qint64 base);
// The price of the link list, split by p. Other columns, the payable included, stay.
void priceFromLink(catalogue::ServiceRow& s, const Money& linkPrice, qint64 p);

}  // namespace clinic::reception::tariffbulk
