/*
 * Turns a result table into chart labels and bar sets, reading row by row so that value r of every
 * set belongs to label r. A table without columns gives an empty chart.
 */
#include "core/report_launcher/ChartSeries.h"
#include "core/money/Money.h"

namespace clinic::reportlauncher {

ChartData chartData(const DataTable& t) {
    ChartData c;
    if (t.fieldCount() == 0) return c;
    const int named = t.fieldIndex("dept_name");
    const int labelColumn = named >= 0 ? named : 0;
    for (int r = 0; r < t.rowCount(); ++r) c.labels << plainText(t.row(r).value(labelColumn));
    for (int col = 1; col < t.fieldCount(); ++col) {
        if (col == labelColumn) continue;
        ChartData::Set s;
        s.title = t.fields().at(col);
        for (int r = 0; r < t.rowCount(); ++r) {
            // Money is unwrapped by its own type before the general conversion; text that is not a
            // number becomes 0.
            const QVariant& v = t.row(r).value(col);
            // Sums come as numbers, decimals or decimal text depending on the engine.
            s.values << (v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toDouble() : v.toDouble());
        }
        c.sets << s;
    }
    return c;
}

}  // namespace clinic::reportlauncher
