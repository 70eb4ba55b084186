/*
 * Keeps the warehouse's entries in the shared report catalogue: one function adds the shipped
 * rows, the other lists the active ones for the reports window. The sp_name of a row is what later
 * finds the procedure to run, so the seeds use the same name constants as the registration.
 */
#include "warehouse/reports/WarehouseReportCatalogue.h"
#include "warehouse/reports/WarehouseReportProcedures.h"
#include "core/db/Database.h"
#include "core/text/Digits.h"

namespace clinic::warehouse {

void warehouseReportCatalogue(Database& db) {
    // The catalogue is the core's; the warehouse offers its four reports in it.
    struct Seed {
        // The place in the list; warehouseReports sorts by it.
        int rw;
        QString name, sp, fr;
    };
    const Seed seeds[] = {
        {1, QStringLiteral("موجودی کالا به تفکیک انبار"), reportnames::StockPerGoodsAndStore,
         "mojodi_kala_anbar.html"},
        {2, QStringLiteral("گردش کالا در دوره"), reportnames::PeriodMovements, "gardesh_dore.html"},
        {3, QStringLiteral("کالاهای رسیده به نقطه سفارش"), reportnames::ReorderList, "noghteh_sefaresh.html"},
        {4, QStringLiteral("کالاهای در حال انقضاء"), reportnames::ExpiringGoods, "kala_monghazi.html"},
    };
    // Each row is checked by itself, ignoring the case of the name. Running this again therefore
    // leaves a renamed or switched-off row as it is, but puts back one that was deleted.
    for (const Seed& s : seeds)
        if (db.scalar("SELECT COUNT(*) FROM SP_Daynamic_Report WHERE code_system=? AND lower(sp_name)=lower(?)",
                      {WarehouseReportSystem, s.sp})
                .toLongLong() == 0)
            db.exec("INSERT INTO SP_Daynamic_Report (code_system, report_name, sp_name, fr_name, active, rw)"
                    " VALUES (?,?,?,?,1,?)",
                    {WarehouseReportSystem, s.name, s.sp, s.fr, s.rw});
}

std::vector<WarehouseReportEntry> warehouseReports(Database& db, const QString& search) {
    // The catalogue is a handful of rows: the search compares folded names (both forms of
    // yeh and kaf alike) here rather than in SQL.
    const QString key = foldPersian(search.trimmed());
    std::vector<WarehouseReportEntry> out;
    // Rows with the same rw follow in order of id, which keeps the list stable. Procedure and
    // template names are trimmed on the way out, since they are later used for lookups.
    for (const Row& r : db.rows("SELECT id, rw, report_name, sp_name, fr_name FROM SP_Daynamic_Report"
                                " WHERE code_system=? AND active <> 0 ORDER BY rw, id",
                                {WarehouseReportSystem}))
        if (key.isEmpty() || foldPersian(r.text("report_name")).contains(key))
            out.push_back({r.integer("id"), r.integer("rw"), r.text("report_name"), r.text("sp_name").trimmed(),
                       r.text("fr_name").trimmed()});
    return out;
}

}  // namespace clinic::warehouse
