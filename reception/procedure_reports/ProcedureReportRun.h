#pragma once
// Runs one report of the catalogue: only a registered provider, or on PostgreSQL a function
// the centre added to the server that the catalogue names, produces its rows; they reach
// the template as the list DB_SP_Daynamic_Report. The template is a file of the DR folder
// (the user's copy first, else the shipped one). Rights are checked here, so every caller
// is held to them: showing and printing need the search's report right, design the
// template-editing right.
#include "reception/procedure_reports/ReportCatalogue.h"
#include "reception/procedure_reports/ReportProviders.h"
#include "core/report/ReportData.h"
#include "core/auth/NoRight.h"
#include <functional>
#include <optional>

namespace clinic::reception::procedurereports {

enum class RunMode { Print, Show, Design };

enum class RunResult {
    NoRight,        // said so, nothing run
    BadTemplate,    // a template name leaving the DR folder: said so, nothing run
    Unknown,        // no provider or server function of that name: said so
    Printed,        // sent to the default printer, or kept as a PDF where there is none
    NotPrinted,     // the template failed to render or nothing could print: said so
    Shown,          // previewed, designed, or a missing template started from the empty one
};

inline const QString DataSetName = QStringLiteral("DB_SP_Daynamic_Report");
inline const QString TemplateFolder = QStringLiteral("reception/DR");

struct RunRequest {
    CatalogueEntry report;
    RunMode mode = RunMode::Show;
    procedures::Params args;         // the 23 named texts
    search::ReportFilter filter;     // the search's own conditions and parameters
    bool exportWorkbook = false;     // "Export Excel" ticked
    std::function<bool()> confirmExport;   // " Export To Excel ?"
};

// The report's rows; empty when no provider or server function has that name.
std::optional<DataTable> reportRows(Database& db, const AppState& state, const RunRequest& r);
// What the template reads: the rows as DB_SP_Daynamic_Report and the search's parameters.
report::ReportData reportData(const RunRequest& r, const DataTable& rows);

RunResult runProcedureReport(Database& db, const AppState& state, const RunRequest& r);

namespace msg {
inline const QString NoRight = clinic::noRightText();
inline const QString UnknownReport = QStringLiteral("گزارش تعریف نشده است : ");
inline const QString BadTemplateName = QStringLiteral("نام فایل گزارش نادرست است : ");
inline const QString ExportQuestion = QStringLiteral(" Export To Excel ?");
}  // namespace msg

}  // namespace clinic::reception::procedurereports
