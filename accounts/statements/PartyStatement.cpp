#include "accounts/statements/PartyStatement.h"
#include "accounts/ledger/LedgerEntry.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"

namespace clinic::statements {

QString sideText(const Money& balance) {
    if (balance > Money()) return QStringLiteral("بد");
    if (balance < Money()) return QStringLiteral("بس");
    return QStringLiteral("صف");
}

bool DateFilter::contains(const QString& day) const {
    const DateFilter f = trimmed();
    if (!f.from.isEmpty() && !f.to.isEmpty()) return day >= f.from && day <= f.to;
    if (!f.from.isEmpty()) return day == f.from;
    if (!f.to.isEmpty()) return day == f.to;
    return true;
}

void requireOpen(const AppState& state) { ledger::requireOpen(state); }

namespace {
// Names of the heading and payment kind; a look-up table another desk owns may be missing.
QString nameOf(Database& db, const QString& table, const QString& column, const QString& key, const QString& as) {
    if (!db.tableExists(table)) return QStringLiteral(", '' AS ") + as;
    return QStringLiteral(", (SELECT MAX(x.") + column + ") FROM " + table + " x WHERE x." + key + "=h." + key + ") AS " + as;
}
}  // namespace

PartyStatement readStatement(Database& db, const QString& codeTafzil, const DateFilter& filter) {
    PartyStatement s;
    s.codeTafzil = codeTafzil.trimmed();
    s.partyName = ledger::partyOf(db, s.codeTafzil).name;
    const Rows rows = db.rows(QStringLiteral("SELECT h.*") + nameOf(db, "babat", "name_babat", "code_babat", "name_babat") +
                                  nameOf(db, "pay", "name_pay", "code_pay", "name_pay") +
                                  " FROM hesab h WHERE h.code_tafzil=? ORDER BY h.tarikh, h.id",
                              {s.codeTafzil});
    // The balance runs over every row of the party; the filter only chooses which rows show.
    Money balance;
    Money bed, bes;
    for (const Row& r : rows) {
        const Money rowBed = Money::fromVariant(r.value("bed")), rowBes = Money::fromVariant(r.value("bes"));
        balance += rowBed - rowBes;
        bed += rowBed;
        bes += rowBes;
        if (filter.contains(r.text("tarikh"))) s.lines.push_back({r, balance});
    }
    if (!rows.empty()) {
        s.bed = bed;
        s.bes = bes;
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

bool deleteLine(Database& db, const AppState& state, qint64 id) { return ledger::deleteRow(db, state, id); }

bool openDocument(AppState& state, const Row& ledgerRow) {
    const qint64 document = ledgerRow.integer("code_fac");
    if (document <= 0) return false;
    bool found = false;
    modules::callHook(QString::fromLatin1(OpenWarehouseDocumentHook), state, {QVariant(), document}, &found);
    return found;
}

namespace {
QString settingColumn(Database& db, const char* column) {
    if (!db.tableExists("setting") || !db.columns("setting").contains(QString::fromLatin1(column))) return {};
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
    d.set("s_mandeh", bed - bes);
    return d;
}

}  // namespace clinic::statements
