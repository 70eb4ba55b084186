#pragma once
// The stock of goods in a store is never kept: it is the sum of qin less the sum of qout
// over the goods' lines of that store that count in stock (kardex <> 0), read when needed,
// so two workstations writing lines at once cannot make it wrong. kala.mojodi is only a
// snapshot the register shows.
#include "core/db/Database.h"
#include "warehouse/documents/IssueDocuments.h"

#include <QHash>
#include <QList>

namespace clinic::warehouse {

Quantity stockOf(Database& db, qint64 codeKala, qint64 codeAnbar);
// The stock of several goods in one store, from one grouped query; goods without lines
// are absent (their stock is 0).
QHash<qint64, Quantity> stockOfGoods(Database& db, const QList<qint64>& codesKala, qint64 codeAnbar);
// Writes the goods' stock in that store into kala.mojodi; false when there is no such goods
// row (nothing written).
bool refreshGoodsSnapshot(Database& db, qint64 codeKala, qint64 codeAnbar);
// The same for several goods in one store at once; answers how many goods rows were written.
int refreshGoodsSnapshots(Database& db, const QList<qint64>& codesKala, qint64 codeAnbar);

// ". كالاي مورد نظر جهت بروز كردن موجودي پيدا نشد "
QString goodsNotFoundForStockText();

}  // namespace clinic::warehouse
