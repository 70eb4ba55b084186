#include "core/text/NumberInput.h"
#include "core/text/Digits.h"

#include <limits>

namespace clinic::text {

QString notANumberText(const QString& caption) {
    return QStringLiteral(" در «%1» عدد وارد نمایید ").arg(caption.trimmed());
}

QString notAWholeNumberText(const QString& typed) {
    return QStringLiteral(" «%1» عدد صحيح نيست ").arg(typed);
}

QString numberTooLargeText(const QString& caption) {
    return QStringLiteral(" عدد «%1» بيش از حد مجاز است ").arg(caption.trimmed());
}

std::optional<qint64> readInteger(const QString& text, const QString& caption, const QString& field) {
    const QString t = toLatinDigits(text).trimmed();
    if (t.isEmpty()) return std::nullopt;
    const int start = (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) ? 1 : 0;
    if (start == t.size()) throw InputError(notANumberText(caption), field);
    for (int i = start; i < t.size(); ++i)
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9')) throw InputError(notANumberText(caption), field);
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok) throw InputError(numberTooLargeText(caption), field);   // digits only, so it is the size
    return v;
}

std::optional<qint64> readCode(const QString& text, const QString& caption, const QString& field) {
    const std::optional<qint64> v = readInteger(text, caption, field);
    if (v) requireCode(*v, caption, field);
    return v;
}

qint64 requireCode(qint64 code, const QString& caption, const QString& field) {
    if (code < std::numeric_limits<qint32>::min() || code > std::numeric_limits<qint32>::max())
        throw InputError(numberTooLargeText(caption), field);
    return code;
}

std::optional<Money> readMoney(const QString& text, const QString& caption, const QString& field) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    try {
        return Money::parse(text);
    } catch (const MoneyError& e) {
        const bool tooLarge = e.message() == Money::tooLargeText();
        throw InputError(tooLarge ? numberTooLargeText(caption) : notANumberText(caption), field);
    }
}

std::optional<double> readDecimal(const QString& text, const QString& caption, const QString& field) {
    const std::optional<Money> m = readMoney(text, caption, field);
    if (!m) return std::nullopt;
    return m->toDouble();
}

}  // namespace clinic::text
