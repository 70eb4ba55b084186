/*
 * Turns two-digit tooth numbers, quadrant then position, into array indexes, column names and
 * captions. The index functions compute by formula the places that the two tables fill by loop, so
 * a change of order must be made in both.
 */
#include "dental/chart/ChartTeeth.h"

namespace clinic::dental::chart {

const std::array<int, ToothCount>& teeth() {
    static const std::array<int, ToothCount> all = [] {
        std::array<int, ToothCount> a{};
        int i = 0;
        for (int q = 1; q <= 4; ++q)
            for (int p = 1; p <= 8; ++p) a[i++] = q * 10 + p;
        return a;
    }();
    return all;
}

const std::array<int, PrimaryCount>& primaryTeeth() {
    static const std::array<int, PrimaryCount> all = [] {
        std::array<int, PrimaryCount> a{};
        int i = 0;
        for (int q = 1; q <= 4; ++q)
            for (int p = 1; p <= 5; ++p) a[i++] = q * 10 + p;
        return a;
    }();
    return all;
}

bool isTooth(int tooth) {
    // Position 9 fails here, which keeps the extra-tooth columns such as d19 out of the tooth
    // indexes.
    const int q = tooth / 10, p = tooth % 10;
    return q >= 1 && q <= 4 && p >= 1 && p <= 8;
}

bool hasPrimary(int tooth) { return isTooth(tooth) && tooth % 10 <= 5; }

// Tooth 21 gives (2 - 1) * 8 + 1 - 1 = 8, just after the eight teeth of quadrant 1.
int toothIndex(int tooth) { return isTooth(tooth) ? (tooth / 10 - 1) * 8 + tooth % 10 - 1 : -1; }
int primaryIndex(int tooth) { return hasPrimary(tooth) ? (tooth / 10 - 1) * 5 + tooth % 10 - 1 : -1; }

QString toothColumn(int tooth) { return QStringLiteral("d%1").arg(tooth); }
QString primaryColumn(int tooth) { return QStringLiteral("d%1c").arg(tooth); }
QString extraColumn(int quadrant) { return QStringLiteral("d%1").arg(quadrant * 10 + 9); }

QString toothCaption(int tooth, bool primary) {
    const int p = tooth % 10;
    // Tooth 14 gives 'A' + 3, "D"; tooth 16 has no primary form and keeps its digit even when
    // primary is asked for.
    if (primary && hasPrimary(tooth)) return QString(QChar(u'A' + p - 1));
    return QString::number(p);
}

}  // namespace clinic::dental::chart
