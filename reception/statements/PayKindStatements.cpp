/*
 * Pivots payment lines into columns by putting a condition inside each sum, so one grouped pass
 * yields all the kinds or shifts at once. A list of columns gives both the SQL sums and the field
 * names, and since results are read by position, the two must keep the same order. Inner queries
 * do the exact sums under the alias g, and outer ones turn them into text and add lookup names.
 * The day's slip is put together from three such queries, and rows whose order depends on names or
 * added codes are sorted in memory.
 */
#include "reception/statements/PayKindStatements.h"
#include "reception/report_templates/ExactSums.h"
#include "core/db/Database.h"
#include "records/visit/ServiceLines.h"

namespace clinic::reception::statements {

using reporttemplates::exactSum;

namespace {

// "SUM(...) AS name" of expr for each named column, each on its own condition.
struct Column {
    // onlyWhen is SQL text placed inside the sum, so its alias must be the one the surrounding
    // query uses.
    QString name, onlyWhen;
};
// The sums come out in the order of columns, the same order namesOf gives; the readers rely on
// that to match values to fields.
QStringList conditionalSums(const QString& expr, const QList<Column>& columns) {
    QStringList out;
    for (const Column& c : columns) out << exactSum(expr, c.name, c.onlyWhen);
    return out;
}
QStringList namesOf(const QList<Column>& columns) {
    QStringList out;
    for (const Column& c : columns) out << c.name;
    return out;
}
// For alias m, the third column is shift3 on the condition m.code_shift=3. A line with a shift
// outside 1 to 4 falls in none of them, so a total beside these columns can be larger than their
// sum.
QList<Column> shiftColumns(const QString& alias) {
    QList<Column> out;
    for (int s = 1; s <= 4; ++s) out.push_back({QStringLiteral("shift%1").arg(s), QStringLiteral("%1.code_shift=%2").arg(alias).arg(s)});
    return out;
}

// As exactRows, but a sum over no line stays empty: the day's slip prints a blank, not a 0,
// where a shift took nothing.
DataTable exactRowsKeepingEmpty(Database& db, const QString& sql, const QVariantList& params, const QStringList& fields,
                                const QStringList& money) {
    const DataTable raw = DataTable::fromQuery(db.exec(sql, params));
    DataTable out(fields);
    QList<int> cols;
    // A money name that is not among the fields gives -1 here and is passed over by the range test
    // below.
    for (const QString& f : money) cols << int(fields.indexOf(f));
    // The row is taken as a copy because its amounts are replaced in place before it is added to
    // the new table.
    for (QVariantList row : raw.rows()) {
        for (int c : cols)
            if (c >= 0 && c < row.size())
                row[c] = row[c].isNull() ? QVariant() : reporttemplates::sumValue(row[c]).toVariant();
        out.addRow(row);
    }
    for (const QString& f : money) out.setMoneyField(f);
    return out;
}

}  // namespace

DataTable doctorsByPayKind(Database& db, const Period& p) {
    const Conditions lines = periodLines(p);
    QList<Column> kinds;
    const char* names[] = {"naghd1", "cheque2", "pos3", "bargashti4", "noa5", "noa6", "noa7", "noa8"};
    // The names stand in code order, as kind k takes names[k - 1]: kind 4 reads bargashti4.
    // Changing the order of the names would put amounts under the wrong heading.
    for (int k = 1; k <= 8; ++k) kinds.push_back({QString::fromLatin1(names[k - 1]), QStringLiteral("m.code_pay=%1").arg(k)});
    // The insurer's part comes last, as in the inner select. It is summed over all of the doctor's
    // lines in the period, whatever their payment kind.
    const QStringList money = namesOf(kinds) << QStringLiteral("bimeh");
    const QString sql =
        QStringLiteral("SELECT g.code_pezeshk, %1, %2, %3, %4 FROM (SELECT m.code_pezeshk AS code_pezeshk, %5, %6"
                       " FROM morajeat m WHERE 1=1%7 GROUP BY m.code_pezeshk) g ORDER BY g.code_pezeshk")
            .arg(lookupName(db, "pezeshkan", "name_pezeshk", "code_pezeshk", "g.code_pezeshk", "name_pezeshk"),
                 lookupName(db, "pezeshkan", "darsad_naghd", "code_pezeshk", "g.code_pezeshk", "darsad_naghd"),
                 lookupName(db, "pezeshkan", "darsad_bimeh", "code_pezeshk", "g.code_pezeshk", "darsad_bimeh"),
                 sumsAsText(money), conditionalSums("m.r_bes", kinds).join(", "), exactSum("m.r_bimeh", "bimeh"),
                 lines.andClause());
    return exactRows(db, sql, lines.values(),
                     QStringList{"code_pezeshk", "name_pezeshk", "darsad_naghd", "darsad_bimeh"} + money, money);
}

// Takes plain dates and not a Period, so no shift or user narrows it. Both ends are included, and
// the text dates compare correctly because they run year, month, day with fixed widths.
DataTable datesByPayKind(Database& db, const QString& from, const QString& to) {
    QList<Column> kinds;
    const char* names[] = {"naghda", "CHECK_fee", "pos", "barg", "sabt", "kart"};
    for (int k = 1; k <= 6; ++k) kinds.push_back({QString::fromLatin1(names[k - 1]), QStringLiteral("m.code_pay=%1").arg(k)});
    const QStringList money = namesOf(kinds);
    // The test on code_pay drops lines of kind 0 and, by SQL's rules, lines where it is null. A
    // date whose lines are all of kind 7 or above keeps its row, with no amount in any column.
    const QString sql = QStringLiteral("SELECT g.tarikh, %1 FROM (SELECT m.tarikh AS tarikh, %2 FROM morajeat m"
                                       " WHERE m.tarikh BETWEEN ? AND ? AND m.code_pay<>0 GROUP BY m.tarikh) g"
                                       " ORDER BY g.tarikh")
                            .arg(sumsAsText(money), conditionalSums("m.r_bes", kinds).join(", "));
    return exactRows(db, sql, {from, to}, QStringList{"tarikh"} + money, money);
}

DataTable dayPayKinds(Database& db, const QString& day) {
    const QList<Column> shifts = shiftColumns(QStringLiteral("m"));
    // The day's total comes first, then the four shifts. All three queries below must select their
    // sums in this order.
    const QStringList money = QStringList{"roze"} + namesOf(shifts);
    const QStringList fields = QStringList{"code_pay", "name_pay"} + money;
    const QString sums = exactSum("m.r_bes", "roze") + ", " + conditionalSums("m.r_bes", shifts).join(", ");
    // Lines that paid nothing are left out before grouping, so a kind with only such lines has no
    // row.
    DataTable kinds = exactRowsKeepingEmpty(
        db,
        QStringLiteral("SELECT g.code_pay, %1, %2 FROM (SELECT m.code_pay AS code_pay, %3 FROM morajeat m"
                       " WHERE m.code_pay>0 AND m.r_bes<>0 AND m.tarikh=? GROUP BY m.code_pay) g ORDER BY g.code_pay")
            .arg(lookupName(db, "pay", "name_pay", "code_pay", "g.code_pay", "name_pay"), sumsAsText(money), sums),
        {day}, fields, money);
    // The insurers' part: an aggregate over the day, so there is a row even on a day
    // without lines.
    const DataTable insurer = exactRowsKeepingEmpty(
        db,
        QStringLiteral("SELECT %1 FROM (SELECT %2 FROM morajeat m WHERE m.tarikh=?) g")
            .arg(sumsAsText(money), exactSum("m.r_bimeh", "roze") + ", " + conditionalSums("m.r_bimeh", shifts).join(", ")),
        {day}, money, money);
    // The query returned amounts only, so the code and name are put in front to fill the first two
    // fields.
    QVariantList insurerRow{11, QString::fromUtf8("بیمه")};
    insurerRow += insurer.row(0);
    kinds.addRow(insurerRow);
    // The day's cash-box costs, taken off. The row is there even on a day without costs, with
    // its amounts empty; a cash book without shifts leaves the shift parts empty.
    QVariantList costRow{12, QString::fromUtf8("هزینه صندوق")};
    if (db.tableExists(QStringLiteral("hesab_sandogh"))) {
        // The column is looked up first because naming one the table lacks would make the whole
        // query fail. The NULL columns keep the names that the outer query asks for.
        const bool byShift = db.columns(QStringLiteral("hesab_sandogh")).contains(QStringLiteral("code_shift"));
        const QString costSums = exactSum("m.bed", "roze") + ", " +
                                 (byShift ? conditionalSums("m.bed", shifts)
                                          : QStringList{"NULL AS shift1", "NULL AS shift2", "NULL AS shift3", "NULL AS shift4"})
                                     .join(", ");
        const DataTable cost = exactRowsKeepingEmpty(
            db, QStringLiteral("SELECT %1 FROM (SELECT %2 FROM hesab_sandogh m WHERE m.tarikh=?) g").arg(sumsAsText(money), costSums),
            {day}, money, money);
        // Costs change sign here, 250 becoming -250, while an empty amount stays empty and does
        // not turn into 0. As an aggregate without grouping, the query gives one row even when
        // nothing matches.
        for (const QVariant& v : cost.row(0)) costRow << (v.isNull() ? QVariant() : (-Money::fromVariant(v)).toVariant());
    } else {
        // One empty value for each amount field keeps this row as wide as the others.
        for (int i = 0; i < money.size(); ++i) costRow << QVariant();
    }
    kinds.addRow(costRow);
    // Kinds past 12 still follow in code order.
    return sortedRows(kinds, [&](int a, int b) {
        return kinds.value(a, "code_pay").toLongLong() < kinds.value(b, "code_pay").toLongLong();
    });
}

DataTable dailyServiceCounts(Database& db, const QString& from, const QString& to) {
    const QStringList money{"r_bimeh", "r_azad", "r_bes"};
    // Services by the visit lines' own rule: a payment or refund line keeps its row for the
    // money it carries, with no service counted.
    const QString sql =
        QStringLiteral("SELECT g.tarikh, g.tedad, %1, %2, %3 FROM (SELECT m.tarikh AS tarikh, m.code_darman AS code_darman,"
                       " m.code_bimeh AS code_bimeh, %7 AS tedad, %4, %5, %6 FROM morajeat m"
                       " WHERE m.tarikh BETWEEN ? AND ? GROUP BY m.tarikh, m.code_darman, m.code_bimeh) g")
            .arg(lookupName(db, "darmanha", "name_darman", "code_darman", "g.code_darman", "darman"),
                 lookupName(db, "bimeha", "name_bimeh", "code_bimeh", "g.code_bimeh", "bimeh"), sumsAsText(money),
                 exactSum("m.r_bimeh", "r_bimeh"), exactSum("m.r_azad", "r_azad"), exactSum("m.r_bes", "r_bes"),
                 records::visit::sumServices("m"));
    const QStringList fields{"Tarikh", "tedad", "darman", "bimeh", "r_bimeh", "r_azad", "r_bes"};
    // The cash desk's service is bound before the dates because the service count stands in the
    // select list, ahead of the WHERE.
    const DataTable t = exactRows(db, sql, {records::visit::cashDeskService(db), from, to}, fields, money);
    // Sorted here: the engines order names (and missing names) differently.
    return sortedRows(t, [&](int a, int b) {
        // The first field that differs decides: date, then insurer, then service. A missing name
        // reads as empty text and so comes before the named ones.
        for (const char* f : {"Tarikh", "bimeh", "darman"}) {
            const QString x = t.value(a, f).toString(), y = t.value(b, f).toString();
            if (x != y) return x < y;
        }
        // Rows equal in all three fields must not count as less either way, as the sort requires;
        // being stable, it then leaves them in query order.
        return false;
    });
}

}  // namespace clinic::reception::statements
