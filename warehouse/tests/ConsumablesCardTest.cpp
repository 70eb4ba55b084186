// The consumables stock card: the derived consumption rows and the running balance.
#include "core/errors/InputError.h"
#include "core/report/ReportTemplates.h"
#include "warehouse/consumables/ConsumablesCard.h"
#include "warehouse/consumables/ConsumablesPrints.h"
#include "warehouse/consumables/ConsumablesStock.h"
#include "warehouse/consumables/ConsumablesTexts.h"
#include "warehouse/tests/ConsumablesFixture.h"

using namespace clinic;
using namespace clinic::warehouse;
using namespace clinic::warehouse::consumables;

namespace {

// One card row cut down to what the tests compare: the day, the count in, the count out and the
// balance after the row. Other columns of CardRow are dropped, so a change to them does not show
// here.
struct Line { QString tarikh; qint64 in, out, mandeh; };
// Comparing two vectors of Line needs this operator. A field added to Line must be added here as
// well, or a difference in it passes unseen.
bool operator==(const Line& a, const Line& b) {
    return a.tarikh == b.tarikh && a.in == b.in && a.out == b.out && a.mandeh == b.mandeh;
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Line.
// A failed comparison then prints a row as "1405/01/03 0/4=-4".
void PrintTo(const Line& l, std::ostream* os) {
    *os << l.tarikh.toStdString() << " " << l.in << "/" << l.out << "=" << l.mandeh;
}

class ConsumablesCardTest : public test::ConsumablesFixture {
protected:
    // Fixed to code 101. The derived rows are stored in Vorod_Daro, so the tests run
    // Sakht_Kardex_Daro after adding visits and before reading the card.
    std::vector<Line> card(const QString& from = {}, const QString& to = {}) {
        std::vector<Line> out;
        for (const CardRow& r : cardRows(db, "101", from, to)) out.push_back({r.tarikh, r.tedad, r.tedadOut, r.tedadMandeh});
        return out;
    }
};
CLINIC_ON_ENGINES(ConsumablesCardTest);

TEST_P(ConsumablesCardTest, RebuildWritesOneRowPerDayAndTheBalanceInDateOrder) {
    linkCode("101", "سرم");
    entry("101", "1405/01/05", 10);
    visit("101", "1405/01/05", 2);
    visit("101", "1405/01/05", 1);
    visit("101", "1405/01/03", 4);
    visit("102", "1405/01/03", 9);     // another code
    entry("101", "1405/01/10", 5);
    visit("101", "1405/01/12", 2);
    visit("101", "1405/01/12", -2);    // a return cancels the day

    Sakht_Kardex_Daro(db, state, "101");
    Sakht_Kardex_Daro(db, state, "101");   // twice: still one derived row per day
    // Worked through: 0-4=-4, then +10=6, then -(2+1)=3, then +5=8, and the last day's 2-2=0
    // leaves 8. The 9 of code 102 must not enter.
    const std::vector<Line> expected = {
        {"1405/01/03", 0, 4, -4}, {"1405/01/05", 10, 0, 6}, {"1405/01/05", 0, 3, 3},   // the day's row after its entry
        {"1405/01/10", 5, 0, 8},  {"1405/01/12", 0, 0, 8},
    };
    EXPECT_EQ(card(), expected);
    // A day whose visits cancel out still counts as a day, hence 3. Index 1 is 1405/01/05 with
    // 2+1=3.
    const std::vector<DayUse> days = dailyConsumption(db, "101");
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[1].tedadOut, 3);
    EXPECT_EQ(db.scalar("SELECT Sharh FROM Vorod_Daro WHERE Tedad = 0 AND Tarikh = '1405/01/03'").toString(),
              texts::DerivedSharh);
    // The derived rows never change the stock.
    EXPECT_EQ(Mojodi_Code_Ertebat(db, "101").stock(), 8);

    // The search narrows the list and keeps the balance over all dates.
    const std::vector<Line> narrowed = {{"1405/01/10", 5, 0, 8}, {"1405/01/12", 0, 0, 8}};
    // The first narrowed row reads 8 and not 5, because the 3 left from the earlier days is
    // carried in.
    EXPECT_EQ(card("1405/01/10", "1405/01/12"), narrowed);

    // Visits change; the next rebuild follows them, also where a day's total was 0.
    visit("101", "1405/01/12", 1);
    // The last day now totals 2-2+1=1, so its row turns from 0/0=8 into 0/1=7.
    Sakht_Kardex_Daro(db, state, "101");
    EXPECT_EQ(card().back(), (Line{"1405/01/12", 0, 1, 7}));
    // Still 3 derived rows: the rebuild replaces the row of a day and does not add a second one.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Vorod_Daro WHERE Tedad = 0").toLongLong(), 3);
}

TEST_P(ConsumablesCardTest, ACodeWithoutEntriesGoesNegativeAndOtherCodesStay) {
    entry("102", "1405/01/01", 4);
    visit("102", "1405/01/02", 1);
    Sakht_Kardex_Daro(db, state, "102");
    visit("101", "1405/01/02", 2);
    visit("101", "1405/01/04", 3);
    Sakht_Kardex_Daro(db, state, "101");
    const std::vector<Line> expected = {{"1405/01/02", 0, 2, -2}, {"1405/01/04", 0, 3, -5}};
    EXPECT_EQ(card(), expected);
    // 4-1=3 is still there after the rebuild of 101, which must leave the derived rows of other
    // codes alone.
    EXPECT_EQ(cardRows(db, "102").back().tedadMandeh, 3);
}

TEST_P(ConsumablesCardTest, EveryPrintRendersItsRows) {
    linkCode("101", "سرم");
    entry("101", "1405/01/01", 5);
    visit("101", "1405/01/02", 2);
    Sakht_Kardex_Daro(db, state, "101");
    ConsumablesEntries entries(db, state);
    // The report data is gathered while this array is built, so the rebuild above has to come
    // first for the card to have its consumption row.
    const struct { QString layout; report::ReportData data; } prints[] = {
        {prints::EntriesTemplate, prints::entriesData(db, entries.history("101"))},
        {prints::StockTemplate, prints::stockData(db, Mojodi_Daro(db))},
        {prints::StockA4Template, prints::stockData(db, Mojodi_Daro(db))},
        {prints::CardTemplate, prints::cardData(db, cardRows(db, "101"), "سرم -- 101")},
    };
    for (const auto& p : prints) {
        SCOPED_TRACE(p.layout.toStdString());
        // The card shows the entry and the derived day, so 2 rows. The history leaves the derived
        // row out, and the stock list has one row for the single linked code.
        EXPECT_EQ(p.data.values().value("rows").toList().size(), p.layout == prints::CardTemplate ? 2 : 1);
        const QString pdf = home->path() + "/print.pdf";
        EXPECT_EQ(report::writeReportPdf(report::templatePath(p.layout), p.data, pdf), report::Outcome::PdfWritten);
    }
}

TEST_P(ConsumablesCardTest, TheCardNeedsTheViewRight) {
    visit("101", "1405/01/02", 2);
    state.rights.remove("ab_view_anbar");
    // The refusal must come before any write: the visit would otherwise have left one derived row,
    // and the count below expects 0.
    EXPECT_THROW(Sakht_Kardex_Daro(db, state, "101"), InputError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Vorod_Daro").toLongLong(), 0);
}

// The card and the stock read one link code's visit lines: an index leads with that code,
// so neither walks the whole visit table.
TEST_P(ConsumablesCardTest, VisitLinesAreIndexedByLinkCode) {
    // Each engine's catalogue is asked for an index whose first column is code_ertebat: indkey[0]
    // on Postgres, seqno 0 on SQLite. A wider index starting with that column counts; one that
    // holds it further back does not.
    const QString sql = db.engine() == Engine::Postgres
                            ? QStringLiteral("SELECT COUNT(*) FROM pg_index i JOIN pg_class t ON t.oid = i.indrelid"
                                             " JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = i.indkey[0]"
                                             " WHERE t.relname = 'morajeat' AND a.attname = 'code_ertebat'")
                            : QStringLiteral("SELECT COUNT(*) FROM pragma_index_list('morajeat') l"
                                             " JOIN pragma_index_info(l.name) c WHERE c.seqno = 0 AND lower(c.name) = 'code_ertebat'");
    EXPECT_GE(db.scalar(sql).toLongLong(), 1);
}

}  // namespace
