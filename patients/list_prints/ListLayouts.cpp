/*
 * Builds the registry's printed pages by filling a FixedLayout and giving it to the shared
 * renderer. Lists and the referrer summary pair column definitions with a data table, matched by
 * field name, so each name in a layout has to agree with the data. The one-patient pages have no
 * columns: their fields become an HTML table placed in the layout's body, rendered with an empty
 * data table. Each render call reads what it needs from the database first and keeps nothing
 * between calls.
 */
#include "patients/list_prints/ListLayouts.h"
#include "core/db/Database.h"
#include "patients/list_prints/ListPrintData.h"


namespace clinic::patients::listprints {

using report::ColumnKind;
using report::escaped;
using report::FixedLayout;
using report::LayoutColumn;
using report::LayoutLabel;

namespace {

// One request serves all the list layouts, so each gets more than it prints: Addresses, for
// example, uses only name, famil and address out of these eleven. A further patient field wanted
// by a layout has to be requested here as well.
const QStringList kListColumns{"code_bimar", "name", "famil", "pedar", "tel", "Tel2", "Mobil", "address",
                               "tarikh", "sh_kargozini", "sen"};

// A record's fields as caption : value pairs, two pairs a line; the layouts of one patient
// are this table under the centre's title.
QString fieldsTable(const QList<LayoutLabel>& fields) {
    QString h = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\" border=\"1\">");
    for (int i = 0; i < fields.size(); i += 2) {
        h += QStringLiteral("<tr>");
        // An odd number of fields leaves the last line half empty, and blank cells fill it so that
        // the grid stays whole. The record card's 13 fields make 7 lines, the last holding one
        // pair and two blanks.
        for (int k = i; k < i + 2; ++k) {
            if (k < fields.size())
                h += "<td width=\"18%\"><b>" + escaped(fields[k].caption) + "</b></td><td width=\"32%\">" +
                     escaped(fields[k].value) + "</td>";
            else
                h += QStringLiteral("<td></td><td></td>");
        }
        h += QStringLiteral("</tr>");
    }
    return h + QStringLiteral("</table>");
}

// The body goes in as ready HTML, so callers must have escaped any text within it; fieldsTable
// does that for captions and values.
FixedLayout recordLayout(const QString& title, const QStringList& headings, const QString& body) {
    FixedLayout l;
    l.title = title;
    l.headings = headings;
    l.totalsLine = false;
    l.htmlBefore = body;
    l.fontPt = 10;
    return l;
}

// Trimming removes the joining space when either part is missing, so a lone family name does not
// start with a blank.
QString nameAndFamily(const QVariantHash& p) {
    return (p.value("name").toString() + " " + p.value("famil").toString()).trimmed();
}

}  // namespace

// Only describes the page and reads no data. The row count is used by Patients for its summary,
// and the centre's title by Special1 for its heading; the other layouts ignore both.
FixedLayout listLayout(ListLayout which, const QString& centre, int rows) {
    FixedLayout l;
    // These two columns stand in all four lists, so a change of width or caption here reaches
    // every one of them. The last number is a relative size: famil is given 1.5 against 1.2 for
    // name.
    const LayoutColumn name{"name", QStringLiteral("نام"), ColumnKind::Text, false, 1.2};
    const LayoutColumn famil{"famil", QStringLiteral("نام خانوادگي"), ColumnKind::Text, false, 1.5};
    switch (which) {
    case ListLayout::Patients:
        l.title = QStringLiteral("ليست بيماران");
        l.columns = {{"code_bimar", QStringLiteral("كد"), ColumnKind::Text, false, 0.7}, name, famil,
                     {"pedar", QStringLiteral("نام پدر")}, {"tel", QStringLiteral("تلفن")},
                     {"Tel2", QStringLiteral("تلفن محل كار")}, {"Mobil", QStringLiteral("موبايل")}};
        l.summary = {{QStringLiteral("تعداد"), QString::number(rows)}};
        break;
    case ListLayout::WithDoctors:
        l.title = QStringLiteral("گزارش بيماران و پزشك مربوطه");
        l.columns = {{"tarikh", QStringLiteral("تاريخ تشكيل پرونده")}, name, famil,
                     {"code_bimar", QStringLiteral("كد"), ColumnKind::Text, false, 0.7},
                     {"name_pezeshk", QStringLiteral("پزشك"), ColumnKind::Text, false, 1.5}};
        break;
    case ListLayout::Addresses:
        l.title = QStringLiteral("ليست آدرس منزل");
        l.columns = {name, famil, {"address", QStringLiteral("آدرس منزل"), ColumnKind::Text, false, 4}};
        break;
    case ListLayout::Special1:
        l.title = QStringLiteral("ليست خاص 1");
        l.headings = {centre};
        l.columns = {report::rowNumberColumn(), name, famil, {"name_tabagheh", QStringLiteral("درجه")},
                     {"name_job", QStringLiteral("يگان")}, {"sh_kargozini", QStringLiteral("شماره كارگزيني")},
                     {"sen", QStringLiteral("سن"), ColumnKind::Text, false, 0.5},
                     {"name_gens", QStringLiteral("جنسيت"), ColumnKind::Text, false, 0.7},
                     {"tarikh", QStringLiteral("تاريخ معاينه")}};
        l.orientation = QPageLayout::Landscape;
        break;
    }
    // Set after the switch so that it holds for each list; a count, where wanted, goes into the
    // summary instead.
    l.totalsLine = false;
    return l;
}

// Fetches first, because the layout needs the number of rows that came back.
report::Rendered renderList(Database& db, ListLayout which, const PatientFilter& scope) {
    const DataTable rows = listedPatients(db, scope, kListColumns);
    return report::renderLayout(listLayout(which, centreTitle(db), rows.rowCount()), rows);
}

