#pragma once
// The compact tooth lists of the chart printout: per treatment row and quadrant, the planned
// teeth from the midline outward ("1-3-6", "A-B-E", "-3-6"), then the extra tooth
// ("-EZ[12]"), at most 20 characters. Done and unplanned teeth are left out.
#include <QString>
#include <array>

namespace clinic::dental {

inline constexpr int PrintTextWidth = 20;

// planned[i]: position i + 1 is planned (a done tooth is not); extra: the row's extra tooth
// of the quadrant, printed only above 0. adult: digits, else letters A to E for positions 1 to 5.
QString quadrantPrintText(const std::array<bool, 8>& planned, int extra, bool adult);

}  // namespace clinic::dental
