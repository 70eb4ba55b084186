/*
 * Turns search input into a BillFilter, a list of SQL conditions with bound values plus an order
 * and a limit, and runs it on sorat_hesabe_bimarestan. The same filter serves both the list and
 * the totals, so the two share one condition. Column names and sort texts come from literals here,
 * while what the user typed travels only as parameters. The printable flag is set by bill id, not
 * by filter, so it touches the bills handed in and does not search again.
 */
#include "insurance/hospital_search/BillSearch.h"

#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/text/LikePattern.h"
#include "insurance/hospital_bill/BillCommands.h"
#include "insurance/hospital_bill/CostGrid.h"

namespace clinic::insurance::hospital {

namespace {

// Blank input adds no condition. Typed "ali" is bound as "ali%" when the name must begin with it,
// otherwise as "%ali%"; the wildcards added here stay outside the escaped text.
void nameCondition(BillFilter& f, const QString& column, const QString& typed, bool beginsWith) {
    const QString t = typed.trimmed();
    if (t.isEmpty()) return;
    // The shared escaping also cuts the text to what a search may hold.
    f.where.add(QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(column),
                {(beginsWith ? QString() : QStringLiteral("%")) + text::escapeLike(t) + "%"});
}

// A criterion has three states: not enabled adds nothing, ticked asks for a nonzero flag, unticked
// asks for 0. A NULL flag satisfies neither comparison.
void flagCondition(BillFilter& f, const QString& column, bool enabled, bool ticked) {
    if (!enabled) return;
    f.where.add(ticked ? QStringLiteral("%1 <> 0").arg(column) : QStringLiteral("%1 = 0").arg(column));
}

// One date filled: that day; both: the period.
void dateCondition(BillFilter& f, const QString& column, const QString& from, const QString& to) {
    const QString a = toLatinDigits(from).trimmed(), b = toLatinDigits(to).trimmed();
    // BETWEEN includes both end days, and a first date later than the second matches no bill.
    if (!a.isEmpty() && !b.isEmpty()) f.where.add(QStringLiteral("%1 BETWEEN ? AND ?").arg(column), {a, b});
    else if (!a.isEmpty() || !b.isEmpty()) f.where.add(QStringLiteral("%1 = ?").arg(column), {a.isEmpty() ? b : a});
}

// Zero, the default in BillCriteria, and negative codes mean that nothing was chosen.
void codeCondition(BillFilter& f, const QString& column, qint64 code) {
    if (code <= 0) return;
    f.where.add(QStringLiteral("%1 = ?").arg(column), {code});
}

// Ordering by id after the admission date fixes the sequence of bills admitted on the same day.
QString orderText(BillOrder order) {
    switch (order) {
    case BillOrder::Admission: return QStringLiteral("tarikh_paziresh, id");
    case BillOrder::Entry: return QStringLiteral("id");
    case BillOrder::NewestFirst: return QStringLiteral("id DESC");
    }
    // Reached only by a value outside the enumerators, which falls back to entry order.
    return QStringLiteral("id");
}

// The statement's condition: a filter without conditions takes every bill.
QString conditionText(const BillFilter& f) { return f.where.isEmpty() ? QStringLiteral("1 > 0") : f.where.joined(); }

}  // namespace

BillFilter criteriaFilter(const BillCriteria& c) {
    BillFilter f;
    f.where.add(QStringLiteral("1 > 0"));
    nameCondition(f, "name", c.name, c.nameBeginsWith);
    nameCondition(f, "famil", c.famil, c.familBeginsWith);
    flagCondition(f, "zir_6_saat", c.zir6Enabled, c.zir6);
    flagCondition(f, "vazifeh", c.vazifehEnabled, c.vazifeh);
    flagCondition(f, "printable", c.printableEnabled, c.printable);
    dateCondition(f, "tarikh_paziresh", c.admissionFrom, c.admissionTo);
    dateCondition(f, "tarikh_tarkhis", c.dischargeFrom, c.dischargeTo);
    codeCondition(f, "code_bimeh", c.code_bimeh);
    codeCondition(f, "code_mah", c.code_mah);
    codeCondition(f, "code_noa_amal", c.code_noa_amal);
    // This doctor code is text, so blank rather than zero means not chosen: a typed 0 is still
    // searched for.
    if (!c.code_pezeshk_0_0.trimmed().isEmpty())
        f.where.add(QStringLiteral("code_pezeshk_0_0 = ?"), {toLatinDigits(c.code_pezeshk_0_0).trimmed()});
    codeCondition(f, "code_pezeshk_2_1", c.code_pezeshk_2_1);
    codeCondition(f, "code_pezeshk_2_2", c.code_pezeshk_2_2);
    codeCondition(f, "code_pezeshk_2_3", c.code_pezeshk_2_3);
    codeCondition(f, "code_pezeshk_3_1", c.code_pezeshk_3_1);
    codeCondition(f, "code_pezeshk_4_1", c.code_pezeshk_4_1);
    return f;
}

// Unlike the criteria search, the condition is added even for blank input, which then compares the
// column with an empty text.
BillFilter quickFilter(QuickField field, const QString& typed) {
    BillFilter f;
    const char* column = field == QuickField::NationalCode ? "code_meli"
                         : field == QuickField::FileNumber ? "shomare_parvandeh"
                                                           : "shomare_morefi";
    f.where.add(QStringLiteral("%1 = ?").arg(QLatin1String(column)), {toLatinDigits(typed).trimmed()});
    f.order = BillOrder::Entry;
    return f;
}

// The descending order is what makes the limit keep the newest bills; ascending, it would keep the
// oldest.
BillFilter lastHundredFilter() {
    BillFilter f;
    f.order = BillOrder::NewestFirst;
    f.limit = kLastHundred;
    return f;
}

Rows listBills(Database& db, const BillFilter& f) {
    QString sql = QStringLiteral("SELECT * FROM sorat_hesabe_bimarestan WHERE %1 ORDER BY %2").arg(conditionText(f), orderText(f.order));
    QVariantList params = f.where.values();
    // The limit's placeholder is the last in the statement, so its value must follow those of the
    // conditions.
    if (f.limit > 0) {
        sql += QStringLiteral(" LIMIT ?");
        params << f.limit;
    }
    return db.rows(sql, params);
}

QList<qint64> billIds(const Rows& rows) {
    QList<qint64> out;
    for (const Row& r : rows) out << r.integer("id");
    return out;
}

// Only cost rows that have a column 5 are summed. The filter's order and limit are not read, so
// the sums cover every bill meeting the condition. With no such bill the single row still comes
// back, holding NULL sums.
Row billTotals(Database& db, const BillFilter& f) {
    QStringList sums;
    for (int n = 1; n <= 38; ++n)
        if (costRow(n).columns.contains(5))
            sums << QStringLiteral("SUM(%1) AS %1").arg(costColumn(n, 5));
    return db.first(QStringLiteral("SELECT %1 FROM sorat_hesabe_bimarestan WHERE %2").arg(sums.join(", "), conditionText(f)),
                    f.where.values());
}

QString captionLastHundred() { return QStringLiteral(" صورت حساب بيمارستان 100 پرونده آخر "); }
QString captionWithCount(int count) { return QStringLiteral("صورتحساب بيمارستان تعداد موارد :") + QString::number(count); }
QString printableOnQuestion() { return QStringLiteral("?  آيا فيلد قابل چاپ براي همه فعال گردد "); }
QString printableOffQuestion() { return QStringLiteral("?  آيا فيلد قابل چاپ براي همه غير فعال گردد "); }

// The right is checked before the transaction opens, so a refusal writes nothing. Each update
// raises row_version even where the flag already had that value, so a copy of the bill read
// earlier no longer carries the current version.
QString setPrintable(Database& db, const AppState& state, const QList<qint64>& ids, bool printable) {
    if (!mayEdit(state)) return noRightMessage();
    Transaction tx(db);
    for (qint64 id : ids)
        db.exec("UPDATE sorat_hesabe_bimarestan SET printable = ?, row_version = row_version + 1 WHERE id = ?",
                {printable ? 1 : 0, id});
    tx.commit();
    return {};
}

}  // namespace clinic::insurance::hospital
