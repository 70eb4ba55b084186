/*
 * Takes one catalogue entry with its filters from the request to the screen. runWarehouseReport
 * checks the user's right and the template name, fetches the rows through the procedure registry,
 * hands rows and filters to the report viewer or designer, and may export the same rows to a
 * workbook. Each step that fails shows its message and ends the run with its own outcome.
 */
#include "warehouse/reports/WarehouseReportRun.h"
#include "warehouse/reports/WarehouseReportProcedures.h"
#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "core/export/XlsxExport.h"
#include "core/log/Trace.h"
#include "core/procedures/Procedures.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace clinic::warehouse {

// Accepts a bare file name such as gardesh_dore.html and refuses ../x.html, sub/x.html or
// C:x.html. The colon is refused because it can introduce a drive.
bool templateInsideFolder(const QString& frName) {
    const QString n = frName.trimmed();
    if (n.isEmpty() || n == "." || n == ".." || n.contains('/') || n.contains('\\') || n.contains(':') ||
        n.contains(QChar(0)))
        return false;
    // Belt and braces: the joined path must still name a file directly inside the folder.
    const QString folder = QDir::cleanPath("/DR");
    return QFileInfo(QDir::cleanPath(folder + '/' + n)).path() == folder;
}

namespace {
// Only the registry's reports run: a catalogue row never reaches a server function.
bool registeredReport(const QString& spName) {
    const procedures::Procedure* p = procedures::find(spName);
    // find may return null for an unknown name. The inputs must match in order as well as in name.
    return p && p->inputs == reportArgumentNames();
}

DataTable tableOf(const procedures::Result& res) {
    DataTable t(res.columns);
    for (const QVariantMap& row : res.rows) {
        QVariantList values;
        // Keys are lower case in the result, whatever the case of the column name. A missing value
        // still adds an empty cell, so later cells stay under their own columns.
        for (const QString& c : res.columns) values << row.value(c.toLower());
        t.addRow(values);
    }
    // Of the shipped reports only the period movements have these columns, hence the check.
    for (const char* money : {"fi", "jam"})
        if (t.fieldIndex(money) >= 0) t.setMoneyField(money);
    return t;
}

// One row holding the filters as the user set them, for printing with the report. Codes appear as
// numbers, so an unset one is 0 here, not empty as in the arguments.
DataTable filterTable(const ReportFilterRow& f) {
    const QStringList fields{"from_tarikh", "to_tarikh", "code_kala", "code_anbar", "code_tafzil", "code_goroh_kala",
                             "code_tabagheh_kala", "code_pa", "code_pb", "code_noa_kala", "onvan", "address",
                             "from_exp_tarikh", "to_exp_tarikh", "from_time", "to_time", "name_kala", "Name_Anbar",
                             "Name_Moshtari", "name_goroh", "name_tabagheh", "name_pa", "name_pb", "name_noa_kala"};
    DataTable t(fields);
    // Values are matched to the fields by position alone; a new field must go in at the same place
    // in both lists.
    t.addRow({f.from_tarikh, f.to_tarikh, f.code_kala, f.code_anbar, f.code_tafzil, f.code_goroh_kala,
              f.code_tabagheh_kala, f.code_pa, f.code_pb, f.code_noa_kala, f.onvan, f.address, f.from_exp_tarikh,
              f.to_exp_tarikh, f.from_time, f.to_time, f.name_kala, f.Name_Anbar, f.Name_Moshtari, f.name_goroh,
              f.name_tabagheh, f.name_pa, f.name_pb, f.name_noa_kala});
    return t;
}
}  // namespace

// Returns nullopt when the name is not a registered report, which differs from a table without
// rows. An InputError from a filter that cannot be read passes through to the caller.
std::optional<DataTable> warehouseReportRows(Database& db, const AppState& state, const ReportRequest& r) {
    const QString sp = r.report.sp_name.trimmed();
    const procedures::Params args = reportArguments(r.filter, r.movement);
    // Traced before the check, so that a call with an unknown name leaves a line too.
    Add_Debug_Log(state, execText(sp, args));
    if (!registeredReport(sp)) return std::nullopt;
    return tableOf(procedures::call(db, state, sp, args, procedures::NameSource::Table));
}

report::ReportData warehouseReportData(const ReportRequest& r, const DataTable& rows) {
    report::ReportData d;
    d.setList(ReportDataSet, rows);
    d.setList(FilterDataSet, filterTable(r.filter));
    d.set("report_name", r.report.report_name);
    return d;
}

ReportOutcome runWarehouseReport(Database& db, const AppState& state, const ReportRequest& r) {
    // Comes first, so that without the right no query is run.
    if (!state.right("AB_View_Anbar")) {
        report::host().message(reportmsg::NoRight);
        return ReportOutcome::NoRight;
    }
    // The name comes from a catalogue row that can be changed, so it is checked before the query
    // and before it is joined to a path.
    if (!templateInsideFolder(r.report.fr_name)) {
        report::host().message(reportmsg::BadTemplate + r.report.fr_name);
        return ReportOutcome::BadTemplate;
    }
    std::optional<DataTable> rows;
    try {
        rows = warehouseReportRows(db, state, r);
    } catch (const InputError& e) {
        report::host().message(e.message());
        return ReportOutcome::Failed;
    }
    // Only an unknown report stops here; a known one that found nothing is still shown.
    if (!rows) {
        report::host().message(reportmsg::Unknown + r.report.sp_name);
        return ReportOutcome::Unknown;
    }
    const report::Outcome o = report::FR_All_Report_Show_Design_Folder(
        paths::programPath(), QStringLiteral("FR"), ReportTemplateFolder, r.report.fr_name.trimmed(),
        r.mode == ReportMode::Design ? report::FolderMode::Design : report::FolderMode::Preview,
        warehouseReportData(r, *rows));
    // The question is put only for a normal showing with export asked for and a callback present,
    // and only after the report call has returned. The rows already fetched are written, so
    // workbook and report agree.
    if (r.mode == ReportMode::Show && r.exportWorkbook && r.confirmExport && r.confirmExport())
        Export_Query_To_Xlsx_Open(*rows, paths::programPath(), QStringLiteral("export"), r.report.sp_name.trimmed(),
                                  QStringLiteral("DR"));
    return o == report::Outcome::Missing || o == report::Outcome::Invalid ? ReportOutcome::Failed
                                                                          : ReportOutcome::Shown;
}

}  // namespace clinic::warehouse
