/*
 * Lists, totals, numbers and edits the letters in moarefiha. searchFilter turns typed dates into a
 * ListFilter, and whereOf turns that into the one condition shared by the letter list, their visit
 * lines and the totals, so these select the same letters; numberLetters walks the letter list
 * itself. Totalling and numbering raise row_version, and editLetter writes against the version the
 * caller last read, so a list shown before either of them must be read again before its rows can
 * be edited.
 */
#include "insurance/referrals/ReferralList.h"
#include "core/text/Digits.h"
#include "core/db/RowVersion.h"
#include "core/db/Dialect.h"
#include "core/money/Money.h"
#include "insurance/referrals/ReferralDates.h"
#include "insurance/referrals/ReferralTexts.h"

namespace clinic::insurance::referrals {

namespace {

// Condition text and bound values travel together; the values must stay in the order of the
// question marks.
struct Where {
    QString sql;
    QVariantList params;
};

// The list's conditions on moarefiha, its columns named through the prefix ("r." or "").
Where whereOf(const ListFilter& f, const QString& p) {
    // A condition that is always true lets the later ones be appended with AND, whether or not any
    // follow.
    Where w{QStringLiteral(" WHERE 1>0"), {}};
    if (!f.searched) return w;
    // Both ends are included, so equal dates select a single day.
    w.sql += QStringLiteral(" AND %1tarikh_moarefi BETWEEN ? AND ?").arg(p);
    w.params << f.from << f.to;
    if (f.mokammel > 0) {
        w.sql += QStringLiteral(" AND %1code_mokammel = ?").arg(p);
        w.params << f.mokammel;
    }
    return w;
}

// Once searched, letters without a row number come first, then by number and date. The letter's
// code as last key settles ties, so repeated readings give the same order.
QString orderOf(Database& db, const ListFilter& f) {
    if (!f.searched) return QStringLiteral(" ORDER BY r.code_moarefi");
    return QStringLiteral(" ORDER BY ") + dialect::nullsFirst(db.engine(), "r.radif") + ", " +
           dialect::nullsFirst(db.engine(), "r.tarikh_moarefi") + ", r.code_moarefi";
}

const QString InvalidValue = QStringLiteral(" مقدار وارد شده صحيح نيست ");

// An empty cell is valid and gives a null value; text such as "12a" returns false, and out must
// then be ignored.
bool wholeNumber(const QVariant& v, QVariant& out) {
    const QString t = toLatinDigits(v.toString()).trimmed();   // a cell typed in any digits
    if (t.isEmpty()) {
        out = QVariant();
        return true;
    }
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    out = n;
    return ok;
}

}  // namespace

SearchOutcome searchFilter(const AppState& state, const QString& fromTyped, const QString& toTyped, qint64 mokammel) {
    const int year = workingYear(state);
    SearchOutcome o;
    o.filter.from = storedDate(fromTyped, year);
    o.filter.to = storedDate(toTyped, year);
    o.filter.mokammel = mokammel;
    o.filter.searched = true;
    // The filter is returned even when a date was refused, already marked as searched, so callers
    // must test ok() before using it.
    if (o.filter.from.isEmpty() || o.filter.to.isEmpty()) o.message = msg::DateRange;
    return o;
}

DataTable listLetters(Database& db, const ListFilter& filter) {
    // The left join keeps a letter whose patient record is missing; its name then comes out as a
    // single space.
    const Where w = whereOf(filter, "r.");
    DataTable t = DataTable::fromQuery(db.exec(
        "SELECT r.code_moarefi, r.radif, r.code_bimar, COALESCE(b.name, '') || ' ' || COALESCE(b.famil, '') AS name_bimar,"
        " r.mablagh, b.shsh, r.shomare_moarefi, r.tarikh_moarefi, r.tarikh_etebar_moarefi, r.sharh, r.darsad,"
        " r.code_mokammel, r.row_version FROM moarefiha r LEFT JOIN bimaran b ON b.code_bimar = r.code_bimar" +
            w.sql + orderOf(db, filter),
        w.params));
    t.setMoneyField("mablagh");
    return t;
}

QString listCaption(int count, const ListFilter& f) {
    return QStringLiteral(" تعداد  :") + QString::number(count) + QStringLiteral(" برگه معرفي  ") +
           QStringLiteral("از تاريخ :") + f.from + QStringLiteral(" تا :") + f.to;
}

namespace {
// Ends after its join so that callers can append a further join, a condition and an order.
const QString LineColumns = QStringLiteral(
    "SELECT m.code_moarefi, m.code_morajeh, m.code_darman, d.name_darman, m.tedad_darman, m.sharh_darman, m.r_azad,"
    " m.r_bimar, m.r_bimeh, m.r_yaraneh, m.r_mokammel FROM morajeat m"
    " LEFT JOIN darmanha d ON d.code_darman = m.code_darman");

DataTable linesTable(QSqlQuery&& q) {
    DataTable t = DataTable::fromQuery(q);
    for (const char* f : {"r_azad", "r_bimar", "r_bimeh", "r_yaraneh", "r_mokammel"}) t.setMoneyField(f);
    return t;
}
}  // namespace

DataTable letterLines(Database& db, qint64 code) {
    return linesTable(db.exec(LineColumns + " WHERE m.code_moarefi = ? ORDER BY m.code_morajeh", {code}));
}

// The join to moarefiha serves the filter, whose columns are named through "r.", and drops visit
// lines that belong to no letter.
DataTable listedLines(Database& db, const ListFilter& filter) {
    const Where w = whereOf(filter, "r.");
    return linesTable(db.exec(LineColumns + " JOIN moarefiha r ON r.code_moarefi = m.code_moarefi" + w.sql +
                                  " ORDER BY m.code_moarefi, m.code_morajeh",
                              w.params));
}

Outcome computeTotals(Database& db, const AppState& state, const ListFilter& filter) {
    if (!mayEdit(state)) return {msg::NoRight};
    // No prefix here, because the UPDATE gives its table no alias. A letter with shares of 100 and
    // 250 gets 350.
    const Where w = whereOf(filter, "");
    // Versions move on: a desk still showing a letter's old amount reloads before writing it.
    db.exec("UPDATE moarefiha SET row_version = row_version + 1, mablagh = COALESCE((SELECT SUM(m.r_mokammel) FROM morajeat m"
            " WHERE m.code_moarefi = moarefiha.code_moarefi), 0)" + w.sql,
            w.params);
    return {};
}

Outcome numberLetters(Database& db, const AppState& state, const ListFilter& filter) {
    if (!mayEdit(state)) return {msg::NoRight};
    // The order is read in full before the first write, so the new numbers cannot disturb it. In a
    // searched list, letters numbered empty, 1 and 2 become 1, 2 and 3.
    const DataTable t = listLetters(db, filter);
    Transaction tx(db);
    for (int r = 0; r < t.rowCount(); ++r)
        db.exec("UPDATE moarefiha SET radif = ?, row_version = row_version + 1 WHERE code_moarefi = ?",
                {r + 1, t.value(r, "code_moarefi")});
    tx.commit();
    return {};
}

const QStringList& editableColumns() {
    static const QStringList c = {"radif", "mablagh", "shomare_moarefi", "tarikh_moarefi", "tarikh_etebar_moarefi",
                                  "sharh", "darsad"};
    return c;
}

Outcome editLetter(Database& db, const AppState& state, qint64 code, qint64 asRead, const QString& column,
                   const QVariant& value) {
    // Lower case makes the name match both the fixed list and the comparisons below.
    const QString c = column.toLower();
    if (!editableColumns().contains(c)) return {InvalidValue};
    if (!mayEdit(state)) return {msg::NoRight};
    QVariant stored;
    if (c == "radif" || c == "darsad") {
        if (!wholeNumber(value, stored)) return {InvalidValue};
    } else if (c == "shomare_moarefi") {
        const qint64 n = letterNumber(value.toString());
        if (n <= 0) return {msg::Incomplete};
        stored = n;
    } else if (c == "tarikh_moarefi" || c == "tarikh_etebar_moarefi") {
        int reference = workingYear(state);
        if (c == "tarikh_etebar_moarefi") {
            // The issue year is read from the database, not from the caller: a letter issued in
            // 1402 gives the reference 1403. Without a usable issue date the working year plus one
            // serves.
            const int issue = yearOf(letter(db, code).text("tarikh_moarefi"));
            reference = (issue > 0 ? issue : reference) + 1;
        }
        const QString d = storedDate(value.toString(), reference);
        if (d.isEmpty()) return {msg::Incomplete};
        stored = d;
    } else if (c == "mablagh") {
        const QString t = value.toString().trimmed();
        Money m;
        if (!t.isEmpty() && !Money::tryParse(t, m)) return {InvalidValue};
        // A cleared amount is stored as null, unlike computeTotals, which writes 0 for a letter
        // without lines.
        stored = t.isEmpty() ? QVariant() : m.toVariant();
    } else {
        // Of the editable columns just sharh gets here; the cut matches its width of 250 in the
        // table.
        stored = value.toString().trimmed().left(250);
    }
    rowversion::Edit e;
    e.row = {"moarefiha", "code_moarefi", code, asRead};
    e.changes = {{c, stored}};   // the name comes from the fixed list above, never from the user
    try {
        // If the update reports no new version, the outcome carries the one the caller already
        // had.
        return {{}, code, rowversion::update(db, e).value_or(asRead)};
    } catch (const StaleRowError& err) {
        return {err.message()};
    }
}

}  // namespace clinic::insurance::referrals
