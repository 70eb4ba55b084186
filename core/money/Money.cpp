/*
 * Does the rounding, parsing and formatting behind the money type, with integer arithmetic
 * throughout except where a double is taken in. Products and quotients pass through one 128-bit
 * division that rounds once and then checks the 64-bit range. Texts are normalised to Latin
 * digits, checked for shape and gathered digit by digit. The display form is built from the plain
 * form, and that from the SQL form, so a change to the SQL form reaches all three.
 */
#include "core/money/Money.h"
#include "core/text/Digits.h"

#include <QRegularExpression>
#include <cmath>

namespace clinic {

void Money::overflow() { throw MoneyError(tooLargeText()); }

QString Money::tooLargeText() { return QStringLiteral(" مبلغ بيش از حد مجاز است "); }

// Truncates first, then moves one step away from zero if the mode asks for it. With HalfEven
// 25000/10000 leaves q=2 and an exact tie, and stays 2 because 2 is even; 35000/10000 becomes 4.
// The divisor must not be zero.
int64_t Money::divRound(__int128 num, __int128 den, Rounding mode) {
    if (den < 0) { num = -num; den = -den; }
    __int128 q = num / den;
    __int128 r = num % den;           // same sign as num
    const bool neg = num < 0;
    // Doubling the remainder compares it with half the divisor without losing a bit when the
    // divisor is odd.
    const __int128 r2 = (r < 0 ? -r : r) * 2;
    bool away = false;
    if (r != 0) {
        switch (mode) {
        case Rounding::Down: away = false; break;
        case Rounding::Up: away = true; break;
        case Rounding::HalfAwayFromZero: away = r2 >= den; break;
        case Rounding::HalfEven:
            if (r2 > den) away = true;
            else if (r2 < den) away = false;
            else away = (q % 2) != 0;
            break;
        }
    }
    if (away) q += neg ? -1 : 1;
    if (q > INT64_MAX || q < INT64_MIN) overflow();
    return int64_t(q);
}

// Divides by the step and multiplies back: for two decimals the step is 100, so 12.3456 (123456
// units) becomes 1235 steps, or 12.35. The multiplication is checked because rounding up near the
// limit can leave the range.
Money Money::roundedTo(int decimals, Rounding mode) const {
    if (decimals >= 4) return *this;
    int64_t step = 1;
    for (int i = decimals; i < 4; ++i) step *= 10;
    return fromUnits(checkedMul(divRound(m_v, step, mode), step));
}

// 9 percent of 200 is 2000000 * 90000 / 1000000 = 180000 units, or 18. The 128-bit product cannot
// overflow, and rounding happens once, at the end.
Money Money::percent(const Money& pct, Rounding mode) const {
    // m_v (1e-4) * pct.m_v (1e-4) / 100 -> divide by 1e4 * 100
    return fromUnits(divRound(__int128(m_v) * pct.m_v, __int128(Scale) * 100, mode));
}

Money Money::times(const Money& factor, Rounding mode) const {
    return fromUnits(divRound(__int128(m_v) * factor.m_v, Scale, mode));
}

// A divisor of zero gives zero rather than an error. Parts need not add up to the whole: 10
// divided by 3 is 3.3333, and three of those make 9.9999.
Money Money::dividedBy(int64_t n, Rounding mode) const {
    if (n == 0) return Money();
    return fromUnits(divRound(m_v, n, mode));
}

namespace {
bool allDigits(const QString& s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The whole part as typed: plain digits, or groups of three after a first group of one to
// three ("1,234,567"); a comma anywhere else makes it no amount.
bool wholeDigits(const QString& part, QString& digits) {
    // An empty part passes here, which lets ".5" be read; tryParse refuses the text when both
    // sides of the point are empty.
    if (!part.contains(QLatin1Char(','))) {
        digits = part;
        return allDigits(part);
    }
    const QStringList groups = part.split(QLatin1Char(','));
    for (int i = 0; i < groups.size(); ++i) {
        const QString& g = groups[i];
        const bool sized = i == 0 ? (g.size() >= 1 && g.size() <= 3) : g.size() == 3;
        if (!sized || !allDigits(g)) return false;
    }
    digits = groups.join(QString());
    return true;
}
}  // namespace

// Leaves out untouched when it returns false. "12.34567" gives whole 12, fraction 3456 and a fifth
// decimal 7 that rounds up, so 123457 units.
bool Money::tryParse(const QString& input, Money& out) {
    QString t = toLatinDigits(input).trimmed();
    t.replace(QChar(0x066C), QLatin1Char(','));  // Arabic thousands separator
    t.replace(QChar(0x066B), QLatin1Char('.'));  // Arabic decimal separator
    bool neg = false;
    if (!t.isEmpty() && (t[0] == '-' || t[0] == '+')) {
        neg = t[0] == '-';
        t.remove(0, 1);
    }
    const int dot = t.indexOf(QLatin1Char('.'));
    const QString wholePart = dot < 0 ? t : t.left(dot);
    const QString fracPart = dot < 0 ? QString() : t.mid(dot + 1);
    QString whole;
    if (!wholeDigits(wholePart, whole) || !allDigits(fracPart)) return false;
    if (whole.isEmpty() && fracPart.isEmpty()) return false;
    __int128 v = 0;
    for (QChar c : whole) {
        v = v * 10 + (c.unicode() - '0');
        if (v > INT64_MAX) return false;   // 20-digit texts stop here, before anything wraps
    }
    v *= Scale;
    int64_t frac = 0;
    // Missing decimals count as zeros, so "12.5" contributes 5000.
    for (int i = 0; i < 4; ++i) frac = frac * 10 + (i < fracPart.size() ? fracPart[i].unicode() - '0' : 0);
    v += frac;
    if (fracPart.size() > 4 && fracPart[4].unicode() >= '5') v += 1;   // fifth decimal rounds half away
    // Checked again because the scaling, or the carry from the fifth decimal, may pass the limit.
    if (v > INT64_MAX) return false;
    out = fromUnits(neg ? -int64_t(v) : int64_t(v));
    return true;
}

Money Money::parse(const QString& text) {
    if (text.trimmed().isEmpty()) return Money();
    Money m;
    if (tryParse(text, m)) return m;
    // The same text with every digit a zero reads: it was the size that did not fit.
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    // Tells the two failures apart: a well-formed but huge number parses once its digits are
    // zeros, while "12,34" turns into "00,00" and still fails on its grouping.
    if (tryParse(toLatinDigits(text).replace(digit, QStringLiteral("0")), m)) overflow();
    throw MoneyError(QStringLiteral(" مبلغ نادرست است : ") + text.trimmed());
}

Money Money::fromDouble(double d) {
    const double scaled = d * Scale;
    // 2^63 itself does not fit, and NaN compares false both ways.
    if (!(scaled > -9223372036854775808.0 && scaled < 9223372036854775808.0)) overflow();
    return fromUnits(int64_t(std::llround(scaled)));
}

// Null counts as zero. Integers are whole amounts, not units, so 5 means 5.0000; other types go
// through their text and can throw MoneyError.
Money Money::fromVariant(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return Money();
    if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>();
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return whole(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        return fromDouble(v.toDouble());
    default:
        return parse(v.toString());
    }
}

QString Money::toSqlText() const {
    const int64_t a = m_v < 0 ? -m_v : m_v;
    // The remainder is padded to four digits; without that 1.05 would be written as 1.5000's
    // look-alike "1.500".
    return QStringLiteral("%1%2.%3").arg(m_v < 0 ? "-" : "").arg(a / Scale).arg(a % Scale, 4, 10, QChar('0'));
}

QString Money::toPlainText() const {
    QString s = toSqlText();
    while (s.endsWith('0')) s.chop(1);
    // The point stops the loop above, so "100.0000" becomes "100" and keeps the zeros of its whole
    // part.
    if (s.endsWith('.')) s.chop(1);
    return s;
}

QString Money::toDisplayText() const {
    const QString plain = toPlainText();
    const int dot = plain.indexOf('.');
    QString intPart = dot < 0 ? plain : plain.left(dot);
    const QString fracPart = dot < 0 ? QString() : plain.mid(dot);
    const bool neg = intPart.startsWith('-');
    if (neg) intPart.remove(0, 1);
    QString grouped;
    for (int i = 0; i < intPart.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: "12345" gets one before
        // the 3. The sign was taken off first so that it is not counted as a digit.
        if (i > 0 && (intPart.size() - i) % 3 == 0) grouped += ',';
        grouped += intPart[i];
    }
    return (neg ? "-" : "") + grouped + fracPart;
}

}  // namespace clinic
