/*
 * Builds the SQL text that sums amounts as whole ten-thousandths and turns the results back into
 * money. The path is exactSum in a grouped inner query, sumAsText in the query around it, then
 * withMoney on the table read. The sheetCorrection functions write the second branch of such a
 * statement, whose columns must line up with those of the first.
 */
#include "reception/report_templates/ExactSums.h"
#include "core/money/ExactSum.h"
#include "records/sheet/SheetCorrections.h"


namespace clinic::reception::reporttemplates {

QString exactSum(const QString& expr, const QString& alias, const QString& onlyWhen) {
    const QString units = QStringLiteral("CAST(ROUND(%1*10000) AS BIGINT)").arg(expr);
    // Without an ELSE, a line that fails the condition gives NULL, which SUM skips. Amounts 12.5
    // and 0.25 add up as 125000 + 2500 = 127500, read back as 12.75.
    const QString summed = onlyWhen.isEmpty() ? units : QStringLiteral("CASE WHEN %1 THEN %2 END").arg(onlyWhen, units);
    return QStringLiteral("SUM(%1) AS %2").arg(summed, alias);
}

QString sumAsText(const QString& name) { return QStringLiteral("CAST(g.%1 AS VARCHAR(40)) AS %1").arg(name); }

Money sumValue(const QVariant& tenThousandths) { return money::unitsValue(tenThousandths); }

DataTable withMoney(const DataTable& t, const QStringList& moneyFields, const QStringList& names) {
    const QStringList fields = names.isEmpty() ? t.fields() : names;
    DataTable out(fields);
    QList<int> cols;
    // A field the table lacks gives -1 here and is skipped in the row loop.
    for (const QString& f : moneyFields) cols << int(fields.indexOf(f));
    for (const QVariantList& row : t.rows()) {
        QVariantList r = row;
        for (int c : cols)
            if (c >= 0 && c < r.size()) r[c] = sumValue(r[c]).toVariant();
        out.addRow(r);
    }
    for (const QString& f : moneyFields) out.setMoneyField(f);
    return out;
}

namespace {
const QStringList kCorrected{"bed", "mabeh", "takhfif"};
}

QString sheetCorrectionKey(const QString& column) {
    static const QStringList keyed{"code_bakhsh", "code_pezeshk", "code_bimeh", "code_bimar", "tarikh"};
    return keyed.contains(column) ? "c." + column : QString();
}

QString sheetCorrectionSum(const QString& amount, const QString& alias) {
    // The zero holds the column's place, as both branches of a UNION need the same columns.
    if (!kCorrected.contains(amount)) return "0 AS " + alias;
    return QStringLiteral("CAST(ROUND(c.r_%1*10000) AS BIGINT) AS %2").arg(amount, alias);
}

QString sheetCorrections(const QStringList& columns, const Conditions& filter) {
    QStringList changes;
    // A sheet whose corrections all round to zero is left out, so it cannot open a group of zeros.
    for (const QString& a : kCorrected) changes << QStringLiteral("ROUND(c.r_%1*10000) <> 0").arg(a);
    return "SELECT " + columns.join(", ") + " FROM (" + records::sheet::correctionsOfLines(filter.andClause()) +
           ") c WHERE " + changes.join(" OR ");
}

}  // namespace clinic::reception::reporttemplates
