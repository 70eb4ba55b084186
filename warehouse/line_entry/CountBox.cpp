/*
 * Reads a count through the money parser and lets only whole values through.
 */
#include "warehouse/line_entry/CountBox.h"
#include "core/money/Money.h"
#include "core/text/NumberInput.h"

namespace clinic::warehouse {

std::optional<qint64> readCount(const QString& text) {
    const std::optional<Money> m = text::readMoney(text, CountCaption, QStringLiteral("count"));
    if (!m) return std::nullopt;
    // 2.5 differs from its rounded value and throws.
    if (m->rounded() != *m) throw InputError(FractionalCountText, QStringLiteral("count"));
    return m->toWhole();
}

}  // namespace clinic::warehouse
