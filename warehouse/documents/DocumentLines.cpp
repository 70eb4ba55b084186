/*
 * Gathers what the document window shows for one document and works out a party's ledger balance.
 * The lines are read once, and that single pass yields both sums and the goods whose stock is then
 * asked for in one call.
 */
#include "warehouse/documents/DocumentLines.h"
#include "core/money/ExactSum.h"
#include "warehouse/documents/Stock.h"

#include <QSet>

namespace clinic::warehouse {

DocumentLines readDocumentLines(Database& db, qint64 id, qint64 codeAnbar) {
    DocumentLines out;
    out.lines = db.rows(QStringLiteral("SELECT i.*, k.name_kala, u.name_unit"
                                       " FROM anbar_itm i LEFT JOIN kala k ON k.code_kala = i.Code_Kala"
                                       " LEFT JOIN unit u ON u.code_unit = i.Code_Unit"
                                       " WHERE i.ID_Anbar_Hdr = ? ORDER BY i.radif, i.ID_Anbar_Itm"),
                        {id});
    // A set, because the same goods may stand on several lines; lines without a goods code still
    // count in the sums.
    QSet<qint64> goods;
    for (const Row& r : out.lines) {
        out.sumQin += Money::fromVariant(r.value("qin"));
        out.sumQout += Money::fromVariant(r.value("qout"));
        if (r.integer("Code_Kala") > 0) goods.insert(r.integer("Code_Kala"));
    }
    out.stock = stockOfGoods(db, QList<qint64>(goods.begin(), goods.end()), codeAnbar);
    return out;
}

Money partyBalance(Database& db, const QString& codeTafzil) {
    // A blank code has no account, so the ledger is not asked. Otherwise credits of 500 and debits
    // of 200 give 300.
    if (codeTafzil.trimmed().isEmpty()) return {};
    return money::unitsValue(
        db.scalar("SELECT " + money::unitsSum("(bes - bed)") + " FROM hesab WHERE code_tafzil = ?", {codeTafzil.trimmed()}));
}

}  // namespace clinic::warehouse