// The count comes from the fetched table and not from codes.size(), so it agrees with the rows
// printed.
report::Rendered renderList(Database& db, ListLayout which, const std::vector<qint64>& codes) {
    const DataTable rows = listedPatients(db, codes, kListColumns);
    return report::renderLayout(listLayout(which, centreTitle(db), rows.rowCount()), rows);
}

// Works on one row per referrer with the sums already made by referrerSummary. Unlike the other
// layouts here, it leaves totalsLine as FixedLayout sets it.
report::Rendered renderReferrerSummary(Database& db, const PatientFilter& scope) {
    FixedLayout l;
    l.title = QStringLiteral("سرجمع به تفکیک معرف");
    l.headings = {centreTitle(db)};
    l.columns = {report::rowNumberColumn(),
                 {"code_moaref", QStringLiteral("كد معرف"), ColumnKind::Text, false, 0.7},
                 {"name_moaref", QStringLiteral("معرف"), ColumnKind::Text, false, 2},
                 {"tedad", QStringLiteral("تعداد بيماران"), ColumnKind::Number},
                 {"s_tedad_morajeat", QStringLiteral("تعداد مراجعات"), ColumnKind::Number},
                 {"ss_r_bed", QStringLiteral("قابل پرداخت"), ColumnKind::Money, true, 1.3},
                 {"ss_r_bes", QStringLiteral("پرداختي"), ColumnKind::Money, true, 1.3},
                 {"s_bedehi", QStringLiteral("بدهي"), ColumnKind::Money, true, 1.3}};
    return report::renderLayout(l, referrerSummary(db, scope));
}

report::Rendered renderRecordCard(Database& db, const PatientRecord& patient) {
    const QVariantHash p = patientWithNames(db, patient);
    // A field absent from the hash gives an empty string, so its caption is still printed beside
    // an empty cell. Keys must match exactly, including upper and lower case.
    auto v = [&](const char* f) { return p.value(f).toString(); };
    const QString body = fieldsTable({
        {QStringLiteral("نام و نام خانوادگي"), nameAndFamily(p)},
        {QStringLiteral("نام پدر"), v("pedar")},
        {QStringLiteral("سن"), v("sen")},
        {QStringLiteral("جنسيت"), v("name_gens")},
        {QStringLiteral("تاريخ تولد"), v("tavalod")},
        {QStringLiteral("تلفن"), v("tel")},
        {QStringLiteral("موبايل"), v("mobil")},
        {QStringLiteral("پزشك"), v("name_pezeshk")},
        {QStringLiteral("معرف"), v("name_moaref")},
        {QStringLiteral("شماره پرونده"), v("code_bimar")},
        {QStringLiteral("تاريخ تشكيل پرونده"), v("tarikh")},
        {QStringLiteral("علت مراجعه"), v("elat_morajeh")},
        {QStringLiteral("آدرس منزل"), v("address")},
    });
    // With no columns and an empty table, the page consists of the title, the centre's heading and
    // the body.
    return report::renderLayout(recordLayout(QStringLiteral("پرونده بيمار"), {centreTitle(db)}, body), {});
}

// Stacks three parts: the insurer's emblem and text, the patient's fields, and a table of captions
// with empty values. The emblem and the text are each left out when empty, so the head may be
// nothing at all.
report::Rendered renderInsurerRecord(Database& db, const PatientRecord& patient) {
    const QVariantHash p = patientWithNames(db, patient);
    auto v = [&](const char* f) { return p.value(f).toString(); };
    const InsurerPrint insurer = insurerPrint(db);
    QString head;
    // The picture is embedded in the page as base64, so rendering needs no separate image file.
    if (!insurer.emblemJpeg.isEmpty())
        head += "<p align=\"center\"><img width=\"90\" src=\"data:image/jpeg;base64," +
                QString::fromLatin1(insurer.emblemJpeg.toBase64()) + "\"/></p>";
    if (!insurer.text.isEmpty()) head += "<p align=\"center\"><b>" + escaped(insurer.text) + "</b></p>";
    // Read once because the same code fills two boxes below.
    const QString doctorCode = v("code_pezeshk");
    const QString patientPart = fieldsTable({
        {QStringLiteral("كد ملي"), v("code_meli")},
        {QStringLiteral("شماره پرونده"), v("code_bimar")},
        {QStringLiteral("نام"), v("name")},
        {QStringLiteral("نام خانوادگي"), v("famil")},
        {QStringLiteral("نام پدر"), v("pedar")},
        {QStringLiteral("تاريخ تولد"), v("tavalod")},
        {QStringLiteral("سن"), v("sen")},
        {QStringLiteral("جنسيت"), v("name_gens")},
        {QStringLiteral("پزشك معالج"), v("name_pezeshk")},
        {QStringLiteral("كد پزشك"), doctorCode},
        {QStringLiteral("شماره نظام پزشكي"), doctorCode},
    });
    // Boxes the ward fills in by hand.
    const QString stay = fieldsTable({
        {QStringLiteral("تاريخ پذيرش"), QString()},
        {QStringLiteral("ساعت پذيرش"), QString()},
        {QStringLiteral("تاريخ ترخيص"), QString()},
        {QStringLiteral("ساعت ترخيص"), QString()},
        {QStringLiteral("تشخيص"), QString()},
        {QStringLiteral("امضاء پزشك"), QString()},
    });
    // No headings are passed, so the centre's title does not appear here; the insurer's part opens
    // the body instead.
    return report::renderLayout(recordLayout(QStringLiteral("پرونده جهت بيمه"), {}, head + patientPart + "<br/>" + stay),
                                {});
}

}  // namespace clinic::patients::listprints
