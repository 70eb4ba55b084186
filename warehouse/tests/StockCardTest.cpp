/*
 * Checks the per-item stock card, the balances kept on the lines, the copied goods codes, the
 * filtered lists with their totals, and the date bounds of the expiry presets. Each database test
 * writes goods and lines through the fixture, then builds a StockCard on the same db and state and
 * compares what comes back by line id, order and the "mandeh" column. Showing a card computes the
 * running balance without saving it; updateAllBalances is what saves it, and one test holds the
 * two results against each other. The preset test at the end needs no database.
 */
#include "warehouse/tests/KardexFixture.h"
#include "warehouse/stock_card/ExpiryPresets.h"
#include "warehouse/stock_card/StockCard.h"
#include "core/errors/InputError.h"

namespace clinic::test {
using namespace clinic::warehouse;

namespace {
// Keeps the order of the rows, so a comparison with a list of ids checks the sorting as well as
// which lines were found.
std::vector<qint64> ids(const Rows& rows) {
    std::vector<qint64> out;
    for (const Row& r : rows) out.push_back(r.integer("ID_Anbar_Itm"));
    return out;
}
std::vector<Money> balances(const Rows& rows) {
    std::vector<Money> out;
    for (const Row& r : rows) out.push_back(Money::fromVariant(r.value("mandeh")));
    return out;
}
}  // namespace

TEST_P(KardexTest, CardListsInDateThenIdOrderWithBalanceOfKardexLinesOnly) {
    goods(10, "gauze");
    goods(11, "other");
    // Written first but dated a day later than the next three, so sorting by id alone would put it
    // at the top.
    const qint64 late = line(10, 1, "1403/05/02", "5", "");
    const qint64 a = line(10, 1, "1403/05/01", "10", "");
    const qint64 b = line(10, 2, "1403/05/01", "", "2.5", 2);
    const qint64 off = line(10, 1, "1403/05/01", "", "100", 8, false);   // a pro forma: listed, not counted
    line(11, 1, "1403/05/01", "7", "");                                   // another item
    const qint64 c = line(10, 1, "1403/05/03", "", "1", 2);

    StockCard card(db, state);
    const Rows rows = card.cardOf(10, {});
    EXPECT_EQ(ids(rows), (std::vector<qint64>{a, b, off, late, c}));
    // Traced: 0+10=10, -2.5=7.5, the pro forma of 100 carries 7.5 on unchanged, +5=12.5, -1=11.5.
    EXPECT_EQ(balances(rows), (std::vector<Money>{q("10"), q("7.5"), q("7.5"), q("12.5"), q("11.5")}));
    // Showing writes nothing back.
    for (qint64 id : {a, b, off, late, c}) EXPECT_EQ(stored(id), Money()) << id;

    // A card of one store starts at 0 on that store's first line.
    StockCardFilter one;
    // Store 2 holds only the issue of 2.5, so its card goes straight to -2.5: a balance below zero
    // is shown as it is.
    one.codeAnbar = 2;
    EXPECT_EQ(balances(card.cardOf(10, one)), (std::vector<Money>{q("-2.5")}));
    // The opening-stock kind filters on document kind 3; an empty card is empty.
    StockCardFilter opening;
    opening.kind = TransactionKind::Opening;
    EXPECT_TRUE(card.cardOf(10, opening).empty());
    EXPECT_EQ(card.goodsName(10), "gauze");
}

TEST_P(KardexTest, FiltersAreBoundAndTypedLettersAreRefused) {
    goods(10, "gauze");
    const qint64 a = line(10, 1, "1403/05/01", "1", "");
    const qint64 b = line(10, 1, "1403/05/02", "1", "", 3);
    line(10, 1, "1403/05/03", "1", "");
    // The apostrophe would end a quoted SQL literal and the percent sign is a LIKE wildcard, so
    // this text is found only if the filter value is bound and its wildcard is taken literally.
    db.exec("UPDATE anbar_itm SET Sharh=? WHERE ID_Anbar_Itm=?", {QStringLiteral("100% o'clock"), b});

    StockCard card(db, state);
    struct Case {
        const char* name;
        StockCardFilter f;
        std::vector<qint64> expected;
    };
    StockCardFilter sameDay, fromOnly, text, kind;
    sameDay.fromTarikh = sameDay.toTarikh = "1403/05/01";
    // The line of 1403/05/03 is there to prove this: an open upper bound would return it together
    // with b.
    fromOnly.fromTarikh = "1403/05/02";   // one bound: that day only
    text.sharh = "0% o'c";                 // quote and percent match as typed
    kind.kind = TransactionKind::Opening;
    for (const Case& cs : {Case{"same day", sameDay, {a}}, Case{"from only", fromOnly, {b}}, Case{"text", text, {b}},
                           Case{"opening", kind, {b}}})
        EXPECT_EQ(ids(card.cardOf(10, cs.f)), cs.expected) << cs.name;

    StockCardFilter letters;
    letters.codeNoaKala = "1 or 1=1";
    // Letters in a numeric code raise an error; an empty card would look like an item without
    // movements.
    EXPECT_THROW(card.cardOf(10, letters), InputError);

    // Codes typed in Persian or Arabic-Indic digits find the lines stored in Latin ones.
    db.exec("UPDATE anbar_itm SET code_noa_kala=4 WHERE ID_Anbar_Itm=?", {a});
    db.exec("UPDATE anbar_itm SET Code_Tafzil='0013' WHERE ID_Anbar_Itm=?", {b});
    StockCardFilter goodsKind, party;
    goodsKind.codeNoaKala = QStringLiteral("۴");
    // Persian and Arabic-Indic digits are separate Unicode ranges, so each filter here uses a
    // different one. The leading zeros are typed as they are stored.
    party.codeTafzil = QStringLiteral("٠٠١٣");
    EXPECT_EQ(ids(card.cardOf(10, goodsKind)), std::vector<qint64>{a});
    EXPECT_EQ(ids(card.cardOf(10, party)), std::vector<qint64>{b});
}

// The stored balance is the one the item's unfiltered card shows, over all its stores.
TEST_P(KardexTest, AllItemsBalanceIsTheUnfilteredCard) {
    goods(7, "gauze");
    goods(11, "syringe");
    // Two stores of one item: per store the second would start again at 7.
    const qint64 a = line(7, 1, "1403/05/01", "10", "");
    const qint64 b = line(7, 1, "1403/05/02", "5", "");
    const qint64 c = line(7, 2, "1403/05/03", "7", "");
    const qint64 d = line(7, 2, "1403/05/04", "", "4", 2);
    const qint64 e = line(7, 2, "1403/05/05", "2", "");
    const qint64 off = line(7, 1, "1403/05/06", "", "50", 8, false);   // a pro forma: no stock
    // Dated after the lines of store 2, so it shows that the balance runs across stores: 20-10=10,
    // where store 1 alone would give 15-10=5.
    const qint64 f = line(7, 1, "1403/05/07", "", "10", 2);
    const qint64 s1 = line(11, 2, "1403/05/01", "6", "");
    const qint64 s2 = line(11, 2, "1403/05/01", "", "1", 2);

    StockCard card(db, state);
    // The result is the number of lines written: seven of item 7 and two of item 11. The pro forma
    // is among them, since it too stores the balance carried to it.
    EXPECT_EQ(card.updateAllBalances(), 9);
    const std::vector<std::pair<qint64, const char*>> expected{
        {a, "10"}, {b, "15"}, {c, "22"}, {d, "18"}, {e, "20"}, {off, "20"}, {f, "10"}, {s1, "6"}, {s2, "5"}};
    // Item 11 starts again from 0. Its two lines share a date, so the id decides the order: 6 then
    // 5, where the reverse would store -1 on the issue.
    for (const auto& [id, bal] : expected) EXPECT_EQ(stored(id), q(bal)) << id;
    for (qint64 item : {7, 11})
        for (const Row& r : card.cardOf(item, {}))
            EXPECT_EQ(stored(r.integer("ID_Anbar_Itm")), Money::fromVariant(r.value("mandeh"))) << item;
    // Nothing changed since: nothing is written again.
    EXPECT_EQ(card.updateAllBalances(), 0);
}

TEST_P(KardexTest, GroupAndClassCopiedFromGoodsInOneStatement) {
    goods(10, "gauze", 0, 0, 4, 7);
    goods(11, "syringe", 0, 0, 5, 9);
    const qint64 a = line(10, 1, "1403/05/01", "1", "");
    const qint64 b = line(11, 1, "1403/05/01", "1", "");
    // Gives line b the codes its goods row already has. Unlike updateAllBalances, whose count
    // leaves out unchanged lines, the count below includes it.
    db.exec("UPDATE anbar_itm SET code_goroh_kala=5, code_tabagheh_kala=9 WHERE ID_Anbar_Itm=?", {b});

    StockCard card(db, state);
    // Both lines have a goods row and are counted, though only the first needed writing.
    EXPECT_EQ(card.copyGroupAndClass(), 2);
    const Row r = db.first("SELECT code_goroh_kala, code_tabagheh_kala FROM anbar_itm WHERE ID_Anbar_Itm=?", {a});
    EXPECT_EQ(r.integer("code_goroh_kala"), 4);
    EXPECT_EQ(r.integer("code_tabagheh_kala"), 7);
}

TEST_P(KardexTest, AllGoodsListAndTotalsFollowTheFilter) {
    goods(10, "gauze");
    goods(11, "syringe");
    line(10, 1, "1403/05/01", "3", "", 1, true, {}, "100");
    line(11, 2, "1403/05/01", "", "2", 2, true, {}, "50");
    line(11, 2, "1403/05/09", "", "9", 2);
    StockCard card(db, state);
    StockCardFilter f;
    // With no upper bound this means the one day, so the issue of 9 on 1403/05/09 stays out of the
    // list and the totals.
    f.fromTarikh = "1403/05/01";
    const Rows rows = card.allGoods(f);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].text("name_kala"), "syringe");
    const CardTotals t = card.totals(f);
    EXPECT_EQ(t.sQin, q("3"));
    EXPECT_EQ(t.sQout, q("2"));
    // Amounts of entries and issues are added, not netted: 3×100 + 2×50 = 400.
    EXPECT_EQ(t.sJam, q("400"));
    const Rows sums = card.sumByGoods({});
    ASSERT_EQ(sums.size(), 2u);
    // The empty filter takes in the later date as well: 2+9=11.
    EXPECT_EQ(Money::fromVariant(sums[1].value("s_qout")), q("11"));
}

