#include "warehouse/stock_card/StockCard.h"
#include "core/db/Dialect.h"

namespace clinic::warehouse {

const QStringList& cardColumns() {
    static const QStringList cols{
        "ID_Anbar_Itm", "ID_Anbar_Hdr", "Num_Anbar_Hdr", "Tarikh", "Code_Noa_Anbar", "Code_Anbar", "Code_Tafzil",
        "radif", "Code_Kala", "Code_Unit", "qin", "qout", "Fi", "Jam", "mandeh", "kardex", "sh_bar", "Sharh",
        "Exp_Tarikh", "code_goroh_kala", "code_tabagheh_kala", "code_noa_kala", "code_pa", "code_pb", "sh_h",
        "code_sabt", "Code_User_Insert", "Insert_Time", "Code_User_Edit", "Edit_Time"};
    return cols;
}

namespace {
QString selectList(const QString& alias) {
    QStringList out;
    for (const QString& c : cardColumns()) out << alias + c;
    return out.join(", ");
}
// Date order with undated lines first on both engines, then the line's own key.
std::vector<PageKey> cardOrder(const QString& alias) {
    return {{alias + "Tarikh", "Tarikh", false, PageKey::Nulls::First},
            {alias + "ID_Anbar_Itm", "ID_Anbar_Itm", false, PageKey::Nulls::Never}};
}
}  // namespace

Rows CardPages::next(int count) {
    Rows rows = m_pages.next(count);
    // The balance as the card shows it: from 0 at the first listed line, kardex lines only.
    if (m_balance)
        for (Row& r : rows) {
            if (r.flag("kardex"))
                m_carried += Money::fromVariant(r.value("qin")) - Money::fromVariant(r.value("qout"));
            r.set("mandeh", m_carried.toVariant());
        }
    return rows;
}

Rows CardPages::rest() {
    Rows all;
    while (!atEnd()) {
        Rows page = next(5000);
        all.insert(all.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    }
    return all;
}

std::unique_ptr<CardPages> StockCard::cardPages(qint64 codeKala, const StockCardFilter& filter) {
    StockCardFilter f = filter;
    f.codeKala = 0;   // the item is given here; the filter's own choice would add it twice
    const Conditions c = buildCondition(f);
    QVariantList params{codeKala};
    params += c.values();
    return std::make_unique<CardPages>(m_db, "SELECT " + selectList({}) + " FROM anbar_itm WHERE Code_Kala=?" + c.andClause(),
                                       params, cardOrder({}), true);
}

std::unique_ptr<CardPages> StockCard::allGoodsPages(const StockCardFilter& filter) {
    const Conditions c = buildCondition(filter, "i.");
    return std::make_unique<CardPages>(m_db,
                                       "SELECT " + selectList("i.") + ", k.name_kala FROM anbar_itm i"
                                       " LEFT JOIN kala k ON k.code_kala=i.Code_Kala WHERE 1=1" + c.andClause(),
                                       c.values(), cardOrder("i."), false);
}

CardTotals StockCard::totals(const StockCardFilter& filter) {
    const Conditions c = buildCondition(filter);
    const Row r = m_db.first("SELECT SUM(qin) AS s_qin, SUM(qout) AS s_qout, SUM(Jam) AS s_jam FROM anbar_itm"
                             " WHERE 1=1" + c.andClause(),
                             c.values());
    return {Money::fromVariant(r.value("s_qin")), Money::fromVariant(r.value("s_qout")),
            Money::fromVariant(r.value("s_jam"))};
}

Rows StockCard::sumByGoods(const StockCardFilter& filter) {
    const Conditions c = buildCondition(filter, "i.");
    return m_db.rows("SELECT i.Code_Kala AS code_kala, MAX(k.name_kala) AS name_kala, SUM(i.qin) AS s_qin,"
                     " SUM(i.qout) AS s_qout FROM anbar_itm i LEFT JOIN kala k ON k.code_kala=i.Code_Kala"
                     " WHERE 1=1" + c.andClause() + " GROUP BY i.Code_Kala ORDER BY i.Code_Kala",
                     c.values());
}

QString StockCard::goodsName(qint64 codeKala) {
    return m_db.scalar("SELECT name_kala FROM kala WHERE code_kala=?", {codeKala}).toString();
}

int StockCard::updateAllBalances() {
    Transaction t(m_db);
    // One set-based statement: the window sum walks each goods item's lines over all its
    // stores in card order, as the item's unfiltered card shows them, so the stored figure
    // and the one on screen agree; only lines whose stored balance differs are written. SQLite writes the
    // lines in the order the balances come: in line order, its writes walk the table once
    // instead of jumping across it for every goods item (about three times faster on
    // millions of lines). PostgreSQL joins by hash and needs no order.
    const QString inLineOrder = m_db.engine() == Engine::Sqlite ? QStringLiteral(" ORDER BY 1") : QString();
    const int changed = m_db.execute(
        "UPDATE anbar_itm SET mandeh = b.bal FROM ("
        " SELECT ID_Anbar_Itm AS id, ROUND(SUM(CASE WHEN kardex <> 0 THEN qin - qout ELSE 0 END) OVER ("
        "  PARTITION BY Code_Kala ORDER BY " + dialect::nullsFirst(m_db.engine(), "Tarikh") +
        ", ID_Anbar_Itm ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), 4) AS bal FROM anbar_itm" + inLineOrder + ") b"
        " WHERE anbar_itm.ID_Anbar_Itm = b.id AND (anbar_itm.mandeh IS NULL OR anbar_itm.mandeh <> b.bal)");
    t.commit();
    return changed;
}

int StockCard::copyGroupAndClass() {
    Transaction t(m_db);
    // Every line with a goods row is set from it and counted; only those that differ are written.
    const int lines = m_db.scalar("SELECT COUNT(*) FROM anbar_itm i JOIN kala k ON k.code_kala = i.Code_Kala").toInt();
    m_db.execute(
        "UPDATE anbar_itm SET code_goroh_kala = k.code_goroh_kala, code_tabagheh_kala = k.code_tabagheh_kala"
        " FROM kala k WHERE anbar_itm.Code_Kala = k.code_kala"
        " AND (COALESCE(anbar_itm.code_goroh_kala, -1) <> k.code_goroh_kala"
        "  OR COALESCE(anbar_itm.code_tabagheh_kala, -1) <> k.code_tabagheh_kala)");
    t.commit();
    return lines;
}

namespace kardexmsg {
QString cardCaption(qint64 codeKala, const QString& name) {
    return QStringLiteral("  كاردكس كد كالا : ") + QString::number(codeKala) + QStringLiteral("  نام كالا : ") + name;
}
}  // namespace kardexmsg

}  // namespace clinic::warehouse
