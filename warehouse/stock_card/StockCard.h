#pragma once
// The stock card: the warehouse lines of one goods item (or of all items) under the card's
// filters, in date order, with the running balance of the listed lines. The balance is
// computed as the card is shown and never written by showing, so two workstations looking
// at one item under different filters cannot spoil each other's figures. Lines whose kind
// keeps no stock (kardex off) are listed but leave the balance as it stands, as the stock
// itself ignores them.
//
// The two maintenance commands write in one transaction each, set-based: the balance of
// every line of every item as its unfiltered card shows it (all stores of the item), and
// the group and class of each line from its goods. The stock of one store, which an issue
// needs, is never read from the stored balance: Stock.h computes it from the lines.
#include "core/db/Database.h"
#include "core/db/RowPages.h"
#include "core/money/Money.h"
#include "warehouse/stock_card/StockCardFilter.h"

#include <memory>

namespace clinic {
struct AppState;
}

namespace clinic::warehouse {

using Quantity = Money;

// The columns of a card line, in the order the grid and the prints use.
const QStringList& cardColumns();

// The lines of a card read a page at a time in card order, so a card of fifty thousand
// lines shows its first lines at once; the running balance is carried from page to page.
class CardPages {
public:
    CardPages(Database& db, QString select, QVariantList params, std::vector<PageKey> order, bool balance)
        : m_pages(db, std::move(select), std::move(params), std::move(order)), m_balance(balance) {}
    Rows next(int count);
    Rows rest();
    bool atEnd() const { return m_pages.atEnd(); }
private:
    RowPages m_pages;
    bool m_balance;
    Quantity m_carried;
};

struct CardTotals {
    Quantity sQin, sQout;
    Money sJam;
};

class StockCard {
public:
    StockCard(Database& db, const AppState& state) : m_db(db), m_state(state) {}

    // One item's lines under the filter (its own goods code wins over the filter's), in
    // (Tarikh, ID_Anbar_Itm) order, each with "mandeh" = the running balance of the listed
    // kardex lines from 0. Throws InputError for a goods kind typed with letters.
    Rows cardOf(qint64 codeKala, const StockCardFilter& filter) { return cardPages(codeKala, filter)->rest(); }
    std::unique_ptr<CardPages> cardPages(qint64 codeKala, const StockCardFilter& filter);
    // All items' lines under the filter, same order, with the goods name; no balance.
    Rows allGoods(const StockCardFilter& filter) { return allGoodsPages(filter)->rest(); }
    std::unique_ptr<CardPages> allGoodsPages(const StockCardFilter& filter);
    CardTotals totals(const StockCardFilter& filter);
    // Sum of in and out per goods item under the filter: code_kala, name_kala, s_qin, s_qout.
    Rows sumByGoods(const StockCardFilter& filter);

    QString goodsName(qint64 codeKala);

    // Rewrites anbar_itm.mandeh of every line as the balance the item's unfiltered card
    // shows: the running sum of its goods over all stores, in (Tarikh, ID_Anbar_Itm)
    // order, kardex lines only; one statement, one transaction. Returns the number of
    // lines whose balance changed.
    int updateAllBalances();
    // Copies each goods item's group and class into its lines; one statement, one
    // transaction. Returns the number of lines corrected.
    int copyGroupAndClass();

private:
    Database& m_db;
    const AppState& m_state;
};

// The captions and messages of the card.
namespace kardexmsg {
inline const QString NoGoods = QStringLiteral("  هيچ كالايي انتخاب نشده است ");
inline const QString UpdateFinished = QStringLiteral(" اتمام بروز رسانی  ");
inline const QString CorrectedCount = QStringLiteral(" تعداد موارد اصلاح شده : ");
inline const QString AllGoodsCaption = QStringLiteral("  گزارش كليه كالاها ");
QString cardCaption(qint64 codeKala, const QString& name);   // "  كاردكس كد كالا : " ...
}  // namespace kardexmsg

}  // namespace clinic::warehouse
