/*
 * Computes the body-mass index and rounds it to two decimals: 170 and 70 give 24.22.
 */
#include "patients/examination/BodyMassIndex.h"
#include <cmath>

namespace clinic::patients::examination {

std::optional<double> Mohasebe_BMI(double height, double weight) {
    // Written as !(height > 0) so that a NaN height is refused too.
    if (!(height > 0) || !std::isfinite(height) || !std::isfinite(weight)) return std::nullopt;
    const double metres = height / 100.0;
    return weight / (metres * metres);
}

double Format_Float_2(double value) { return QString::number(value, 'f', 2).toDouble(); }

QString noHeightMessage() {
    return QString::fromUtf8(" قد وارد نشده است ، BMI محاسبه نمی شود ");
}

}  // namespace clinic::patients::examination
