#pragma once
// The tooth tables of a chart: the 32 permanent teeth in FDI order (quadrant, then position
// from the midline), their column names, and the captions a tooth shows: the position digit,
// or for a primary tooth of positions 1 to 5 its letter A to E.
#include <QString>
#include <array>

namespace clinic::dental::chart {

inline constexpr int ToothCount = 32;
inline constexpr int PrimaryCount = 20;   // positions 1 to 5 of each quadrant
inline constexpr int RowCount = 7;        // row 0 (fixed items) and rows 1 to 6 (kinds)

// 11..18, 21..28, 31..38, 41..48.
const std::array<int, ToothCount>& teeth();
// 11..15, 21..25, 31..35, 41..45.
const std::array<int, PrimaryCount>& primaryTeeth();
// Index of a tooth in teeth() / primaryTeeth(); -1 when it names no such tooth.
int toothIndex(int tooth);
int primaryIndex(int tooth);
bool isTooth(int tooth);
// Whether a tooth of this number can be shown as a primary tooth (positions 1 to 5).
bool hasPrimary(int tooth);

QString toothColumn(int tooth);       // "d16"
QString primaryColumn(int tooth);     // "d14c"
QString extraColumn(int quadrant);    // "d19" .. "d49" for quadrants 1..4

// "1".."8", or "A".."E" for a primary tooth of positions 1 to 5.
QString toothCaption(int tooth, bool primary);
// The caption every mark shows for a whole chart: adult, digits; child, letters for 1 to 5.
inline QString chartCaption(int tooth, bool adult) { return toothCaption(tooth, !adult); }

}  // namespace clinic::dental::chart
