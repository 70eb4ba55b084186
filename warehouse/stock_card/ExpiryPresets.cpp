#include "warehouse/stock_card/ExpiryPresets.h"
#include "core/date/DateText.h"

namespace clinic::warehouse {

namespace {
// The same day a month later; a day the next month lacks becomes its last day.
QString monthLater(const QString& d) {
    int y = 0, m = 0, day = 0;
    if (!date::split(d, y, m, day)) return {};
    if (++m > 12) { m = 1; ++y; }
    while (day > 28 && !date::isValid(date::format(y, m, day))) --day;
    return date::format(y, m, day);
}
}  // namespace

ExpiryBounds expiryBounds(ExpiryPreset preset, const QString& workingDate) {
    const QString today = workingDate.trimmed();
    if (preset == ExpiryPreset::None || !date::isValid(today)) return {};
    switch (preset) {
    case ExpiryPreset::NextWeek: return {today, date::addDays(today, 6)};
    case ExpiryPreset::NextMonth: return {today, monthLater(today)};
    case ExpiryPreset::Today:
    case ExpiryPreset::Range:
    default: return {today, today};
    }
}

}  // namespace clinic::warehouse
