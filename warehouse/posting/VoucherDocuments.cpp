/*
 * Answers the accounts' questions about warehouse documents with reads alone; nothing is written
 * here. Documents of a kind and date range come back with their lines nested inside, goods come
 * back with their account codes, and a party's documents are only counted. The functions share no
 * state, so they can be called in any order.
 */
#include "warehouse/posting/VoucherDocuments.h"
#include "core/db/Conditions.h"

namespace clinic::warehouse::posting {

accounts::vouchers::GoodsDocuments documentsForVoucher(Database& db, int kind, const QString& from, const QString& to) {
    accounts::vouchers::GoodsDocuments docs;
    for (const Row& h : db.rows("SELECT ID_Anbar_Hdr, Jam, Code_Tafzil FROM Anbar_Hdr WHERE Code_Noa_Anbar=? AND "
                                "Tarikh BETWEEN ? AND ? ORDER BY ID_Anbar_Hdr",
                                {kind, from, to}))
        docs.push_back({h.integer("ID_Anbar_Hdr"), Money::fromVariant(h.value("Jam")), h.text("Code_Tafzil"), {}});
    if (docs.empty()) return docs;
    // The lines of all of them in one reading, walked beside the headers.
    const Rows items = db.rows(
        "SELECT i.ID_Anbar_Hdr, i.Code_Kala, i.Jam FROM anbar_itm i JOIN Anbar_Hdr h ON h.ID_Anbar_Hdr=i.ID_Anbar_Hdr "
        "WHERE h.Code_Noa_Anbar=? AND h.Tarikh BETWEEN ? AND ? ORDER BY i.ID_Anbar_Hdr, i.radif",
        {kind, from, to});
    // Both readings use the same filter and ascending document id, so one index that only moves
    // forward pairs them; changing either order would leave lines behind. With documents 4, 7, 9
    // and lines of 4, 4, 9, document 4 takes two lines, 7 stays with an empty list and 9 takes the
    // last.
    size_t next = 0;
    for (auto& doc : docs)
        for (; next < items.size() && items[next].integer("ID_Anbar_Hdr") == doc.id; ++next)
            doc.lines.push_back({items[next].integer("Code_Kala"), Money::fromVariant(items[next].value("Jam"))});
    return docs;
}

accounts::vouchers::AccountSourceRows goodsAccounts(Database& db, const QList<qint64>& codes) {
    accounts::vouchers::AccountSourceRows out;
    // No codes means no goods, answered without a query.
    if (codes.isEmpty()) return out;
    const Conditions c = Conditions().in("code_kala", codes);
    for (const Row& r : db.rows("SELECT code_kala, name_kala, code_kol, code_goroh, code_moein, code_tafzil FROM kala" +
                                    c.where() + " ORDER BY code_kala",
                                c.values()))
        out.push_back({r.integer("code_kala"), r.text("name_kala"), r.text("code_kol"), r.text("code_goroh"),
                       r.text("code_moein"), r.text("code_tafzil")});
    return out;
}

qint64 documentsOfParty(Database& db, const QString& codeTafzil) {
    return db.scalar("SELECT COUNT(*) FROM Anbar_Hdr WHERE Code_Tafzil=?", {codeTafzil}, 0).toLongLong();
}

}  // namespace clinic::warehouse::posting
