/*
 * Turns lines already read from the store into printouts. PrintHeader::read gathers the centre's
 * and the patient's details once; the two fixed layouts start from the shared frame, add their own
 * columns and closing text, and render a table built by tableOf. The editable templates get the
 * same header and table as named data instead. Apart from the header's read, nothing here queries
 * the database.
 */
#include "dental/plan/PlanPrints.h"
#include "core/db/Database.h"
#include "core/export/DataTable.h"
#include "core/report/FixedLayout.h"
#include "core/settings/SettingsReaders.h"
#include "dental/plan/PlanLine.h"

namespace clinic::dental::plan {

using namespace report;

namespace {

// Marks the amount columns as money for the layouts and the templates alike. r_pezeshk is named
// separately, as it is in the store's bound(), because it has no place among the totals.
DataTable tableOf(const Rows& lines) {
    DataTable t = DataTable::fromRows(lines);
    for (const QString& c : amountColumns()) t.setMoneyField(c);
    t.setMoneyField("r_pezeshk");
    return t;
}

// Starts without a totals line; a layout that wants one switches it on after this call.
FixedLayout frame(const PrintHeader& h, const QString& title) {
    FixedLayout l;
    l.title = title;
    l.headings = {h.onvan};
    l.labels = {{QStringLiteral("بيمار"), h.nameBimar}, {QStringLiteral("كد"), QString::number(h.codeBimar)}};
    l.totalsLine = false;
    return l;
}

}  // namespace

PrintHeader PrintHeader::read(Database& db, qint64 codeBimar) {
    PrintHeader h;
    h.onvan = settingText(db, "setting", "onvan");
    h.address = settingText(db, "setting", "address");
    h.codeBimar = codeBimar;
    const Row b = db.first("SELECT name, famil FROM bimaran WHERE code_bimar=?", {codeBimar});
    // A patient who is not found leaves the name empty, and the printout is still made.
    if (!b.isEmpty()) h.nameBimar = b.text("name") + "  " + b.text("famil");
    return h;
}

Rendered plainLayout(const PrintHeader& h, const Rows& lines) {
    FixedLayout l = frame(h, QStringLiteral("طرح درمان"));
    // The first entry of each column is a field name in the rows. name_darman comes from the join
    // in patientLines and reportLines, so rows read from the bare table would lack it.
    l.columns = {{"code_darman", QStringLiteral("كد"), ColumnKind::Number, false, 0.6},
                 {"name_darman", QStringLiteral("درمان"), ColumnKind::Text, false, 2},
                 {"sharh_darman", QStringLiteral("شرح"), ColumnKind::Text, false, 2},
                 {"tarikh", QStringLiteral("تاريخ"), ColumnKind::Text, false, 1}};
    // htmlAfter takes markup, so the stored address is escaped before the tags are put round it.
    l.htmlAfter = "<p>" + escaped(h.address) + "</p>";
    return renderLayout(l, tableOf(lines));
}

// Returns plain text without markup; costLayout escapes the finished sentence, name included.
QString consentText(const QString& nameBimar) {
    return QStringLiteral("اينجانب ") + nameBimar +
           QStringLiteral(" باتوجه  به احتمال تغيير درمان در حين كار رضايت و توافق خود را جهت طرح درمان فوق بهمراه هزينه ها اعلام مي دارم") +
           ".";
}

Rendered costLayout(const PrintHeader& h, const Rows& lines) {
    FixedLayout l = frame(h, QStringLiteral("طرح درمان بهمراه هزينه"));
    l.columns = {rowNumberColumn(),
                 {"tarikh", QStringLiteral("تاريخ"), ColumnKind::Text, false, 1},
                 {"sharh_darman", QStringLiteral("شرح"), ColumnKind::Text, false, 1.6},
                 {"r_bimar", QStringLiteral("سهم بيمار"), ColumnKind::Money, true, 1},
                 {"r_bimeh", QStringLiteral("سهم بيمه"), ColumnKind::Money, true, 1},
                 {"code_darman", QStringLiteral("كد"), ColumnKind::Number, false, 0.6},
                 {"name_darman", QStringLiteral("درمان"), ColumnKind::Text, false, 1.6},
                 {"r_azad", QStringLiteral("آزاد"), ColumnKind::Money, true, 1},
                 {"tedad_darman", QStringLiteral("تعداد"), ColumnKind::Number, false, 0.5},
                 {"meghdar", QStringLiteral("دقيقه"), ColumnKind::Number, false, 0.5}};
    l.totalsLine = true;
    l.htmlAfter = "<p>" + escaped(consentText(h.nameBimar)) + "</p><p style=\"text-align:left\">" +
                  QStringLiteral("امضاء") + "</p>";
    return renderLayout(l, tableOf(lines));
}

ReportData templateData(const PrintHeader& h, const Rows& lines) {
    // The templates look values up by these keys, so renaming one here means changing the
    // templates too.
    ReportData d;
    d.set("onvan", h.onvan);
    d.set("address", h.address);
    d.set("code_bimar", h.codeBimar);
    d.set("name_bimar", h.nameBimar);
    d.setList("DB_tarhe_darman", tableOf(lines));
    return d;
}

QString listTemplate(int n, bool selectedLines) {
    // The suffix fills %1 and the number %2: 2 gives tarhe_darman2.html for the whole list and
    // tarhe_darman_selected2.html for the ticked lines.
    return QStringLiteral("dental/tarhe_darman/tarhe_darman%1%2.html").arg(selectedLines ? "_selected" : "").arg(n);
}

}  // namespace clinic::dental::plan
