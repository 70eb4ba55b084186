/*
 * Holds what the statements share: turning a period into bound SQL conditions, reading exact sums
 * back as money, and ordering or naming the rows. A statement usually builds its conditions first,
 * puts their text and the lookup columns into its SQL, then runs it through exactRows. Nothing is
 * kept between calls.
 */
#include "reception/statements/StatementPeriod.h"
#include "reception/report_templates/ExactSums.h"
#include "reception/search/ReportFilter.h"
#include "core/db/Database.h"

#include <algorithm>
#include <numeric>

namespace clinic::reception::statements {

Period searchPeriod(const search::ReportFilter& filter) {
    const auto& p = filter.params;
    return {p.Tarikh_Az_Gozaresh, p.Tarikh_Ta_Gozaresh, p.Code_Shift_Gozaresh, p.Code_User_Gozaresh};
}

Conditions periodLines(const Period& p, const QString& alias) {
    Conditions f;
    // Each condition is added together with its values, so places and values stay in the same
    // order; callers must bind them where the clause stands in their SQL.
    f.add(alias + QStringLiteral(".tarikh BETWEEN ? AND ?"), {p.from, p.to});
    if (p.shift != 0) f.add(alias + QStringLiteral(".code_shift=?"), {p.shift});
    if (p.user != 0) f.add(alias + QStringLiteral(".code_user_insert=?"), {p.user});
    return f;
}

QString sumsAsText(const QStringList& names) {
    QStringList out;
    for (const QString& n : names) out << reporttemplates::sumAsText(n);
    return out.join(QStringLiteral(", "));
}

DataTable exactRows(Database& db, const QString& sql, const QVariantList& params, const QStringList& fields,
                    const QStringList& money) {
    return reporttemplates::withMoney(DataTable::fromQuery(db.exec(sql, params)), money, fields);
}

// less receives row numbers of t, not of the sorted table, so it may read t directly while only
// the list of numbers is moved.
DataTable sortedRows(const DataTable& t, const std::function<bool(int, int)>& less) {
    std::vector<int> order(size_t(t.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), less);
    DataTable out(t.fields());
    // A table made from field names alone has no money fields marked, so the marks are carried
    // over one by one.
    for (int c = 0; c < t.fieldCount(); ++c)
        if (t.isMoneyField(c)) out.setMoneyField(t.fields()[c]);
    for (int r : order) out.addRow(t.row(r));
    return out;
}

QString lookupName(Database& db, const QString& table, const QString& column, const QString& key,
                   const QString& outerKey, const QString& as) {
    // The check covers the table and the wanted column; the key column is taken to exist.
    const bool there = db.tableExists(table) && db.columns(table).contains(column.toLower());
    const QString value = there ? QStringLiteral("(SELECT l.%1 FROM %2 l WHERE l.%3=%4)").arg(column, table, key, outerKey)
                                : QStringLiteral("NULL");
    return value + QStringLiteral(" AS ") + as;
}

}  // namespace clinic::reception::statements
