#pragma once
// The warehouse's rows of the report catalogue (SP_Daynamic_Report, code_system 2): each
// names a report of the procedure registry (sp_name) and its template in the DR folder
// (fr_name). The four shipped reports are seeded once; a centre may add or switch off rows.
#include <QString>
#include <vector>

namespace clinic {
class Database;
}

namespace clinic::warehouse {

inline constexpr int WarehouseReportSystem = 2;

struct WarehouseReportEntry {
    qint64 id = 0;
    qint64 rw = 0;
    QString report_name, sp_name, fr_name;
};

// Migration step: the shipped rows in the core's catalogue table.
void warehouseReportCatalogue(Database& db);

// Active warehouse reports in their order; search (when not blank) narrows by report name.
std::vector<WarehouseReportEntry> warehouseReports(Database& db, const QString& search = {});

}  // namespace clinic::warehouse