CLINIC_ON_ENGINES(KardexTest);

TEST(ExpiryPresets, GiveRealBoundsFromTheWorkingDate) {
    struct Case {
        ExpiryPreset preset;
        const char* from;
        const char* to;
    };
    // The start is the last day of a 31-day month. A week counts both ends, so 06/31 plus six days
    // is 07/06; a month later lands in a 30-day month, so the day drops from 31 to 30. Range
    // begins with the working date at both ends.
    for (const Case& c : {Case{ExpiryPreset::Today, "1403/06/31", "1403/06/31"},
                          Case{ExpiryPreset::NextWeek, "1403/06/31", "1403/07/06"},
                          Case{ExpiryPreset::NextMonth, "1403/06/31", "1403/07/30"},
                          Case{ExpiryPreset::Range, "1403/06/31", "1403/06/31"}}) {
        const ExpiryBounds b = expiryBounds(c.preset, "1403/06/31");
        EXPECT_EQ(b.from, c.from);
        EXPECT_EQ(b.to, c.to);
    }
    // Month 12 has to carry into the next year.
    EXPECT_EQ(expiryBounds(ExpiryPreset::NextMonth, "1403/12/15").to, "1404/01/15");
    // A date without a four-digit year gives empty bounds, not an exception.
    EXPECT_TRUE(expiryBounds(ExpiryPreset::Today, "99/09/09").from.isEmpty());
}

}  // namespace clinic::test
