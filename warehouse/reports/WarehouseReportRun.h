#pragma once
// Runs one warehouse report: the catalogue's sp_name must be a report of the procedure
// registry (an unknown key is said, nothing run); the template must be a plain file name
// inside the DR folder (anything reaching outside is refused); the user needs the
// warehouse view right. The rows reach the template as DB_SP_Daynamic_Report and the
// filters as DB_Search_Kala.
#include "core/auth/NoRight.h"
#include "warehouse/reports/ReportFilterRow.h"
#include "warehouse/reports/WarehouseReportCatalogue.h"
#include "core/export/DataTable.h"
#include "core/report/ReportData.h"
#include <functional>
#include <optional>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::warehouse {

enum class ReportMode { Show = 1, Design = 2 };

enum class ReportOutcome { NoRight, BadTemplate, Unknown, Failed, Shown };

inline const QString ReportDataSet = QStringLiteral("DB_SP_Daynamic_Report");
inline const QString FilterDataSet = QStringLiteral("DB_Search_Kala");
// Templates: FR/warehouse/DR/<fr_name> under the program folder, else the shipped copy.
inline const QString ReportTemplateFolder = QStringLiteral("warehouse/DR");

struct ReportRequest {
    WarehouseReportEntry report;
    ReportMode mode = ReportMode::Show;
    ReportFilterRow filter;
    MovementType movement = MovementType::All;
    bool exportWorkbook = false;              // "Export Excel" ticked
    std::function<bool()> confirmExport;      // " Export To Excel ?"
};

// True for a plain file name that stays inside the DR folder.
bool templateInsideFolder(const QString& frName);

// The report's rows; nothing when sp_name is not a registered report. Throws InputError
// for a filter the report cannot read.
std::optional<DataTable> warehouseReportRows(Database& db, const AppState& state, const ReportRequest& r);
report::ReportData warehouseReportData(const ReportRequest& r, const DataTable& rows);

ReportOutcome runWarehouseReport(Database& db, const AppState& state, const ReportRequest& r);

namespace reportmsg {
inline const QString NoRight = clinic::noRightText();
inline const QString Unknown = QStringLiteral("گزارش تعریف نشده است : ");
inline const QString BadTemplate = QStringLiteral("نام فایل گزارش نادرست است : ");
inline const QString ExportQuestion = QStringLiteral(" Export To Excel ?");
}  // namespace reportmsg

}  // namespace clinic::warehouse
