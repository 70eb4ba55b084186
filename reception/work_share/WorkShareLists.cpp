/*
 * Prepares the work-share lists of the admission desk for preview and two of its tables for a
 * workbook. Each printed list checks the right to print, takes the period and the persons from the
 * last search, gathers its rows, and hands a layout to the report host. The person lists and the
 * date summary add a block of shares with the laboratory charges deducted; the department lists
 * multiply each department's sums by a percentage of its own and deduct nothing.
 */
#include "reception/work_share/WorkShareLists.h"
#include "core/export/XlsxExport.h"
#include "core/report/FixedLayout.h"
#include "core/report/ReportHost.h"
#include "core/state/Paths.h"
#include "reception/printed_lists/ListBasics.h"
#include "reception/printed_lists/ListColumns.h"
#include "reception/report_templates/Summaries.h"
#include "reception/work_share/ShareBlock.h"
#include "reception/work_share/WorkShareMessages.h"

#include <QHash>

namespace clinic::reception::workshare {

using namespace reception::printedlists;
using report::host;

namespace {

// Without an earlier search the conditions are empty, and the lists built on them cover all visit
// lines.
Conditions searchFilter(reception::admission::DeskView& view) {
    const auto last = reception::search::lastSearch(view.state());
    return last ? last->conditions : Conditions{};
}

// What differs between the doctor's and the assistant's list of the listed visits.
struct PersonList {
    // Goes before the list as its title; the spaces at its ends are trimmed there.
    QString title;
    Percent percent;
    // Codes passed to labDeduction(); an assistant code of 0 means that no assistant is named, as
    // in the doctor's list.
    qint64 labDoctor = 0, labAssistant = 0;
    bool grouped = true;            // the doctor's amounts are grouped, the assistant's plain
    QStringList signatures;
};

// Shared end of both person lists; the caller has already checked the right to print and found the
// percentage.
void personList(reception::admission::DeskView& view, const PersonList& who) {
    const reception::search::ReportParams p = searchParams(view);
    // The totals are queried under view.listFilter while the printed rows come from the window, so
    // both must stand for the same visits or the block will not match the list above it.
    const PaidAndInsured listed = paidAndInsured(view.db(), view.listFilter);
    const Money lab = labDeduction(view.db(), who.labDoctor, who.labAssistant, p.Tarikh_Az_Gozaresh, p.Tarikh_Ta_Gozaresh);
    const ShareAmounts a = computeShares(who.percent.value, listed.paid, listed.insured, lab);
    // The message gives the amount plain in both lists; only the doctor's labels are grouped.
    host().message(msg::LabAmount + lab.toPlainText());

    report::FixedLayout l;
    l.title = who.title.trimmed();
    l.headings = {centre(view)};
    l.labels = {{QStringLiteral("تاريخ"), p.Tarikh_Az_Gozaresh}, {QStringLiteral("تا تاريخ"), p.Tarikh_Ta_Gozaresh}};
    l.orientation = QPageLayout::Landscape;
    l.columns = QList<report::LayoutColumn>{report::rowNumberColumn()} +
                columns({"code_morajeh", "code_bimar", "name_bimar", "name_darman", "name_bimeh", "r_azad", "r_bimar",
                         "r_bimeh", "r_mabeh", "r_takhfif", "r_bed", "r_bes", "r_pezeshk"},
                        {"*"});
    // The block comes first and the signature boxes follow it, both after the table.
    l.htmlAfter = shareBlockHtml(a, who.grouped) + signaturesHtml(who.signatures);
    host().preview(report::renderLayout(l, windowRows(view)));
}

}  // namespace

// The right is checked before anything is read, and the percentage before the layout is built, so
// the list is printed only with a percentage that was found.
void doctorShareList(reception::admission::DeskView& view) {
    if (!mayPrintLists(view, msg::NoRight)) return;
    const reception::search::ReportParams p = searchParams(view);
    host().message(msg::ChooseDoctor);
    if (p.Code_Pezeshk_Gozaresh == 0) return;   // no doctor: nobody's share to work out
    PersonList who;
    who.percent = doctorPercent(view.db(), p.Code_Pezeshk_Gozaresh);
    if (!who.percent.found) {
        host().message(msg::DoctorNotFound);
        return;
    }
    who.title = QStringLiteral("گزارش درصد كاركرد پزشك ") + p.Onvan_Pezeshk_Gozaresh;
    who.labDoctor = p.Code_Pezeshk_Gozaresh;
    who.signatures = {QStringLiteral("مهر و امضاي پزشك ") + p.Onvan_Pezeshk_Gozaresh, QStringLiteral("مهر و امضاء")};
    personList(view, who);
}

void assistantShareList(reception::admission::DeskView& view) {
    if (!mayPrintLists(view, msg::NoRight)) return;
    const reception::search::ReportParams p = searchParams(view);
    host().message(msg::ChooseAssistant);
    if (p.Code_Dastyar_Gozaresh == 0) return;
    PersonList who;
    who.percent = assistantPercent(view.db(), p.Code_Dastyar_Gozaresh);
    if (!who.percent.found) return;
    who.title = QStringLiteral(" درصد كاركرد دستيار ") + p.Onvan_Dastyar_Gozaresh;
    // The charges are asked for with the search's doctor beside the assistant. This code is 0 when
    // the search names no doctor.
    who.labDoctor = p.Code_Pezeshk_Gozaresh;
    who.labAssistant = p.Code_Dastyar_Gozaresh;
    who.grouped = false;
    who.signatures = {QStringLiteral("مهر و امضاي پزشك ") + p.Onvan_Pezeshk_Gozaresh, QStringLiteral("مهر و امضاء"),
                      QStringLiteral("مهر و امضاي دستيار ") + p.Onvan_Dastyar_Gozaresh};
    personList(view, who);
}

// Gives one row for each percentage stored for the person, in order of department. A department
// with visits but no stored percentage is left out, while one with a percentage and no visits
// appears with zero sums. The code selects percentages only: the filter is used as given, so it
// must itself limit the visits to the person if only theirs should count.
DataTable departmentShares(Database& db, const Conditions& filter, Person who, qint64 code) {
    const bool doctor = who == Person::Doctor;
    const QString table = doctor ? QStringLiteral("pezeshkan_darsad_bakhsh") : QStringLiteral("dastyaran_darsad_bakhsh");
    const QString key = doctor ? QStringLiteral("code_pezeshk") : QStringLiteral("code_dastyar");
    // This list sets the order of the r_ columns and, further down, of the values put in them, so
    // the two cannot drift apart. The summary keeps the same names under the prefix s_.
    static const QStringList sums{"azad", "bimar", "bimeh", "mabeh", "takhfif", "bed", "bes", "pezeshk"};
    QStringList fields{key, "code_bakhsh", "name_bakhsh", "tedad_darman", "darsad"};
    for (const QString& s : sums) fields << "r_" + s;
    fields << "r_bes_darsad" << "r_bimeh_darsad";
    DataTable out(fields);
    // The count and the percentage lack the prefix and so stay ordinary numbers.
    for (const QString& f : fields)
        if (f.startsWith(QLatin1String("r_"))) out.setMoneyField(f);

    // The filter's lines by department, once; each percentage row takes its department's sums.
    const DataTable byDept = reception::reporttemplates::summary(db, filter, reception::reporttemplates::Summary::Bakhsh);
    QHash<qint64, int> rowOf;
    for (int r = 0; r < byDept.rowCount(); ++r) rowOf.insert(byDept.value(r, "code_bakhsh").toLongLong(), r);
    // The left join keeps a percentage whose department has no row in bakhshha; its name is then
    // empty.
    const Rows percents = db.rows(
        QStringLiteral("SELECT d.code_bakhsh, d.darsad, d.r_pezeshk, b.name_bakhsh FROM %1 d LEFT JOIN bakhshha b ON b.code_bakhsh=d.code_bakhsh"
                       " WHERE d.%2=? ORDER BY d.code_bakhsh")
            .arg(table, key),
        {code});
    for (const Row& pr : percents) {
        const qint64 dept = pr["code_bakhsh"].toLongLong();
        // Row 0 is a real row, so a department without visits is marked by -1.
        const int r = rowOf.value(dept, -1);
        auto sum = [&](const QString& s) { return r < 0 ? Money() : Money::fromVariant(byDept.value(r, "s_" + s)); };
        const double darsad = pr["darsad"].toDouble();
        const Money pct = Money::fromDouble(darsad);
        // Values are placed by position: these match the five fields before the sums, and the two
        // shares added last match the end of the field list.
        QVariantList row{code, dept, pr["name_bakhsh"], r < 0 ? 0 : byDept.value(r, "tedad_darman").toLongLong(), darsad};
        // The visits' sums, but "سهم پزشك" (r_pezeshk) is the row's own stored figure: the run
        // writes the work columns and leaves that one as it is kept.
        for (const QString& s : sums)
            row << (s == QLatin1String("pezeshk") ? Money::fromVariant(pr["r_pezeshk"]) : sum(s)).toVariant();
        // At 40 percent, a paid sum of 2000 and an insured sum of 500 give shares of 800 and 200.
        // A department without visits gives 0 for both.
        row << sum("bes").percent(pct).toVariant() << sum("bimeh").percent(pct).toVariant();
        out.addRow(row);
    }
    return out;
}

namespace {

// doctorShare is true for the assistant's list, which also shows the stored r_pezeshk; the
// doctor's list passes false. The rows must come from departmentShares(), whose field names are
// used here.
report::FixedLayout departmentLayout(reception::admission::DeskView& view, const QString& title, const QString& person,
                                     const DataTable& rows, bool doctorShare) {
    const reception::search::ReportParams p = searchParams(view);
    report::FixedLayout l;
    l.title = (title + QStringLiteral(" ") + person).trimmed();
    l.headings = {centre(view)};
    l.labels = {{QStringLiteral("تاريخ"), p.Tarikh_Az_Gozaresh}, {QStringLiteral("تا تاريخ"), p.Tarikh_Ta_Gozaresh}};
    l.orientation = QPageLayout::Landscape;
    // The assistant's list leads with the assistant's code where the doctor's names the department.
    QStringList fields{doctorShare ? "code_dastyar" : "code_bakhsh", "name_bakhsh", "tedad_darman", "darsad", "r_azad",
                       "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif", "r_bed", "r_bes", "r_bes_darsad", "r_bimeh_darsad"};
    if (doctorShare) fields << "r_pezeshk";
    l.columns = QList<report::LayoutColumn>{report::rowNumberColumn()} +
                columns(fields, {"tedad_darman", "r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif", "r_bed",
                                 "r_bes", "r_bes_darsad", "r_bimeh_darsad", "r_pezeshk"});
    // The grand total joins both shares over all departments: rows of 800 and 200, then 100 and
    // 50, make 1150.
    const Money all = report::columnTotal(rows, "r_bimeh_darsad") + report::columnTotal(rows, "r_bes_darsad");
    l.summary = {{QStringLiteral("جمع کلی "), all.toDisplayText()}};
    return l;
}

}  // namespace

// Previews the list first and offers the export afterwards, so declining the export still leaves
// the preview.
void doctorDepartmentList(reception::admission::DeskView& view, const Ask& ask) {
    if (!mayPrintLists(view, msg::NoRightByDepartment)) return;
    const reception::search::ReportParams p = searchParams(view);
    host().message(msg::ChooseDoctor);
    if (p.Code_Pezeshk_Gozaresh == 0) return;
    const DataTable rows = departmentShares(view.db(), searchFilter(view), Person::Doctor, p.Code_Pezeshk_Gozaresh);
    // An empty table is announced but still previewed, with its title and period.
    if (rows.rowCount() == 0) host().message(msg::NoDepartmentRows);
    host().preview(report::renderLayout(
        departmentLayout(view, QStringLiteral("گزارش درصد كاركرد پزشك بر اساس بخش"), p.Onvan_Pezeshk_Gozaresh, rows, false),
        rows));
    // A caller that passes no question function gets the preview alone.
    if (!ask || !ask(msg::ExportQuestion)) return;
    host().message(msg::ExportWait);
    // The workbook takes the same table as the preview, so it also holds r_pezeshk, which the
    // doctor's printed list leaves out.
    Export_Query_To_Xlsx_Open(rows, paths::programPath(), QStringLiteral("Export"), QStringLiteral("pezeshkan_darsad_bakhsh"),
                              QStringLiteral("_pezeshkan_darsad_bakhsh_"));
}

void assistantDepartmentList(reception::admission::DeskView& view) {
    if (!mayPrintLists(view, msg::NoRight)) return;
    const reception::search::ReportParams p = searchParams(view);
    host().message(msg::ChooseAssistantByDepartment);
    if (p.Code_Dastyar_Gozaresh == 0) return;
    const DataTable rows = departmentShares(view.db(), searchFilter(view), Person::Assistant, p.Code_Dastyar_Gozaresh);
    host().preview(report::renderLayout(
        departmentLayout(view, QStringLiteral("گزارش درصد كاركرد دستيار بر اساس بخش"), p.Onvan_Dastyar_Gozaresh, rows, true),
        rows));
}

// Takes its doctors from the work summary and adds the laboratory charge to each. A doctor with
// charges but no row in that summary does not appear.
DataTable doctorsWork(Database& db, const Conditions& filter, const QString& from, const QString& to) {
    const DataTable all = reception::reporttemplates::doctorsWorkShare(db, filter);
    // Left at its default, the charge goes by the order's alarm date, so it can differ from the
    // figure in the printed lists.
    const QHash<qint64, Money> lab = labByDoctor(db, from, to);
    static const QStringList fields{"code_pezeshk", "daryafti", "bimeh", "takhfif", "takhfif_p",
                                    "darsad", "darsad_naghd", "darsad_bimeh", "s_labratvar"};
    DataTable out(fields);
    for (const char* m : {"daryafti", "bimeh", "takhfif", "takhfif_p", "s_labratvar"}) out.setMoneyField(m);
    for (int r = 0; r < all.rowCount(); ++r) {
        QVariantList row;
        // The first eight fields are copied by name; the ninth comes from the laboratory hash. A
        // field added before s_labratvar needs this count raised as well.
        for (const QString& f : fields.mid(0, 8)) row << all.value(r, f);
        // A doctor missing from the hash gets a default Money value, so the row keeps its full
        // width.
        row << lab.value(all.value(r, "code_pezeshk").toLongLong()).toVariant();
        out.addRow(row);
    }
    return out;
}

// The visits follow the last search's conditions, but the laboratory charges follow only its two
// dates. The result is whatever the export call returns.
QString exportDoctorsWork(reception::admission::DeskView& view) {
    const reception::search::ReportParams p = searchParams(view);
    const DataTable rows = doctorsWork(view.db(), searchFilter(view), p.Tarikh_Az_Gozaresh, p.Tarikh_Ta_Gozaresh);
    host().message(msg::ExportWait);
    return Export_Query_To_Xlsx_Open(rows, paths::programPath(), QStringLiteral("Export"),
                                     QStringLiteral("Morajeat_Karkerd_Pezeshk"), QStringLiteral("_Morajeat_Karkerd_Pezeshk_"));
}

// Prints the totals by date, and below them a share block when the search names a doctor whose
// percentage is found. In the other cases the list is still previewed, without the block.
void dateSummary(reception::admission::DeskView& view) {
    if (!mayPrintLists(view, msg::NoRightDateSummary)) return;
    const reception::search::ReportParams p = searchParams(view);
    const DataTable rows = reception::reporttemplates::summary(view.db(), searchFilter(view), reception::reporttemplates::Summary::Tarikh);
    report::FixedLayout l;
    l.title = QStringLiteral("گزارش سرجمع كاركرد به تفكيك تاريخ");
    l.headings = {centre(view)};
    l.labels = filterLabels(p, AllFive | Doctor);
    l.columns = columns({"tarikh", "s_azad", "s_bimar", "s_bimeh", "s_takhfif", "s_mabeh", "s_bed", "s_bes", "s_pezeshk"},
                        {"*"});
    if (p.Code_Pezeshk_Gozaresh > 0) {
        const Percent pc = doctorPercent(view.db(), p.Code_Pezeshk_Gozaresh);
        if (!pc.found) {
            // Without the doctor's percentage there is no share to print: the totals alone.
            host().message(msg::DoctorNotFound);
        } else {
            // The block works on the totals printed above it.
            const Money lab = labDeduction(view.db(), p.Code_Pezeshk_Gozaresh, 0, p.Tarikh_Az_Gozaresh, p.Tarikh_Ta_Gozaresh);
            // The amounts are summed from the table's own columns and not queried again, unlike in
            // personList(), so the block agrees with the printed rows.
            const ShareAmounts a = computeShares(pc.value, report::columnTotal(rows, "s_bes"),
                                                 report::columnTotal(rows, "s_bimeh"), lab);
            host().message(msg::LabAmount + lab.toDisplayText());
            // This list carries the block alone, with no signature boxes, and its amounts are
            // grouped.
            l.htmlAfter = shareBlockHtml(a, true);
        }
    }
    host().preview(report::renderLayout(l, rows));
}

}  // namespace clinic::reception::workshare
