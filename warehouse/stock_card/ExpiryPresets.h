#pragma once
// The expiry presets of the stock card's filters: each gives a real pair of bounds counted
// from the working date, so "next week" lists what expires within the next seven days.
#include <QString>

namespace clinic::warehouse {

enum class ExpiryPreset { None = -1, Today = 0, NextWeek = 1, NextMonth = 2, Range = 3 };

struct ExpiryBounds {
    QString from, to;
};

// Today: the working date only. Next week: the working date and the six days after it.
// Next month: the working date up to the same day a month later. Range: both bounds start
// at the working date for the user to widen. A working date that is not a valid day
// gives empty bounds.
ExpiryBounds expiryBounds(ExpiryPreset preset, const QString& workingDate);

}  // namespace clinic::warehouse
