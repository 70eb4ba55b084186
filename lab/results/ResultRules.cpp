#include "lab/results/ResultRules.h"
#include "core/text/Digits.h"
#include <cmath>

namespace clinic::lab::results {

namespace {
// Persian and Arabic-Indic digits as ASCII ones, the Arabic decimal separator as the point.
QString latinNumber(const QString& result) {
    QString t = toLatinDigits(result.trimmed());
    t.replace(QChar(0x066B), QLatin1Char('.'));
    return t;
}
}  // namespace

std::optional<double> resultNumber(const QString& result) {
    const QString t = latinNumber(result);
    if (t.isEmpty()) return std::nullopt;
    int i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit() && t[i].unicode() < 128) digits = true;
        else if (t[i] == '.' && !point) point = true;
        else return std::nullopt;
    }
    if (!digits) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString storedResult(const QString& result) { return resultNumber(result) ? latinNumber(result) : result; }

QString resultFlag(const QString& result, std::optional<double> low, std::optional<double> high) {
    const auto v = resultNumber(result);
    if (!v) return {};
    // A faulty definition (Low above High) can make a result both: it reads low.
    if (low && *v < *low) return QStringLiteral("L");
    if (high && *v > *high) return QStringLiteral("H");
    return {};
}

std::optional<Calculation> calculationOf(qint64 item) {
    using K = Calculation::Kind;
    switch (item) {
    case 13: return Calculation{13, K::Formula13, 11, 12, 0, 0};    // R(11) / 5 + R(12)
    case 14: return Calculation{14, K::Formula14, 12, 13, 10, 0};   // R(12) + R(13) - R(10)
    case 306: return Calculation{306, K::Ratio, 305, 303, 0, 2};
    case 307: return Calculation{307, K::Ratio, 304, 303, 0, 2};
    case 308: return Calculation{308, K::Ratio, 305, 304, 0, 2};
    default: return std::nullopt;
    }
}

QString roundedText(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // A value one ulp off an exact half (3.5 read as 3.4999999...) is still a half.
    const double fl = std::floor(scaled);
    const double frac = scaled - fl;
    double whole;
    if (std::fabs(frac - 0.5) < 1e-9 * std::max(1.0, std::fabs(scaled)))
        whole = std::fmod(fl, 2.0) == 0 ? fl : fl + 1;
    else
        whole = std::round(scaled);
    if (whole == 0) whole = 0;   // no "-0"
    return QString::number(whole / scale, 'f', decimals);
}

}  // namespace clinic::lab::results
