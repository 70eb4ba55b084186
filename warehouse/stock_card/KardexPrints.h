#pragma once
// What the stock card's prints read: the listed lines as Kardex_Anbar_Itm (with the names
// of kind, store, counterparty and goods beside their codes), the caption, the centre's
// title and the filled date boxes. Every print of the card reads the same data.
#include "core/db/Row.h"
#include "core/report/ReportData.h"
#include "warehouse/stock_card/NameLookups.h"

namespace clinic::warehouse {

inline const QString CardDataSet = QStringLiteral("Kardex_Anbar_Itm");

// Templates under reports/warehouse/kardex/.
namespace kardexprints {
inline const QString Card = QStringLiteral("warehouse/kardex/print_kardex_kala.html");
inline const QString FullList = QStringLiteral("warehouse/kardex/print_gozaresh_kala.html");
inline const QString List1 = QStringLiteral("warehouse/kardex/gozaresh_kala_1.html");
inline const QString SumByGoods = QStringLiteral("warehouse/kardex/sarjame_be_tafkik_kala.html");
// The three templates of the "چاپ" menu, the centre's own to design: files of this folder
// (FR/warehouse/kardex under the program folder); a missing one starts from the empty template.
inline const QString EditableFolder = QStringLiteral("warehouse/kardex");
QString editable(int n);   // "FR_Kardex_Kala_<n>.html", n = 1..3
}  // namespace kardexprints

struct CardPrintHeading {
    QString caption, onvan, fromTarikh, toTarikh;
    QString goodsName;   // for a one-item card, whose lines carry no name of their own
};

report::ReportData cardPrintData(const Rows& rows, const WarehouseNames& names, const CardPrintHeading& h);

}  // namespace clinic::warehouse
