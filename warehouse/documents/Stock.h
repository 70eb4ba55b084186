#pragma once
// The stock of goods in a store is never kept: it is the sum of qin less the sum of qout
// over the goods' lines of that store that count in stock (kardex <> 0), read when needed,
// so two workstations writing lines at once cannot make it wrong. kala.mojodi is only a
// snapshot the register shows.
#include "core/db/Database.h"
#include "warehouse/documents/IssueDocuments.h"

#include <QHash>
#include <QList>
#include <optional>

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

// An issue that takes more than the store holds. Negative stock is allowed (a count may
// be entered late), but the user is told before the line is saved.
struct IssueShortfall {
    Quantity stock;    // the goods' stock in the document's store without the line
    Quantity issued;   // what the line takes out (its qout less its qin)
    Quantity after;    // stock - issued, below 0
    qint64 codeKala = 0;
};
// The shortfall a line of the goods on the document would cause in the document's store
// (`replacing`: the saved line it replaces, 0 for a new line); nullopt when the line takes
// nothing out, the stock stays at 0 or above, or the document's kind keeps no stock.
std::optional<IssueShortfall> issueShortfall(Database& db, qint64 idAnbarHdr, qint64 codeKala, const Quantity& qin,
                                             const Quantity& qout, qint64 replacing = 0);
// The question asked before such a line is saved.
QString overIssueQuestion(const IssueShortfall& s);

// ". كالاي مورد نظر جهت بروز كردن موجودي پيدا نشد "
QString goodsNotFoundForStockText();

}  // namespace clinic::warehouse
