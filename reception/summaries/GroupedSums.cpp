/*
 * Builds and runs a grouped sum over the visit lines, and sorts finished tables by one field.
 * groupedSums assembles one statement in layers: lines and sheet corrections are grouped
 * separately, joined by UNION ALL, added up again by the same keys, and only then given their
 * lookup names. Amounts leave the database as text and become Money here. sortedBy works purely in
 * memory on any such table.
 */
#include "reception/summaries/GroupedSums.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/money/Money.h"
#include "reception/report_templates/ExactSums.h"
#include "records/visit/ServiceLines.h"

#include <algorithm>
#include <numeric>

namespace clinic::reception::summaries {

using reporttemplates::exactSum;
using reporttemplates::sumAsText;
using reporttemplates::sumValue;

// Table, key and amount names go into the SQL text unbound, so a Grouping must be made of fixed
// names; only the filter values and the cash desk code are bound.
DataTable groupedSums(Database& db, const Conditions& filter, const Grouping& g) {
    // Two passes added up by the keys: the visit lines, and the corrections of the whole
    // sheets among them (`sheets`, the same columns in the same order), as the day's work
    // summary adds them.
    QStringList inner, sheets, added, outer, money, order, joins;
    // Where sheetCorrectionKey has nothing for a key, the corrections carry NULL there, so their
    // amounts land in the group whose key is missing.
    for (const QString& k : g.keys) {
        inner << QStringLiteral("m.%1 AS %1").arg(k);
        const QString sheetKey = reporttemplates::sheetCorrectionKey(k);
        sheets << (sheetKey.isEmpty() ? QStringLiteral("NULL") : sheetKey) + " AS " + k;
        added << QStringLiteral("u.%1 AS %1").arg(k);
        outer << "g." + k;
        order << dialect::nullsFirst(db.engine(), "g." + k);
    }
    int alias = 0;
    // Names are joined after the grouping, so they cannot change the sums as long as the lookup
    // key is unique. The key must also be one of g.keys: pezeshkan with code_pezeshk gives "LEFT
    // JOIN pezeshkan l1 ON l1.code_pezeshk=g.code_pezeshk". The left join keeps groups whose code
    // has no lookup row.
    for (const NameJoin& j : g.names) {
        if (!db.tableExists(j.table)) {
            outer << QStringLiteral("NULL AS ") + j.name;
            continue;
        }
        const QString l = QStringLiteral("l%1").arg(++alias);
        outer << QStringLiteral("%1.%2 AS %2").arg(l, j.name);
        joins << QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3=g.%3").arg(j.table, l, j.key);
    }
    // The counts skip the cash desk's payment lines; their amounts are summed with the rest.
    QVariantList params;
    const QVariant cashDesk = clinic::records::visit::cashDeskService(db);
    // Corrections change amounts and not the number of lines, so they supply 0 to the counts. Each
    // count expression binds the cash desk code once, in the order in which the expressions are
    // added.
    if (g.lines) {
        inner << clinic::records::visit::countServiceLines() + QStringLiteral(" AS tedad");
        sheets << QStringLiteral("0 AS tedad");
        added << QStringLiteral("SUM(u.tedad) AS tedad");
        outer << QStringLiteral("g.tedad");
        params << cashDesk;
    }
    if (g.services) {
        inner << clinic::records::visit::sumServices() + QStringLiteral(" AS tedad_darman");
        sheets << QStringLiteral("0 AS tedad_darman");
        added << QStringLiteral("SUM(u.tedad_darman) AS tedad_darman");
        outer << QStringLiteral("g.tedad_darman");
        params << cashDesk;
    }
    for (const QString& a : g.amounts) {
        money << "s_" + a;
        inner << exactSum("m.r_" + a, "s_" + a);
        sheets << reporttemplates::sheetCorrectionSum(a, "s_" + a);
        added << QStringLiteral("SUM(u.s_%1) AS s_%1").arg(a);
        outer << sumAsText("s_" + a);
    }
    QStringList groupBy, unionBy;
    for (const QString& k : g.keys) {
        groupBy << "m." + k;
        unionBy << "u." + k;
    }
    const QString lines = QStringLiteral("SELECT %1 FROM morajeat m WHERE 1=1%2 GROUP BY %3")
                              .arg(inner.join(", "), filter.andClause(), groupBy.join(", "));
    const QString sql = QStringLiteral("SELECT %1 FROM (SELECT %2 FROM (%3 UNION ALL %4) u GROUP BY %5) g%6 ORDER BY %7")
                            .arg(outer.join(", "), added.join(", "), lines,
                                 reporttemplates::sheetCorrections(sheets, filter), unionBy.join(", "),
                                 joins.join(QString()), order.join(", "));
    // Values must follow the order of the placeholders: the counts in the first SELECT, the filter
    // of the lines, then the same filter in the corrections. With one count and a filter of two
    // values that makes 1 + 2 + 2 = 5.
    const DataTable raw = DataTable::fromQuery(db.exec(sql, params + filter.values() + filter.values()));
    DataTable t(raw.fields());
    QList<int> cols;
    for (const QString& f : money) cols << raw.fieldIndex(f);
    for (const QVariantList& row : raw.rows()) {
        QVariantList r = row;
        // Replaces the text sum by a Money value, so later sorting and totals work on amounts and
        // not on strings.
        for (int c : cols) r[c] = sumValue(r[c]).toVariant();
        t.addRow(r);
    }
    for (const QString& f : money) t.setMoneyField(f);
    return t;
}

// A field that t does not have leaves the rows in their present order.
DataTable sortedBy(const DataTable& t, const QString& field, bool descending) {
    const int c = t.fieldIndex(field);
    std::vector<int> idx(size_t(t.rowCount()));
    std::iota(idx.begin(), idx.end(), 0);
    if (c >= 0) {
        const bool money = t.isMoneyField(c);
        auto less = [&](int a, int b) {
            const QVariant& x = t.row(a)[c];
            const QVariant& y = t.row(b)[c];
            if (money || x.metaType() == QMetaType::fromType<Money>()) return Money::fromVariant(x) < Money::fromVariant(y);
            return QVariant::compare(x, y) == QPartialOrdering::Less;
        };
        // Descending swaps the arguments instead of negating the result, because a negated
        // comparison would call equal rows smaller than each other and break the sort. Counts 3,
        // 5, 3 come out as 5 and then both 3s in their old order.
        std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return descending ? less(b, a) : less(a, b); });
    }
    DataTable out(t.fields());
    // The new table starts from field names only, so the money marks are carried over one by one.
    for (int i = 0; i < t.fieldCount(); ++i)
        if (t.isMoneyField(i)) out.setMoneyField(t.fields()[i]);
    for (int i : idx) out.addRow(t.row(i));
    return out;
}

}  // namespace clinic::reception::summaries
