/*
 * Runs one procedure report from permission check to output. runProcedureReport() checks the right
 * and the template name, gets the rows through reportRows(), wraps them with the filter's captions
 * in reportData(), and then prints, previews or opens the designer. The same rows can afterwards
 * go to a workbook, without a second query.
 */
#include "reception/procedure_reports/ProcedureReportRun.h"
#include "reception/procedure_reports/ProcedureArguments.h"
#include "reception/receipt/StraightPrint.h"
#include "core/db/Database.h"
#include "core/export/XlsxExport.h"
#include "core/log/Trace.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportRenderer.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"

namespace clinic::reception::procedurereports {

namespace {
// A function of the server named by the catalogue, never a desk operation of the program.
bool serverReport(Database& db, const QString& spName) {
    // The conditions that need no catalogue query on pg_proc come first. A registered name is
    // refused here even if the server has a function so called.
    if (db.engine() != Engine::Postgres || procedures::isRegistered(spName) || !inCatalogue(db, spName)) return false;
    // Names are compared without regard to case, and only functions reachable through the search
    // path count. The kind 'f' leaves out procedures, aggregates and window functions; overloads
    // merely raise the count.
    return db.scalar("SELECT COUNT(*) FROM pg_proc p WHERE lower(p.proname)=lower(?)"
                     " AND pg_function_is_visible(p.oid) AND p.prokind='f'",
                     {spName.trimmed()})
               .toLongLong() > 0;
}

DataTable tableOf(const procedures::Result& res) {
    DataTable t(res.columns);
    for (const QVariantMap& row : res.rows) {
        QVariantList values;
        // Values are looked up by the lower-case name while the table keeps the column's own
        // spelling. A key that is not found gives a null value.
        for (const QString& c : res.columns) values << row.value(c.toLower());
        t.addRow(values);
    }
    return t;
}
}  // namespace

std::optional<DataTable> reportRows(Database& db, const AppState& state, const RunRequest& r) {
    const QString sp = r.report.sp_name.trimmed();
    // Logged before a source is found, so a report that turns out to be unknown leaves a trace
    // too.
    Add_Debug_Log(state, execText(sp, r.args));
    // A provider in the program wins over a server function of the same name.
    if (const Provider* p = findProvider(sp)) return (*p)(db, state, ProviderInput{r.args, r.filter});
    if (serverReport(db, sp))
        return tableOf(procedures::call(db, state, sp, r.args, procedures::NameSource::Program));
    // No value means nothing can run this report; a report that ran and found nothing returns a
    // table without rows and is still shown.
    return std::nullopt;
}

report::ReportData reportData(const RunRequest& r, const DataTable& rows) {
    report::ReportData d;
    d.setList(DataSetName, rows);
    d.set("report_name", r.report.report_name);
    const reception::search::ReportParams& p = r.filter.params;
    d.set("Tarikh_Az_Gozaresh", p.Tarikh_Az_Gozaresh);
    d.set("Tarikh_Ta_Gozaresh", p.Tarikh_Ta_Gozaresh);
    d.set("Onvan_Pezeshk_Gozaresh", p.Onvan_Pezeshk_Gozaresh);
    d.set("Name_Bimeh_Gozaresh", p.Name_Bimeh_Gozaresh);
    d.set("Name_User_Gozaresh", p.Name_User_Gozaresh);
    return d;
}

RunResult runProcedureReport(Database& db, const AppState& state, const RunRequest& r) {
    // Designing needs a different right from printing and previewing, and either check comes
    // before any data is read.
    const QString right = r.mode == RunMode::Design ? QStringLiteral("ab_edit_fastreport") : QStringLiteral("ab_report_darman");
    if (!state.right(right)) {
        report::host().message(msg::NoRight);
        return RunResult::NoRight;
    }
    // Checked before the name becomes part of a path and before the rows are fetched, so a bad
    // name costs no query.
    if (!isPlainTemplateName(r.report.fr_name)) {
        report::host().message(msg::BadTemplateName + r.report.fr_name);
        return RunResult::BadTemplate;
    }
    const std::optional<DataTable> rows = reportRows(db, state, r);
    if (!rows) {
        report::host().message(msg::UnknownReport + r.report.sp_name);
        return RunResult::Unknown;
    }
    const report::ReportData data = reportData(r, *rows);
    const QString fr = r.report.fr_name.trimmed();
    RunResult result = RunResult::Shown;
    if (r.mode == RunMode::Print) {
        // The designer and preview branch passes folder and file separately; here they are joined
        // to one path.
        const report::Rendered page = report::renderFile(report::templatePath(TemplateFolder + '/' + fr), data);
        result = reception::receipt::printStraight(page, r.report.report_name, reception::receipt::msg::ReportKeptAsPdf) ? RunResult::Printed
                                                                                                   : RunResult::NotPrinted;
    } else {
        report::FR_All_Report_Show_Design_Folder(
            paths::programPath(), QStringLiteral("FR"), TemplateFolder, fr,
            r.mode == RunMode::Design ? report::FolderMode::Design : report::FolderMode::Preview, data);
    }
    // Only a report run for its rows offers them as a workbook, never the designer.
    if (r.mode != RunMode::Design && r.exportWorkbook && r.confirmExport && r.confirmExport())
        Export_Query_To_Xlsx_Open(*rows, paths::programPath(), QStringLiteral("export"), QStringLiteral("DR"),
                                  r.report.sp_name.trimmed());
    return result;
}

}  // namespace clinic::reception::procedurereports
