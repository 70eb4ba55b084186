/*
 * Searches, totals and summarises the ledger rows of both sides, without writing any. One
 * conditionsOf, built on the entry window's, serves the pages, the totals and the summaries, so
 * they filter alike. The summaries then drop further rows, such as those without a party code, so
 * their sums can be lower than those of countAndTotals. Amounts are added up in SQL through
 * money::unitsSum and must be read back with money::unitsValue.
 */
#include "accounts/ledger_report/LedgerReport.h"
#include "core/money/ExactSum.h"
#include "core/state/AppState.h"

namespace clinic::accounts::ledgerreport {

void requireOpen(const AppState& state) { accounts::ledger::requireOpen(state); }

Conditions conditionsOf(const Filter& f) {
    Conditions c = accounts::ledger::conditionsOf(f.base);
    // The single sub-heading and the multi-select both apply: sub-heading 3 together with a
    // selection of 4 and 5 finds nothing.
    if (f.codeBabatItem > 0) c.equal("h.code_babat_item", f.codeBabatItem);
    c.in("h.code_babat_item", f.babatItems);
    return c;
}

Rows openingList(Database& db) {
    // Newest by booking date, not by entry: a row entered today for an old date may be missing.
    // The id orders rows of one date.
    return db.rows(accounts::ledger::selectList(db) + " ORDER BY h.tarikh DESC, h.id DESC LIMIT 50");
}

RowPages searchPages(Database& db, const Filter& f) {
    const Conditions c = conditionsOf(f);
    // WHERE 1=1 lets the " AND ..." parts follow, or nothing at all when the filter is empty. The
    // id closes the page keys because it is unique: without it, rows with the same date and
    // voucher number would have no fixed place between two pages.
    return RowPages(db, accounts::ledger::selectList(db) + " WHERE 1=1" + c.andClause(), c.values(),
                    {{"h.tarikh", "tarikh"}, {"h.shomare_sanad", "shomare_sanad"},
                     {"h.id", "id", false, PageKey::Nulls::Never}});
}

Rows search(Database& db, const Filter& f) { return searchPages(db, f).rest(); }

RowPages allPages(Database& db) {
    return RowPages(db, accounts::ledger::selectList(db) + " WHERE 1=1", {},
                    {{"h.tarikh", "tarikh"}, {"h.id", "id", false, PageKey::Nulls::Never}});
}

Rows allRows(Database& db) { return allPages(db).rest(); }

Rows byVoucherNumber(Database& db, qint64 number) {
    // Debits carry a bes of 0, so they come before the voucher's credits.
    return db.rows(accounts::ledger::selectList(db) + " WHERE h.shomare_sanad=? ORDER BY h.bes, h.id", {number});
}

Rows byId(Database& db, qint64 id) { return db.rows(accounts::ledger::selectList(db) + " WHERE h.id=?", {id}); }

Found countAndTotals(Database& db, const Filter& f) {
    const Conditions c = conditionsOf(f);
    const Row r = db.first("SELECT COUNT(*) AS n, " + money::unitsSum("h.bed") + " AS s_bed, " + money::unitsSum("h.bes") +
                               " AS s_bes FROM hesab h" + c.where(),
                           c.values());
    return {r.integer("n"), {money::unitsValue(r.value("s_bed")), money::unitsValue(r.value("s_bes"))}};
}

Totals totals(Database& db, const Filter& f) { return countAndTotals(db, f).totals; }

QString openingCaption() { return QStringLiteral("كاركرد حسابها 50 مورد آخر به ترتيب  تاريخ"); }
QString searchCaption(int count) {
    return QStringLiteral("  تعداد حسابها          تعداد موارد :  ") + QString::number(count);
}
QString askSearchText() { return QStringLiteral("  آيا با توجه به شرايط جستجو شود ؟ "); }
QString askAllText() { return QStringLiteral("  آيا همه موارد نمايش داده شود ؟ "); }

// Only the exact text "0" is left out: " 0 " does not count, but "00" does. The SQL form below
// must change together with this one.
bool countsInSummaries(const QString& codeTafzil) {
    const QString t = codeTafzil.trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

QString countsInSummariesSql() {
    // Compared as text, so a code that is not a number is simply one more account.
    return QStringLiteral("TRIM(COALESCE(h.code_tafzil, '')) NOT IN ('', '0')");
}

namespace {
// The parts are joined into the SQL as they stand, so they hold fixed text only, and extra must
// begin with " AND " when it is not empty.
struct Shape {
    QString key;     // the grouped column
    QString extra;   // further conditions of this summary
    QString name;    // the name's expression for the grouped key ('' for none)
};

QString nameOf(const QString& table, const QString& column, const QString& on) {
    return "(SELECT MAX(x." + column + ") FROM " + table + " x WHERE " + on + ")";
}

Shape shapeOf(Summary kind) {
    switch (kind) {
    case Summary::Heading:
        return {"h.code_babat", " AND h.code_babat > 0", nameOf("babat", "name_babat", "x.code_babat=h.code_babat")};
    case Summary::SubHeading:
        return {"h.code_babat_item", " AND h.code_babat_item > 0",
                nameOf("babat_item", "name_babat_item", "x.code_babat_item=h.code_babat_item")};
    case Summary::Date:
        return {"h.tarikh", " AND h.code_babat > 0", "''"};
    case Summary::Account:
    case Summary::TrialBalance:
        // Both group by detail code; the trial balance differs only in the balances that summary
        // works out for each line.
        break;
    }
    return {"h.code_tafzil", QString(), nameOf("moshtari", "name_moshtari", "x.code_tafzil=h.code_tafzil")};
}
}  // namespace

SummaryResult summary(Database& db, Summary kind, const Filter& f, bool withHidden) {
    const Shape s = shapeOf(kind);
    const Conditions c = conditionsOf(f);
    QString sql = "SELECT " + s.key + " AS code, " + s.name + " AS name, " + money::unitsSum("h.bed") + " AS s_bed, " +
                  money::unitsSum("h.bes") + " AS s_bes FROM hesab h WHERE " + countsInSummariesSql() + s.extra;
    if (!withHidden) sql += " AND h.adam_namayesh_dar_tafkik_be_hesab=0";
    sql += c.andClause() + " GROUP BY " + s.key + " ORDER BY " + s.key;
    SummaryResult out;
    for (const Row& r : db.rows(sql, c.values())) {
        SummaryLine line;
        line.code = r.text("code");
        line.name = r.text("name");
        line.bed = money::unitsValue(r.value("s_bed"));
        line.bes = money::unitsValue(r.value("s_bes"));
        // Debits of 700 and credits of 500 give mBed 200; 300 and 500 give mBes 200, with the sign
        // turned so that it is positive. An even account has 0 on both sides. In the other
        // summaries both balances stay 0.
        if (kind == Summary::TrialBalance) {
            const Money balance = line.bed - line.bes;
            if (balance > Money()) line.mBed = balance;
            else line.mBes = -balance;
        }
        // The sums are taken before the line is moved into the result, as its contents must not be
        // relied on afterwards.
        out.bed += line.bed;
        out.bes += line.bes;
        out.mBed += line.mBed;
        out.mBes += line.mBes;
        out.lines.push_back(std::move(line));
    }
    return out;
}

}  // namespace clinic::accounts::ledgerreport
