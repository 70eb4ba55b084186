#pragma once
// The whole-amount rules of the package vouchers and the dates their descriptions carry.
#include "core/money/Money.h"

#include <QString>

namespace clinic::accounts::books {

// Trunc toward zero to a whole amount.
inline Money wholeDown(Money m) { return m.rounded(Rounding::Down); }
// Trunc(amount / 100): Nosa keeps its books in hundreds.
inline Money hundredthDown(Money m) { return m.dividedBy(100, Rounding::Down).rounded(Rounding::Down); }
// Trunc(amount × percent / 100), exact in fixed point before the cut.
inline Money shareDown(Money amount, Money percent) {
    return amount.percent(percent, Rounding::Down).rounded(Rounding::Down);
}
// " تا " + to when the range spans more than one day, for descriptions that name both dates.
inline QString rangeTail(const QString& from, const QString& to) {
    return from == to ? QString() : QStringLiteral(" تا ") + to;
}

}  // namespace clinic::accounts::books
