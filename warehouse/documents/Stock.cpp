#include "warehouse/documents/Stock.h"
#include "core/money/ExactSum.h"

namespace clinic::warehouse {

Quantity stockOf(Database& db, qint64 codeKala, qint64 codeAnbar) {
    return money::unitsValue(db.scalar("SELECT " + money::unitsSum("(qin - qout)") +
                                           " FROM anbar_itm WHERE Code_Kala = ? AND Code_Anbar = ? AND kardex <> 0",
                                       {codeKala, codeAnbar}));
}

QHash<qint64, Quantity> stockOfGoods(Database& db, const QList<qint64>& codesKala, qint64 codeAnbar) {
    QHash<qint64, Quantity> out;
    if (codesKala.isEmpty()) return out;
    QString marks;
    QVariantList params{codeAnbar};
    for (qint64 c : codesKala) {
        marks += marks.isEmpty() ? "?" : ", ?";
        params << c;
    }
    for (const Row& r : db.rows("SELECT Code_Kala, " + money::unitsSum("(qin - qout)") +
                                    " AS units FROM anbar_itm WHERE Code_Anbar = ? AND kardex <> 0 AND Code_Kala IN (" +
                                    marks + ") GROUP BY Code_Kala",
                                params))
        out.insert(r.integer("Code_Kala"), money::unitsValue(r.value("units")));
    return out;
}

bool refreshGoodsSnapshot(Database& db, qint64 codeKala, qint64 codeAnbar) {
    return db.execute("UPDATE kala SET mojodi = ? WHERE code_kala = ?",
                      {stockOf(db, codeKala, codeAnbar).toVariant(), codeKala}) > 0;
}

int refreshGoodsSnapshots(Database& db, const QList<qint64>& codesKala, qint64 codeAnbar) {
    if (codesKala.isEmpty()) return 0;
    // One grouped read and one UPDATE for the whole set, not two statements per goods item.
    const QHash<qint64, Quantity> stock = stockOfGoods(db, codesKala, codeAnbar);
    QString cases, marks;
    QVariantList caseParams, inParams;
    for (qint64 c : codesKala) {
        cases += " WHEN ? THEN CAST(? AS NUMERIC(19,4))";
        caseParams << c << stock.value(c).toVariant();
        marks += marks.isEmpty() ? "?" : ", ?";
        inParams << c;
    }
    return db.execute("UPDATE kala SET mojodi = CASE code_kala" + cases + " END WHERE code_kala IN (" + marks + ")",
                      caseParams + inParams);
}

QString goodsNotFoundForStockText() { return QStringLiteral(". كالاي مورد نظر جهت بروز كردن موجودي پيدا نشد "); }

}  // namespace clinic::warehouse
