/*
 * Builds a party's ledger statement, with a running balance worked out while the rows are read.
 * The StatementPages constructor reads the party's name, the whole account's totals and the
 * balance standing before the first listed row; next() then adds row after row to that balance.
 * Because the balance lives in the object between calls, pages have to be taken in order.
 * readStatement drains the pages into one PartyStatement, from which statementCaption and
 * statementPrintData make the title and the print values. Right checks and deletion are passed on
 * to accounts::ledger.
 */
#include "accounts/statements/PartyStatement.h"
#include "accounts/ledger/LedgerEntry.h"
#include "core/module/NamedHooks.h"
#include "core/money/ExactSum.h"
#include "core/state/AppState.h"

namespace clinic::accounts::statements {

QString sideText(const Money& balance) {
    if (balance > Money()) return QStringLiteral("بد");
    if (balance < Money()) return QStringLiteral("بس");
    return QStringLiteral("صف");
}

// Follows the same cases as the date conditions built in StatementPages, so the two must change
// together. Comparing as text gives date order only for padded dates: "1402/09/30" sorts before
// "1402/10/01", but "1402/9/30" would sort after it.
bool DateFilter::contains(const QString& day) const {
    const DateFilter f = trimmed();
    if (!f.from.isEmpty() && !f.to.isEmpty()) return day >= f.from && day <= f.to;
    if (!f.from.isEmpty()) return day == f.from;
    if (!f.to.isEmpty()) return day == f.to;
    return true;
}

void requireOpen(const AppState& state) { accounts::ledger::requireOpen(state); }

namespace {
// Names of the heading and payment kind.
QString nameOf(const QString& table, const QString& column, const QString& key, const QString& as) {
    // MAX holds the subquery to one value should a code occur twice, and a code without a match
    // gives NULL, so the ledger row is listed either way. The arguments become part of the SQL
    // text and must be fixed identifiers.
    return QStringLiteral(", (SELECT MAX(x.") + column + ") FROM " + table + " x WHERE x." + key + "=h." + key + ") AS " + as;
}
}  // namespace

StatementPages::StatementPages(Database& db, const QString& codeTafzil, const DateFilter& filter)
    : m_filter(filter.trimmed()) {
    m_head.codeTafzil = codeTafzil.trimmed();
    m_head.partyName = accounts::ledger::partyOf(db, m_head.codeTafzil).name;
    const Row totals = db.first("SELECT COUNT(*) AS n, " + money::unitsSum("bed") + " AS s_bed, " + money::unitsSum("bes") +
                                    " AS s_bes FROM hesab WHERE code_tafzil=?",
                                {m_head.codeTafzil});
    // An aggregate without GROUP BY returns a row even when nothing matches, so the count decides:
    // at 0 both totals stay unset and mandeh() gives nullopt rather than a zero balance.
    if (totals.integer("n") > 0) {
        m_head.bed = money::unitsValue(totals.value("s_bed"));
        m_head.bes = money::unitsValue(totals.value("s_bes"));
    }
    // The balance runs over every row of the party; the filter only chooses which rows show,
    // so the first listed row starts from what the earlier days left. Undated rows run first
    // on every engine, so they belong to what came before any chosen day.
    const QString first = m_filter.from.isEmpty() ? m_filter.to : m_filter.from;
    if (!first.isEmpty()) {
        // Take rows of +100, -30 and +50 on three successive days and a filter starting on the
        // second: this sum is 100, and next() then shows 70 and 120.
        const Row before = db.first("SELECT " + money::unitsSum("(bed - bes)") + " AS s FROM hesab WHERE code_tafzil=? AND (tarikh<? OR tarikh IS NULL)",
                                    {m_head.codeTafzil, first});
        m_balance = money::unitsValue(before.value("s"));
    }
    QString select = QStringLiteral("SELECT h.*") + nameOf("babat", "name_babat", "code_babat", "name_babat") +
                     nameOf("pay", "name_pay", "code_pay", "name_pay") + " FROM hesab h WHERE h.code_tafzil=?";
    QVariantList values{m_head.codeTafzil};
    if (!m_filter.from.isEmpty() && !m_filter.to.isEmpty()) {
        select += " AND h.tarikh>=? AND h.tarikh<=?";
        values << m_filter.from << m_filter.to;
    } else if (!m_filter.from.isEmpty() || !m_filter.to.isEmpty()) {
        select += " AND h.tarikh=?";
        values << (m_filter.from.isEmpty() ? m_filter.to : m_filter.from);
    }
    // The id settles the order of rows sharing a date, so a page can continue exactly after the
    // last row read. Nulls::First agrees with the IS NULL in the sum above, which gives a row the
    // same balance with a filter as without one.
    m_pages.emplace(db, select, values, std::vector<PageKey>{{"h.tarikh", "tarikh", false, PageKey::Nulls::First}, {"h.id", "id", false, PageKey::Nulls::Never}});
}

std::vector<StatementLine> StatementPages::next(int count) {
    std::vector<StatementLine> lines;
    const Rows rows = m_pages->next(count);
    lines.reserve(rows.size());
    for (const Row& r : rows) {
        // The balance moves on with each row read, so the page size does not affect it, but a page
        // read and thrown away still counts in the rows after it.
        m_balance += Money::fromVariant(r.value("bed")) - Money::fromVariant(r.value("bes"));
        lines.push_back({r, m_balance});
    }
    return lines;
}

PartyStatement readStatement(Database& db, const QString& codeTafzil, const DateFilter& filter) {
    StatementPages pages(db, codeTafzil, filter);
    PartyStatement s = pages.head();
    while (!pages.atEnd()) {
        std::vector<StatementLine> page = pages.next(5000);
        s.lines.insert(s.lines.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    }
    return s;
}

QString statementCaption(const PartyStatement& s, const DateFilter& filter) {
    const DateFilter f = filter.trimmed();
    if (!f.from.isEmpty() && !f.to.isEmpty())
        return QStringLiteral(" گزارش حسابها از تاريخ   [ ") + f.from + QStringLiteral(" ] ") + QStringLiteral("تا ") +
               QStringLiteral(" [ ") + f.to + QStringLiteral(" ] ");
    return QStringLiteral("   گزارش ليست حساب مربوط به نام  :      ") + s.partyName + QStringLiteral("              ") +
           QStringLiteral("   كد تفضيل : ") + s.codeTafzil;
}

bool deleteLine(Database& db, const AppState& state, qint64 id) { return accounts::ledger::deleteRow(db, state, id); }

bool openDocument(AppState& state, const Row& ledgerRow) {
    const qint64 document = ledgerRow.integer("code_fac");
    if (document <= 0) return false;
    bool found = false;
    modules::callHook(QString::fromLatin1(OpenWarehouseDocumentHook), state, {QVariant(), document}, &found);
    return found;
}

namespace {
QString settingColumn(Database& db, const char* column) {
    // The column name goes into the SQL as it stands, so callers pass literals.
    return db.scalar(QStringLiteral("SELECT ") + column + " FROM setting").toString();
}
QString orDashes(const QString& typed) { return typed.isEmpty() ? QStringLiteral("---") : typed; }
}  // namespace

report::ReportData statementPrintData(Database& db, const AppState& state, const PartyStatement& s,
                                      const DateFilter& filter) {
    const DateFilter f = filter.trimmed();
    report::ReportData d;
    d.set("onvan", settingColumn(db, "onvan"));
    d.set("address", settingColumn(db, "address"));
    d.set("tarikh_gozaresh", state.Program_Tarikh);
    d.set("az_tarikh", orDashes(f.from));
    d.set("ta_tarikh", orDashes(f.to));
    d.set("name_moshtari", s.partyName);
    d.set("code_tafzil", s.codeTafzil);
    std::vector<report::ReportData> items;
    Money bed, bes;
    qint64 n = 0;
    for (const StatementLine& l : s.lines) {
        report::ReportData item;
        item.set("_row", ++n);
        item.set("tarikh", l.row.text("tarikh"));
        item.set("sharh", l.row.text("sharh"));
        const Money rowBed = Money::fromVariant(l.row.value("bed")), rowBes = Money::fromVariant(l.row.value("bes"));
        item.set("bed", rowBed);
        item.set("bes", rowBes);
        item.set("mandeh", l.balance);
        item.set("tash", l.side());
        item.set("name_babat", l.row.text("name_babat"));
        item.set("name_pay", l.row.text("name_pay"));
        bed += rowBed;
        bes += rowBes;
        items.push_back(std::move(item));
    }
    d.setList("rows", items);
    // The printed sums are those of the printed rows.
    d.set("s_bed", bed);
    d.set("s_bes", bes);
    // This can differ from the last row's balance under a filter: with 100 carried in and one
    // printed row of 30 paid, that row shows 70 while this sum is -30.
    d.set("s_mandeh", bed - bes);
    return d;
}

}  // namespace clinic::accounts::statements
