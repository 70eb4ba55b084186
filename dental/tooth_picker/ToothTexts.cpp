#include "dental/tooth_picker/ToothTexts.h"
#include "core/text/Digits.h"
#include "core/text/NumberInput.h"

#include <algorithm>

namespace clinic::dental {

namespace {
// Boxes first..first+count-1 carry quadrant q's positions from the midline outward.
void addRun(std::vector<ToothBox>& out, int first, char quadrant, const char* positions) {
    for (int i = 0; positions[i]; ++i)
        out.push_back({first + i, QString(QChar(quadrant)) + QChar(positions[i])});
}
}  // namespace

const std::vector<ToothBox>& toothBoxes() {
    static const std::vector<ToothBox> boxes = [] {
        std::vector<ToothBox> b;
        addRun(b, 9, '1', "12345678");
        addRun(b, 1, '2', "12345678");
        addRun(b, 17, '3', "12345678");
        addRun(b, 25, '4', "12345678");
        addRun(b, 38, '1', "ABCDE");
        addRun(b, 33, '2', "ABCDE");
        addRun(b, 43, '3', "ABCDE");
        addRun(b, 48, '4', "ABCDE");
        std::sort(b.begin(), b.end(), [](const ToothBox& x, const ToothBox& y) { return x.number < y.number; });
        return b;
    }();
    return boxes;
}

QString quadrantCode(const QString& toothCode) {
    switch (toothCode.isEmpty() ? 0 : toothCode.at(0).unicode()) {
    case '1': return QStringLiteral("UR");
    case '2': return QStringLiteral("UL");
    case '3': return QStringLiteral("LL");
    case '4': return QStringLiteral("LR");
    default: return {};
    }
}

QString tickEntry(const QString& toothCode, bool quadrantNotation) {
    if (quadrantNotation)
        return QLatin1Char(',') + quadrantCode(toothCode) + QLatin1Char(' ') + toothCode.mid(1, 1);
    return QLatin1Char(',') + toothCode;
}

ExtraTeeth extraTeethEntries(const QStringList& boxTexts) {
    ExtraTeeth r;
    for (int k = 1; k <= boxTexts.size(); ++k) {
        // A count typed in Persian digits is the same count, and the chart keeps it in Latin ones.
        const QString t = toLatinDigits(boxTexts.at(k - 1)).trimmed();
        if (t.isEmpty()) continue;
        bool ok = false;
        const int n = t.toInt(&ok);
        if (!ok) {
            // Every box is read before any entry counts, so a failed closing adds nothing
            // and the next try starts from the same text.
            return {false, {}, text::notAWholeNumberText(t), k};
        }
        if (n >= 1 && n <= 9) r.entries += QStringLiteral(",EZ") + QString::number(k) + QString::number(n);
    }
    return r;
}

}  // namespace clinic::dental
