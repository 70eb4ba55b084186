#pragma once
// What the consumables store prints: the entry list, the stock table (narrow and A4) and a
// code's stock card. Templates under reports/warehouse/; the windows preview them.
#include "core/report/ReportData.h"
#include "warehouse/consumables/ConsumablesCard.h"
#include "warehouse/consumables/ConsumablesEntries.h"
#include "warehouse/consumables/ConsumablesStock.h"

namespace clinic::warehouse::consumables::prints {

inline const QString EntriesTemplate = QStringLiteral("warehouse/Vorod_Daro_Be_Paziresh.html");
inline const QString StockTemplate = QStringLiteral("warehouse/Mojodi_Daro.html");
inline const QString StockA4Template = QStringLiteral("warehouse/Print_Mojodi_Daro_A4.html");
inline const QString CardTemplate = QStringLiteral("warehouse/Print_Kardex_Daro.html");

report::ReportData entriesData(Database& db, const std::vector<Entry>& rows);
report::ReportData stockData(Database& db, const std::vector<StockRow>& rows);
// drugLine: Name_Darman_Entekhabi + " -- " + Code_Ertebat_Entekhabi
report::ReportData cardData(Database& db, const std::vector<CardRow>& rows, const QString& drugLine);

}  // namespace clinic::warehouse::consumables::prints
