#pragma once
// The body-mass index of a measurement row.
#include <QString>
#include <optional>

namespace clinic::patients::examination {

// weight / (height / 100)², height in centimetres, weight in kilograms; nothing for a
// height that is not above 0 (a division by zero, or a meaningless index).
std::optional<double> Mohasebe_BMI(double height, double weight);
// The value rounded to two decimals, as its "0.00" text reads back.
double Format_Float_2(double value);
// Said instead of an index when the height is missing or not above 0.
QString noHeightMessage();

}  // namespace clinic::patients::examination
