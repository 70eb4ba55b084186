#pragma once
// Small helpers the order's files share: amounts read from rows, texts cut to their columns.
#include "core/db/Row.h"
#include "core/money/Money.h"
#include <QString>

namespace clinic::lab::orders::detail {

inline Money money(const Row& r, const QString& column) { return Money::fromVariant(r.value(column)); }
// Tariff amounts are taken as whole numbers; a fraction is dropped toward zero.
inline Money whole(const Money& m) { return Money::whole(m.toWhole(Rounding::Down)); }
inline QString cut(const QString& text, int width) { return text.left(width); }
inline int flag(bool b) { return b ? 1 : 0; }

}  // namespace clinic::lab::orders::detail
