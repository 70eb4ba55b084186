#pragma once
// The printed goods lists: the fixed price list TQR_Print_List_Kala over the rows shown,
// and the data of the four editable goods-list templates.
#include "warehouse/goods/GoodsList.h"
#include "warehouse/goods/GoodsStatistics.h"
#include "core/report/ReportData.h"

#include <optional>

namespace clinic::warehouse {

inline const QString GoodsPriceListTemplate = QStringLiteral("warehouse/goods/TQR_Print_List_Kala.html");
// The user's template n (1..4), "warehouse/goods/FR_list_kala_<n>.html" under the report
// folder. The four start as copies of the one shipped goods list: the first use copies it
// there, so Show, Design and Target always find a template of that number to work on.
QString goodsTemplate(int n);

// The price column's title: " قيمت مبنا " for the base price, else the statistic's.
QString priceTitle(std::optional<PriceStatistic> s);
// Rows "kala" (radif, code_kala, name_kala, shomareh_fani, fi, mojodi, jam = price × stock),
// the centre title onvan, the price title and the total stock t_mojodi (as shown).
report::ReportData priceListData(Database& db, const Rows& rows, std::optional<PriceStatistic> s,
                                 const QString& totalStockText);
// The goods list as the data set DB_kala, with onvan and the list's total stock.
report::ReportData goodsListData(Database& db, const Rows& rows, const GoodsList& list);

}  // namespace clinic::warehouse
