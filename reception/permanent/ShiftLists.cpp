/*
 * Builds and prints the shift lists from the lines the admission window currently shows. Printing
 * checks the right, reads the rows with the window's filter and order, gathers the heading, and
 * chooses columns, totals and summary by the kind of list. The same rows feed both the layout and
 * the rendering, so the summary figures agree with the printed lines. After a successful preview
 * the listed lines may be marked permanent.
 */
#include "reception/permanent/ShiftLists.h"
#include "reception/permanent/PermanentMarking.h"
#include "reception/report_templates/DataSets.h"
#include "core/report/ReportHost.h"

#include <QHash>

namespace clinic::reception::permanent {

using report::ColumnKind;
using report::LayoutColumn;

namespace {

// Derives a column's caption, kind and width from its field name alone. A field that is not in the
// caption table gets an empty caption, so a new column needs an entry there.
LayoutColumn column(const QString& field, bool total = false) {
    static const QHash<QString, QString> captions{
        {"tarikh", QStringLiteral("تاريخ")},           {"code_morajeh", QStringLiteral("كد مراجعه")},
        {"code_bimar", QStringLiteral("كد بيمار")},      {"name_bimar", QStringLiteral("نام بيمار")},
        {"bimar_sarpaei", QStringLiteral("بيمار سرپايي")}, {"name_darman", QStringLiteral("درمان")},
        {"sharh_darman", QStringLiteral("شرح")},        {"name_pezeshk", QStringLiteral("پزشك")},
        {"name_bimeh", QStringLiteral("بيمه")},          {"Name_Pay", QStringLiteral("نوع پرداخت")},
        {"tedad_darman", QStringLiteral("تعداد")},      {"r_azad", QStringLiteral("هزينه")},
        {"r_bimar", QStringLiteral("سهم بيمار")},        {"r_bimeh", QStringLiteral("سهم بيمه")},
        {"r_mabeh", QStringLiteral("مابه التفاوت")},     {"r_takhfif", QStringLiteral("تخفيف")},
        {"r_bed", QStringLiteral("قابل پرداخت")},       {"r_bes", QStringLiteral("پرداختي")},
        {"s_r_bed", QStringLiteral("جمع بدهكار")},      {"s_r_bes", QStringLiteral("جمع بستانكار")},
        {"s_bedehi", QStringLiteral("مانده")},
    };
    ColumnKind kind = ColumnKind::Text;
    // The prefixes decide, and they are case-sensitive: s_r_bed becomes Money with width 2.1,
    // name_bimar stays Text with width 1.2, and Name_Pay stays Text with width 1 because of its
    // capital N.
    if (field.startsWith("r_") || field.startsWith("s_")) kind = ColumnKind::Money;
    else if (field == "tedad_darman") kind = ColumnKind::Number;
    // Amounts of a busy centre's day reach eighteen characters: they get the room to stay
    // on one line.
    qreal width = 1;
    if (kind == ColumnKind::Money) width = 2.1;
    else if (field == "tarikh") width = 1.3;
    else if (field.startsWith("name_") || field == "sharh_darman") width = 1.2;
    return {field, captions.value(field), kind, total, width};
}

// Puts the row number column in front of the given fields and totals those also named in `totals`.
// A name found only in `totals` adds no column.
QList<LayoutColumn> columns(const QStringList& fields, const QStringList& totals) {
    QList<LayoutColumn> out{report::rowNumberColumn()};
    out.first().width = 0.9;
    for (const QString& f : fields) out << column(f, totals.contains(f));
    return out;
}

const QString kTitle = QStringLiteral("گزارش پذيرش  و ليست  كاركرد ");
const QStringList kMoneyTotals{"r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif", "r_bed", "r_bes"};

}  // namespace

report::FixedLayout shiftListLayout(ShiftList kind, const ShiftListHeading& h, const DataTable& rows) {
    const auto total = [&](const char* field) { return report::columnTotal(rows, field); };
    report::FixedLayout l;
    l.title = kTitle;
    l.orientation = QPageLayout::Portrait;
    // These kinds carry the most columns, so they get a landscape page, the small type and the
    // centre's name as first heading. ShiftKari is the widest: the row number, seven descriptive
    // fields and seven amounts make fifteen.
    const bool wide = kind == ShiftList::ShiftKari || kind == ShiftList::ListKoli0 || kind == ShiftList::WithMandeh;
    if (wide) {
        l.orientation = QPageLayout::Landscape;
        l.fontPt = 6;   // up to fifteen columns across the page
        l.headings << h.centre;
    }
    l.headings << QStringLiteral("كاربر : ") + h.user + QStringLiteral("    شيفت : ") + h.shift +
                      QStringLiteral("    تاريخ : ") + h.date;
    const reception::search::ReportParams& p = h.params;
    l.labels = {{wide ? QStringLiteral("با شرايط جستجو تاريخ ") : QStringLiteral("تاريخ "), p.Tarikh_Az_Gozaresh},
                {QStringLiteral("تا"), p.Tarikh_Ta_Gozaresh},
                {QStringLiteral("از كد"), p.Code_Morajeh_Az_Gozaresh},
                {QStringLiteral("تا"), p.Code_Morajeh_Ta_Gozaresh}};
    // Sadeh1 names the search's doctor in the last label where the other kinds name its user.
    if (kind == ShiftList::Sadeh1) l.labels << report::LayoutLabel{QStringLiteral("پزشک"), p.Onvan_Pezeshk_Gozaresh};
    else l.labels << report::LayoutLabel{QStringLiteral("كاربر"), p.Name_User_Gozaresh};

    // Serves twice in the two fullest lists, as the columns after the descriptive fields and as
    // the set of columns to total.
    const QStringList amounts = kMoneyTotals;
    switch (kind) {
    case ShiftList::ShiftKari:
        l.columns = columns(QStringList{"tarikh", "code_morajeh", "code_bimar", "name_bimar", "name_darman", "name_pezeshk",
                                        "name_bimeh"} + amounts, amounts);
        break;
    case ShiftList::ListKoli0:
        l.columns = columns(QStringList{"code_bimar", "name_bimar", "name_darman", "name_pezeshk", "name_bimeh"} + amounts,
                            amounts);
        break;
    case ShiftList::WithMandeh:
        l.title = QStringLiteral("گزارش پذيرش  و ليست  كاركرد  با مانده");
        // The s_ columns are left out of the totals because they hold a patient's balance,
        // repeated on each of that patient's lines: three lines with 500 would add up to 1500.
        // s_bedehi must come with the fields of visitLines, since shiftListRows adds only s_r_bed
        // and s_r_bes.
        l.columns = columns({"code_morajeh", "code_bimar", "name_bimar", "name_darman", "sharh_darman", "name_pezeshk",
                             "name_bimeh", "r_bed", "r_bes", "s_r_bed", "s_r_bes", "s_bedehi"},
                            {"r_bed", "r_bes"});
        break;
    case ShiftList::Sadeh:
        l.columns = columns({"code_morajeh", "name_bimar", "bimar_sarpaei", "name_darman", "name_pezeshk", "name_bimeh",
                             "Name_Pay", "r_bes"},
                            {"r_bes"});
        break;
    case ShiftList::Sadeh1:
        l.columns = columns({"tarikh", "code_morajeh", "code_bimar", "r_bimeh", "r_bes"}, {"r_bimeh", "r_bes"});
        // Adds what patients paid and the insurance share: r_bes of 300 and r_bimeh of 700 give
        // 1000.
        l.summary = {{QStringLiteral("جمع کل "), (total("r_bes") + total("r_bimeh")).toDisplayText()}};
        break;
    // The summary is the payable total less the paid total: r_bed of 900 and r_bes of 600 give
    // 300, and it turns negative when more was paid than was due.
    case ShiftList::PazireshSadeh_1:
        l.columns = columns({"tarikh", "code_morajeh", "name_bimar", "name_darman", "name_pezeshk", "tedad_darman",
                             "r_bed", "r_bes"},
                            {"tedad_darman", "r_bed", "r_bes"});
        // The listed lines' balance (what the window's totals show), exact on both engines.
        l.summary = {{QStringLiteral("بدهي "), (total("r_bed") - total("r_bes")).toDisplayText()}};
        break;
    }
    return l;
}

DataTable shiftListRows(Database& db, const Conditions& listed, const QString& order) {
    const DataTable lines = reception::reporttemplates::visitLines(db, listed, order);
    // The listed patients' balance copies, read once for the whole list.
    QHash<qint64, QVariantList> sums;
    // The subquery repeats the list's filter with the same bound values, so one query covers the
    // listed patients however many lines each has.
    QSqlQuery q = db.exec("SELECT code_bimar, s_r_bed, s_r_bes FROM bimaran WHERE code_bimar IN"
                          " (SELECT m.code_bimar FROM morajeat m WHERE 1=1" + listed.andClause() + ")",
                          listed.values());
    while (q.next()) sums.insert(q.value(0).toLongLong(), {q.value(1), q.value(2)});

    // The two balance fields come last, in the order in which the query's values are appended to
    // each row below.
    DataTable out(lines.fields() + QStringList{"s_r_bed", "s_r_bes"});
    // The money marks belong to the table and not to its values, so they are set again on the new
    // one.
    for (int c = 0; c < lines.fieldCount(); ++c)
        if (lines.isMoneyField(c)) out.setMoneyField(lines.fields()[c]);
    out.setMoneyField("s_r_bed");
    out.setMoneyField("s_r_bes");
    // A line whose patient has no row in bimaran gets two NULLs, which keeps the row as wide as
    // the field list.
    for (int r = 0; r < lines.rowCount(); ++r)
        out.addRow(lines.row(r) + sums.value(lines.value(r, "code_bimar").toLongLong(), {QVariant(), QVariant()}));
    return out;
}

report::Rendered renderShiftList(Database& db, const AppState& state, ShiftList kind, const reception::admission::DeskView& v) {
    // The window's own filter and order are used, so the page follows the list on the screen.
    const DataTable rows = shiftListRows(db, v.listFilter, v.orderBy());
    ShiftListHeading h;
    h.centre = db.scalar("SELECT onvan FROM setting").toString();
    h.user = state.Program_Name_User;
    h.shift = state.Program_Name_Shift;
    h.date = v.currentLine.text("tarikh");
    // Without an earlier search the parameters stay at their defaults, and the page is still
    // rendered.
    if (const auto last = reception::search::lastSearch(state)) h.params = last->params;
    return report::renderLayout(shiftListLayout(kind, h, rows), rows);
}

void Print_Shift_List(reception::admission::DeskView& v, ShiftList kind) {
    if (!v.state().right("ab_view_sarjame_darman_print")) {
        report::host().message(msg::noRight());
        return;
    }
    // The marking below depends on this result and on its own right alone; ab_sabt_daem_darman is
    // not asked for, and no question is put to the user.
    const bool printed = report::host().preview(renderShiftList(v.db(), v.state(), kind, v));
    // Only what really came out on paper (or as a file) is closed for good.
    if (printed && v.state().right("ab_sabt_daem_darman_after_print")) markListedRows(v);
}

}  // namespace clinic::reception::permanent
