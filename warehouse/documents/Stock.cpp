#include "warehouse/documents/Stock.h"
#include "core/money/ExactSum.h"
#include "warehouse/documents/DocumentKinds.h"
#include <algorithm>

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

namespace {
// The snapshot is read and written while the goods rows are held, until the transaction that
// moved their lines ends. On PostgreSQL a desk that moved the same goods meanwhile holds them
// until it commits, and the sum read after the lock is a new statement, so it sees that
// desk's lines: without the lock each desk would write the sum of its own view and the last
// writer would leave the other's line out. The rows are taken in code order (no two desks
// wait on each other), and NO KEY UPDATE does not wait for a desk that only inserted a line
// pointing at the goods. SQLite: the write transaction already keeps every other desk out.
void holdGoods(Database& db, QList<qint64> codesKala) {
    if (db.engine() != Engine::Postgres || codesKala.isEmpty()) return;
    std::sort(codesKala.begin(), codesKala.end());
    QString marks;
    for (int i = 0; i < codesKala.size(); ++i) marks += i ? ", ?" : "?";
    QVariantList params;
    for (qint64 c : codesKala) params << c;
    db.rows("SELECT code_kala FROM kala WHERE code_kala IN (" + marks + ") ORDER BY code_kala FOR NO KEY UPDATE", params);
}
}  // namespace

bool refreshGoodsSnapshot(Database& db, qint64 codeKala, qint64 codeAnbar) {
    Transaction tx(db);
    holdGoods(db, {codeKala});
    const bool written = db.execute("UPDATE kala SET mojodi = ? WHERE code_kala = ?",
                                    {stockOf(db, codeKala, codeAnbar).toVariant(), codeKala}) > 0;
    tx.commit();
    return written;
}

int refreshGoodsSnapshots(Database& db, const QList<qint64>& codesKala, qint64 codeAnbar) {
    if (codesKala.isEmpty()) return 0;
    Transaction tx(db);
    holdGoods(db, codesKala);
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
    const int written = db.execute("UPDATE kala SET mojodi = CASE code_kala" + cases + " END WHERE code_kala IN (" +
                                       marks + ")",
                                   caseParams + inParams);
    tx.commit();
    return written;
}

std::optional<IssueShortfall> issueShortfall(Database& db, qint64 idAnbarHdr, qint64 codeKala, const Quantity& qin,
                                             const Quantity& qout, qint64 replacing) {
    const Quantity issued = qout - qin;
    if (codeKala <= 0 || issued <= Quantity()) return std::nullopt;
    const Row h = db.first("SELECT Code_Anbar, Code_Noa_Anbar FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {idAnbarHdr});
    if (h.isEmpty() || !kindInfo(db, int(h.integer("Code_Noa_Anbar"))).kardex) return std::nullopt;
    // The line being replaced still counts in the saved stock: it is left out.
    const Quantity stock = money::unitsValue(
        db.scalar("SELECT " + money::unitsSum("(qin - qout)") +
                      " FROM anbar_itm WHERE Code_Kala = ? AND Code_Anbar = ? AND kardex <> 0 AND ID_Anbar_Itm <> ?",
                  {codeKala, h.integer("Code_Anbar"), replacing}));
    const Quantity after = stock - issued;
    if (!(after < Quantity())) return std::nullopt;
    return IssueShortfall{stock, issued, after, codeKala};
}

QString overIssueQuestion(const IssueShortfall& s) {
    return QStringLiteral(" موجودي كالا در انبار كافي نيست ؛ موجودي : ") + s.stock.toPlainText() +
           QStringLiteral("  خروج : ") + s.issued.toPlainText() + QStringLiteral("  مانده پس از ثبت : ") +
           s.after.toPlainText() + QStringLiteral(" . آيا ثبت شود ؟ ");
}

QString goodsNotFoundForStockText() { return QStringLiteral(". كالاي مورد نظر جهت بروز كردن موجودي پيدا نشد "); }

}  // namespace clinic::warehouse
