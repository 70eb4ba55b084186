#include "dental/printout/ChartPrintTexts.h"

namespace clinic::dental {

QString quadrantPrintText(const std::array<bool, 8>& planned, int extra, bool adult) {
    QString text;
    // What does not fit in the printed box is dropped, piece by piece.
    auto append = [&text](const QString& piece) { text = (text + piece).left(PrintTextWidth); };
    for (int pos = 1; pos <= 8; ++pos) {
        if (!planned[pos - 1]) continue;
        const QString mark = (adult || pos > 5) ? QString::number(pos) : QString(QChar('A' + pos - 1));
        append(pos == 1 ? mark : QLatin1Char('-') + mark);
    }
    if (extra > 0) append(QStringLiteral("-EZ[") + QString::number(extra) + QLatin1Char(']'));
    return text;
}

}  // namespace clinic::dental
