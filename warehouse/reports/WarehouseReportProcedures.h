#pragma once
// The warehouse reports the program ships, as named operations of the procedure registry
// (the catalogue's sp_name). Each takes the 19 named texts of the reports window, reads
// with bound values only and returns rows for its template under reports/warehouse/DR.
#include <QString>

namespace clinic::warehouse {

namespace reportnames {
inline const QString StockPerGoodsAndStore = QStringLiteral("sp_anbar_mojodi_kala_anbar");
inline const QString PeriodMovements = QStringLiteral("sp_anbar_gardesh_dore");
inline const QString ReorderList = QStringLiteral("sp_anbar_noghteh_sefaresh");
inline const QString ExpiringGoods = QStringLiteral("sp_anbar_kala_monghazi");
}  // namespace reportnames

// Registers the four reports (called by the warehouse module).
void registerWarehouseReportProcedures();

// A filter text a report cannot read as a number.
QString badFilterValueText(const QString& parameter);

}  // namespace clinic::warehouse
