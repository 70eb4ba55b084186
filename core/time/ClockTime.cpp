#include "core/time/ClockTime.h"

#include "core/text/Digits.h"

#include <QRegularExpression>

namespace clinic::clocktime {

// A time typed in Persian or Arabic-Indic digits names the same minute; fromTyped hands it
// back in Latin digits, the form every stored time is compared in.

bool isClockTime(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return re.match(toLatinDigits(text).trimmed()).hasMatch();
}

QString fromTyped(const QString& typed) {
    static const QRegularExpression parts(QStringLiteral("^(\\d{1,2})[:.](\\d{1,2})$|^(\\d{2})(\\d{2})$"));
    const auto m = parts.match(toLatinDigits(typed).trimmed());
    if (!m.hasMatch()) return {};
    const int h = (m.captured(1).isEmpty() ? m.captured(3) : m.captured(1)).toInt();
    const int mi = (m.captured(2).isEmpty() ? m.captured(4) : m.captured(2)).toInt();
    if (h > 23 || mi > 59) return {};
    return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(mi, 2, 10, QLatin1Char('0'));
}

}  // namespace clinic::clocktime
