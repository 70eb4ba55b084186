/*
 * Gathers an order's header, lines and centre settings into report data and renders it through
 * HTML templates. orderPrintData is the common base: the desk layouts use it as it is, and the
 * user's templates add two tables to it. The inpatient report builds its own data, reading the
 * lines of many orders in batches. Columns are recognised as money by their name alone, so a new
 * amount column needs the r_ prefix to be treated as one.
 */
#include "lab/desk/OrderPrints.h"
#include "core/date/DateText.h"
#include "core/db/Conditions.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportRenderer.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

#include <QHash>
#include <algorithm>

namespace clinic::lab::desk {

namespace {
// The underscore matters: r_bimar counts as money, radif does not.
bool isMoney(const QString& column) { return column.startsWith(QStringLiteral("r_"), Qt::CaseInsensitive); }

// Ends before any WHERE, so callers append their own. users is joined twice, as ui and ue, because
// the inserting and the editing user can differ. The left joins keep the order even when one of
// its codes has no match.
const char* kHeaderSql =
    "SELECT n.*, COALESCE(b.name, '') || ' ' || COALESCE(b.famil, '') AS name_bimar, i.name_bimeh, p.name_pezeshk,"
    " g.name_gens, k.name_bakhsh, ui.name_user AS name_user_insert, ue.name_user AS name_user_edit"
    " FROM noskhehha n"
    " LEFT JOIN bimaran b ON b.code_bimar=n.code_bimar"
    " LEFT JOIN bimeha i ON i.code_bimeh=n.code_bimeh"
    " LEFT JOIN pezeshkan p ON p.code_pezeshk=n.code_pezeshk"
    " LEFT JOIN gens g ON g.code_gens=n.code_gens"
    " LEFT JOIN bakhshha k ON k.code_bakhsh=n.code_bakhsh"
    " LEFT JOIN users ui ON ui.code_user=n.code_user_insert"
    " LEFT JOIN users ue ON ue.code_user=n.code_user_edit";

void setRow(report::ReportData& d, const Row& r) {
    for (int i = 0; i < r.count(); ++i) {
        // Lower case gives templates one spelling of a column, however the database reports it.
        const QString name = r.name(i).toLower();
        d.setValue(name, r.at(i), isMoney(name));
    }
    // Set after the loop to replace the raw value, which has a stray blank when a first or last
    // name is missing.
    d.set("name_bimar", r.text("name_bimar").trimmed());
}

DataTable withMoney(DataTable t) {
    for (const QString& f : t.fields())
        if (isMoney(f)) t.setMoneyField(f);
    return t;
}

QStringList names(const DataTable& lines) {
    QStringList out;
    // A line whose test is not in darmanha still adds an entry, an empty name, so the result has
    // as many entries as there are lines.
    for (int i = 0; i < lines.rowCount(); ++i) out << lines.value(i, "name_darman").toString();
    return out;
}
}  // namespace

Row orderHeader(Database& db, qint64 code_noskheh) {
    return db.first(QString::fromUtf8(kHeaderSql) + " WHERE n.code_noskheh=?", {code_noskheh});
}

DataTable orderLines(Database& db, qint64 code_noskheh) {
    return withMoney(DataTable::fromQuery(db.exec(
        "SELECT m.*, d.name_darman FROM morajeat m LEFT JOIN darmanha d ON d.code_darman=m.code_darman"
        " WHERE m.code_noskheh=? ORDER BY m.code_morajeh",
        {code_noskheh})));
}

QString Nam_Azmayeshat_Ba_Vigool(const QStringList& names) {
    QString s;
    for (const QString& n : names) s += n + QStringLiteral(" , ");
    // The separator after the last name is kept, and an order without lines gives the closing mark
    // alone.
    return s + QStringLiteral(".\\");
}

QString Nam_Azmayeshat_Ba_Fasele(const QStringList& names) {
    QString s;
    for (const QString& n : names) s += n + QString(10, ' ');
    return s + QStringLiteral(".\\");
}

QString templateOf(OrderPrint p) {
    switch (p) {
    case OrderPrint::ReceiptA5: return QStringLiteral("lab/receipts/ghabz_a5.html");
    case OrderPrint::ReceiptShort: return QStringLiteral("lab/receipts/ghabz_8_sadeh.html");
    case OrderPrint::ReceiptFull: return QStringLiteral("lab/receipts/ghabz_8_kamel.html");
    case OrderPrint::OnSheet: return QStringLiteral("lab/receipts/chap_bar_noskheh.html");
    case OrderPrint::AmountsOnSheet: return QStringLiteral("lab/receipts/mablagh_bar_noskheh.html");
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new layout is not handled.
    return {};
}

report::ReportData orderPrintData(Database& db, const AppState& state, qint64 code_noskheh) {
    report::ReportData d;
    setRow(d, orderHeader(db, code_noskheh));
    d.set("onvan", settingText(db, "setting", "onvan"));
    d.set("address", settingText(db, "setting", "address"));
    d.set("print_time", date::dateTimeText(Clock::now()));
    d.set("name_user", state.Program_Name_User);
    const DataTable lines = orderLines(db, code_noskheh);
    d.setList("lines", lines);
    // Counts the order's lines, not distinct tests.
    d.set("tedad_lines", lines.rowCount());
    // A list of Latin test names is held left to right on the right-to-left page, or its
    // closing ".\" mark prints in front of it; a Persian list reads right to left anyway.
    auto inItsOwnDirection = [](const QString& list) {
        // U+202A opens a left-to-right embedding and U+202C closes it; without the closing
        // character the direction would run on into the text that follows.
        return list.isRightToLeft() ? list : QString(QChar(0x202A)) + list + QChar(0x202C);
    };
    d.set("azmayeshat_vigool", inItsOwnDirection(Nam_Azmayeshat_Ba_Vigool(names(lines))));
    d.set("azmayeshat_fasele", inItsOwnDirection(Nam_Azmayeshat_Ba_Fasele(names(lines))));
    return d;
}

report::Rendered renderOrderPrint(Database& db, const AppState& state, OrderPrint p, qint64 code_noskheh) {
    return report::renderFile(report::templatePath(templateOf(p)), orderPrintData(db, state, code_noskheh));
}

bool printOrder(Database& db, const AppState& state, OrderPrint p, qint64 code_noskheh) {
    const report::Rendered r = renderOrderPrint(db, state, p, code_noskheh);
    if (!r.ok) {
        report::host().message(r.error);
        return false;
    }
    // The job is named after the template's title, or after the order number when the template has
    // none.
    const report::DirectPrint done = report::printDirect(r, r.title.isEmpty() ? QString::number(code_noskheh) : r.title);
    if (!done.error.isEmpty()) report::host().message(done.error);
    // A workstation without a printer keeps the pages: the user is told where.
    else if (!done.pdfPath.isEmpty()) report::host().message(report::keptAsPdfText(done.pdfPath));
    // A kept PDF counts as success just like paper. The result rests on these two fields and not
    // on done.error, so a message may be shown and true still returned.
    return done.printed || !done.pdfPath.isEmpty();
}

report::Rendered renderInpatientTests(Database& db, const AppState& state, const Rows& listed, qint64 current,
                                      const Money& totalPayable) {
    report::ReportData d;
    // The heading comes from the current order alone; the insurer and patient of the other listed
    // orders are not looked at.
    const Row cur = orderHeader(db, current);
    d.set("onvan", settingText(db, "setting", "onvan"));
    d.set("name_bimeh", cur.text("name_bimeh"));
    d.set("name_bimar", cur.text("name_bimar").trimmed());
    d.set("sh_parvandeh", cur.text("sh_parvandeh"));
    d.set("print_time", date::dateTimeText(Clock::now()));
    d.set("name_user", state.Program_Name_User);
    // The lines of the listed orders, a few hundred orders per read.
    QHash<qint64, std::vector<report::ReportData>> byOrder;
    // Keeps the number of bound values per query bounded: 1200 listed orders are read as 500, 500
    // and 200. An empty list never enters the loop, so no IN with empty brackets is sent.
    constexpr int kChunk = 500;
    for (size_t at = 0; at < listed.size(); at += kChunk) {
        QVariantList codes;
        for (size_t i = at; i < std::min(listed.size(), at + kChunk); ++i) codes << listed[i].integer("code_noskheh");
        const Rows lines = db.rows(
            "SELECT m.code_noskheh, m.radif, m.r_bimar, d.name_darman, d.code_ertebat FROM morajeat m"
            " LEFT JOIN darmanha d ON d.code_darman=m.code_darman WHERE m.code_noskheh IN (" +
                placeholders(int(codes.size())) + ")"
                " ORDER BY m.code_noskheh, m.code_morajeh",
            codes);
        for (const Row& l : lines) {
            report::ReportData x;
            x.set("code_ertebat", l.text("code_ertebat"));
            x.set("name_darman", l.text("name_darman"));
            x.set("radif", l.integer("radif"));
            x.set("r_bimar", Money::fromVariant(l["r_bimar"]));
            // Rows arrive sorted by order and then code_morajeh, so appending keeps each order's
            // lines in sequence.
            byOrder[l.integer("code_noskheh")].push_back(x);
        }
    }
    std::vector<report::ReportData> orders;
    int n = 0;
    for (const Row& h : listed) {
        report::ReportData o;
        o.set("shomareh", ++n);
        o.set("code_noskheh", h.integer("code_noskheh"));
        o.set("tarikh", h.text("tarikh"));
        o.set("r_bed", Money::fromVariant(h["r_bed"]));
        // value() returns an empty list for an order without lines, which therefore still appears
        // in the report with its number and amount.
        o.setList("lines", byOrder.value(h.integer("code_noskheh")));
        orders.push_back(o);
    }
    d.setList("orders", orders);
    // Taken from the caller, not summed from the r_bed values above, so the caller must pass the
    // total that belongs to the same list.
    d.set("jame_kol", totalPayable);
    return report::renderFile(report::templatePath(QStringLiteral("lab/receipts/azmayeshat_bastari.html")), d);
}

// n goes into the path unchecked; the caller keeps it within 1 to 4.
QString userTemplate(int n) { return QStringLiteral("lab/azma/azma_%1.html").arg(n); }

report::ReportData userTemplateData(Database& db, const AppState& state, qint64 code_noskheh) {
    report::ReportData d = orderPrintData(db, state, code_noskheh);
    // The header is read again as a table because the template walks AZM_hdr as a list. Here
    // name_bimar keeps its untrimmed form, unlike the single value set by setRow, and an unknown
    // order gives a table with no rows.
    DataTable hdr = withMoney(DataTable::fromQuery(
        db.exec(QString::fromUtf8(kHeaderSql) + " WHERE n.code_noskheh=?", {code_noskheh})));
    d.setList("AZM_hdr", hdr);
    d.setList("AZM_itm", orderLines(db, code_noskheh));
    return d;
}

}  // namespace clinic::lab::desk
