#pragma once
// The one money type: a 64-bit count of ten-thousandths (four decimals, like the
// NUMERIC(19,4) columns). No floating point in arithmetic; doubles only cross the
// border when a database engine hands one back, and are rounded to four decimals there.
// An amount beyond ±922,337,203,685,477.5807 does not fit; it is refused with MoneyError,
// never wrapped round to a wrong amount.
#include "core/errors/InputError.h"
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <compare>

namespace clinic {

// An amount refused: out of range, or a text that is not an amount.
class MoneyError : public InputError {
public:
    using InputError::InputError;
};

enum class Rounding { HalfEven, HalfAwayFromZero, Down /* toward zero */, Up /* away from zero */ };

class Money {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(int64_t tenThousandths) { Money m; m.m_v = tenThousandths; return m; }
    static Money whole(int64_t amount) { return fromUnits(checkedMul(amount, Scale)); }
    // Parses "1234", "-12.5", "1,234,567.5", Persian or Arabic digits and separators. Commas
    // only group thousands ("1,2,3", "12,34" and "1.234,5" are no amounts). False on anything
    // else, and on an amount out of range.
    static bool tryParse(const QString& text, Money& out);
    // 0 for an empty text; MoneyError for a text tryParse refuses.
    static Money parse(const QString& text);
    // Rounded to four decimals, halves away from zero; MoneyError for NaN, infinity or out of range.
    static Money fromDouble(double d);
    static Money fromVariant(const QVariant& v);

    constexpr int64_t units() const { return m_v; }
    double toDouble() const { return double(m_v) / Scale; }
    bool isZero() const { return m_v == 0; }
    bool isNegative() const { return m_v < 0; }

    // Whole amount by the given rounding.
    Money rounded(Rounding mode = Rounding::HalfEven) const { return roundedTo(0, mode); }
    Money roundedTo(int decimals, Rounding mode = Rounding::HalfEven) const;
    int64_t toWhole(Rounding mode = Rounding::HalfEven) const { return rounded(mode).m_v / Scale; }

    // amount * percent / 100, exact to four decimals, rounded there by mode.
    Money percent(const Money& pct, Rounding mode = Rounding::HalfEven) const;
    Money percent(int64_t pct, Rounding mode = Rounding::HalfEven) const { return percent(whole(pct), mode); }
    // amount * factor (factor itself may carry four decimals, e.g. a count or a coefficient).
    Money times(const Money& factor, Rounding mode = Rounding::HalfEven) const;
    Money times(int64_t n) const { return fromUnits(checkedMul(m_v, n)); }
    Money dividedBy(int64_t n, Rounding mode = Rounding::HalfEven) const;

    Money abs() const { return m_v < 0 ? -*this : *this; }
    Money operator-() const { return fromUnits(checkedSub(0, m_v)); }
    Money operator+(Money o) const { return fromUnits(checkedAdd(m_v, o.m_v)); }
    Money operator-(Money o) const { return fromUnits(checkedSub(m_v, o.m_v)); }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money&) const = default;

    // "12345.5" (no grouping, trailing zeros dropped): for files and edit boxes.
    QString toPlainText() const;
    // "12,345.5": for screens and prints; whole amounts show no decimals.
    QString toDisplayText() const;
    // "12345.5000": what is bound to a NUMERIC(19,4) column.
    QString toSqlText() const;
    QVariant toVariant() const { return QVariant::fromValue(*this); }

    // The message of an amount out of range.
    static QString tooLargeText();

private:
    static int64_t divRound(__int128 num, __int128 den, Rounding mode);
    [[noreturn]] static void overflow();
    static int64_t checkedAdd(int64_t a, int64_t b) { int64_t r; if (__builtin_add_overflow(a, b, &r)) overflow(); return r; }
    static int64_t checkedSub(int64_t a, int64_t b) { int64_t r; if (__builtin_sub_overflow(a, b, &r)) overflow(); return r; }
    static int64_t checkedMul(int64_t a, int64_t b) { int64_t r; if (__builtin_mul_overflow(a, b, &r)) overflow(); return r; }
    int64_t m_v = 0;
};

inline Money min(Money a, Money b) { return a < b ? a : b; }
inline Money max(Money a, Money b) { return a < b ? b : a; }

}  // namespace clinic

Q_DECLARE_METATYPE(clinic::Money)
