/*
 * Runs the ways of putting lines into a warehouse document against a real database and compares
 * the stored anbar_itm rows with hand-computed ones. A test makes a header through DocumentStore,
 * lets LineEntry or the quick-entry hand-over write into it, then reads the rows back by document
 * id. Ticks, copied lines and picks live in the database between calls and belong to the AppState
 * they were made with, so several tests work with a second user or desk. A copy has to come before
 * its paste, and presses before their hand-over.
 */
#include "warehouse/documents/DocumentKinds.h"
#include "warehouse/goods/GoodsTicks.h"
#include "warehouse/line_entry/LineEntry.h"
#include "warehouse/quick_entry/PickList.h"
#include "warehouse/quick_entry/PickListHandOver.h"
#include "warehouse/tests/DocumentFixture.h"

#include <functional>

namespace clinic::test {
namespace {

using namespace clinic::warehouse;

// Agrees to any over-issue. The tests that use it sell from a store without stock, and a refusal
// would leave them with no lines to compare.
const ConfirmIssue yes = [](const QString&) { return true; };

// What a line holds after an entry path wrote it.
struct Written {
    int radif;
    qint64 kala, unit;
    int qin, qout;
    qint64 fi, jam;
    qint64 noa;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Written. Without it a failed comparison shows raw bytes instead of the fields.
void PrintTo(const Written& w, std::ostream* os) {
    *os << "{radif " << w.radif << ", kala " << w.kala << ", unit " << w.unit << ", in " << w.qin << ", out " << w.qout
        << ", fi " << w.fi << ", jam " << w.jam << ", noa " << w.noa << "}";
}
// EXPECT_EQ on two vectors of Written needs this. A field added to the struct goes unchecked until
// it is compared here too.
bool operator==(const Written& a, const Written& b) {
    return a.radif == b.radif && a.kala == b.kala && a.unit == b.unit && a.qin == b.qin && a.qout == b.qout
           && a.fi == b.fi && a.jam == b.jam && a.noa == b.noa;
}

class LineEntryTest : public DocumentFixture {
protected:
    // The base set-up runs first because the rows and state changed here build on it. Goods 7 gets
    // unit 3 and noa 9, values that differ from those of 101 and 102, so a line that took them
    // from the wrong goods shows up. Ticking 7 and 102 but not 101 lets the ticked run be told
    // from the run over all goods.
    void SetUp() override {
        DocumentFixture::SetUp();
        state.Computer_Name = "desk-1";
        goods(7, "tablet", 1200, 2000);
        db.exec("UPDATE kala SET code_unit = 3, code_noa_kala = 9 WHERE code_kala = 7");
        for (qint64 code : {7, 102}) toggleTick(db, state, code);
    }
    // Ordering by radif makes the vector position follow the line number, so the comparisons check
    // numbering as well as content. Quantities and amounts are compared as whole numbers, which is
    // how the expectations are written.
    std::vector<Written> written(qint64 doc) {
        std::vector<Written> out;
        for (const Row& r : db.rows("SELECT radif, Code_Kala, Code_Unit, qin, qout, Fi, Jam, code_noa_kala FROM anbar_itm"
                                    " WHERE ID_Anbar_Hdr = ? ORDER BY radif", {doc}))
            out.push_back({int(r.integer("radif")), r.integer("Code_Kala"), r.integer("Code_Unit"),
                           int(Money::fromVariant(r.value("qin")).toWhole()), int(Money::fromVariant(r.value("qout")).toWhole()),
                           Money::fromVariant(r.value("Fi")).toWhole(), Money::fromVariant(r.value("Jam")).toWhole(),
                           r.integer("code_noa_kala")});
        return out;
    }
    Money headerJam(qint64 doc) { return amount("SELECT Jam FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {doc}); }
    // Stands in for the user: it records the question and gives the answer the test has set, so a
    // test can check both what was asked and what a No leaves behind.
    bool ask(const QString& question) {
        asked << question;
        return answer;
    }
    QStringList asked;
    bool answer = true;
};
CLINIC_ON_ENGINES(LineEntryTest);

// One entry path with the document kind it runs on and the rows it should leave. The direction is
// handed to write rather than fixed in the case, because it follows from the kind.
struct PathCase {
    const char* path;
    int kind;
    std::function<void(LineEntry&, Database&, qint64 doc, int direction)> write;
    std::vector<Written> expected;
};

TEST_P(LineEntryTest, EachPathWritesItsLines) {
    const PickedGoods g101 = goodsRow(db, 101);   // fi 1500, sale 2000, unit 1, noa 6
    // The paths differ in what they take from the goods. The count box leaves noa at 0 although
    // 101 has 6, while the bulk runs and the picker store it. In the last case the count box first
    // issues 4 of 101 at 2000; picking 7 for kind 5 then swaps goods, unit and noa but keeps 4 and
    // 2000, hence 8000.
    const std::vector<PathCase> cases{
        {"count box, purchase", 1, [&](LineEntry& e, Database&, qint64 d, int dir) { e.addCounted(d, dir, g101, 3); },
         {{1, 101, 1, 3, 0, 1500, 4500, 0}}},
        {"count box, sale", 2, [&](LineEntry& e, Database&, qint64 d, int dir) { e.addCounted(d, dir, g101, 3); },
         {{1, 101, 1, 0, 3, 2000, 6000, 0}}},
        {"count box, pro-forma", 8, [&](LineEntry& e, Database&, qint64 d, int dir) { e.addCounted(d, dir, g101, 3); },
         {{1, 101, 0, 0, 0, 0, 0, 0}}},
        {"count box, count 0 and below", 2,
         [&](LineEntry& e, Database&, qint64 d, int dir) {
             // A count of 0 or less returns 0 and writes no row, so the expected list of this case
             // is empty.
             EXPECT_EQ(e.addCounted(d, dir, g101, 0), 0);
             EXPECT_EQ(e.addCounted(d, dir, g101, -2), 0);
         },
         {}},
        {"all goods, purchase", 1, [](LineEntry& e, Database&, qint64 d, int dir) { EXPECT_EQ(e.addAllGoods(d, dir), 3); },
         {{1, 7, 3, 1, 0, 1200, 1200, 9}, {2, 101, 1, 1, 0, 1500, 1500, 6}, {3, 102, 1, 1, 0, 500, 500, 6}}},
        // A sale takes the units out at the purchase price, not the selling one, so the
        // stock keeps its cost value.
        {"all goods, sale", 2, [](LineEntry& e, Database&, qint64 d, int dir) { e.addAllGoods(d, dir); },
         {{1, 7, 3, 0, 1, 1200, 1200, 9}, {2, 101, 1, 0, 1, 1500, 1500, 6}, {3, 102, 1, 0, 1, 500, 500, 6}}},
        {"ticked goods, sale", 2, [](LineEntry& e, Database&, qint64 d, int dir) { EXPECT_EQ(e.addTickedGoods(d, dir), 2); },
         {{1, 7, 3, 0, 1, 1200, 1200, 9}, {2, 102, 1, 0, 1, 500, 500, 6}}},
        {"picker, purchase", 1,
         [&](LineEntry& e, Database&, qint64 d, int) { e.pickIntoLine(e.addEmptyLine(d), 1, goodsRow(db, 7)); },
         {{1, 7, 3, 1, 0, 1200, 1200, 9}}},
        {"picker, sale", 2,
         [&](LineEntry& e, Database&, qint64 d, int) { e.pickIntoLine(e.addEmptyLine(d), 2, goodsRow(db, 7)); },
         {{1, 7, 3, 0, 1, 2000, 2000, 9}}},
        {"picker, other kinds keep quantity and price", 5,
         [&](LineEntry& e, Database&, qint64 d, int dir) { e.pickIntoLine(e.addCounted(d, dir, g101, 4), 5, goodsRow(db, 7)); },
         {{1, 7, 3, 0, 4, 2000, 8000, 9}}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        DocumentStore store(db, state);
        // The cases share one database and nothing is removed between them. They stay apart
        // because each gets its own header and rows are read by document id.
        const qint64 doc = store.addHeader(c.kind, "0012", 1).id;
        LineEntry entry(db, state, yes);
        c.write(entry, db, doc, directionOfKind(c.kind));
        EXPECT_EQ(written(doc), c.expected);
        // The header total has to follow its lines: for all goods, 1200 + 1500 + 500 = 3200. The
        // case without lines expects a total of zero.
        Money sum;
        for (const Written& w : c.expected) sum += Money::whole(w.jam);
        // Kind 8 stores its line without quantity or price, and its header total is left out of
        // the check.
        if (c.kind != 8) {
            EXPECT_EQ(headerJam(doc), sum);
        }
    }
}

TEST_P(LineEntryTest, TickedGoodsAreThoseOfThisWorkstation) {
    // Both the user and the desk differ here, so this test does not show which of the two
    // separates the ticks.
    AppState other = state;
    other.Program_Code_User = 8;
    other.Computer_Name = "desk-2";
    toggleTick(db, other, 101);
    DocumentStore store(db, state);
    const qint64 mine = store.addHeader(1, "0012", 1).id;
    EXPECT_EQ(LineEntry(db, state, yes).addTickedGoods(mine, 1), 2);   // 7 and 102, not the other desk's 101
    const qint64 theirs = store.addHeader(1, "0012", 1).id;
    EXPECT_EQ(LineEntry(db, other, yes).addTickedGoods(theirs, 1), 1);
    EXPECT_EQ(written(theirs)[0].kala, 101);
}

TEST_P(LineEntryTest, PasteTakesTheNextNumbersAndTheDirectionsQuantity) {
    DocumentStore store(db, state);
    const qint64 purchase = store.addHeader(1, "0012", 1).id;
    // Only the first line gets a noa. The paste must bring back 6 for it and 0 for the second,
    // although goods 7 itself has 9: the values come from the copied line, not from the goods. The
    // same holds for unit 1, where the goods have 3.
    LineInput first = line(101, 3, 0, 1500);
    first.codeNoaKala = 6;
    store.appendLine(purchase, first);
    store.appendLine(purchase, line(7, 2, 0, 1200));
    LineEntry entry(db, state, yes);
    EXPECT_EQ(entry.copyLines(purchase), 2);

    // Into a purchase already holding a line: the copies follow it.
    const qint64 again = store.addHeader(1, "0012", 1).id;
    store.appendLine(again, line(102, 1, 0, 500));
    EXPECT_EQ(entry.pasteLines(again, 1), 2);
    EXPECT_EQ(written(again), (std::vector<Written>{{1, 102, 1, 1, 0, 500, 500, 0},
                                                    {2, 101, 1, 3, 0, 1500, 4500, 6},
                                                    {3, 7, 1, 2, 0, 1200, 2400, 0}}));
    // 500 from the line already there, plus 3 × 1500 = 4500 and 2 × 1200 = 2400.
    EXPECT_EQ(headerJam(again), Money::whole(7400));

    // Into a sale: the copied qout, which is 0.
    const qint64 sale = store.addHeader(2, "0013", 1).id;
    entry.pasteLines(sale, 2);
    EXPECT_EQ(written(sale), (std::vector<Written>{{1, 101, 1, 0, 0, 1500, 0, 6}, {2, 7, 1, 0, 0, 1200, 0, 0}}));
}

TEST_P(LineEntryTest, CopiesBelongToTheirWorkstation) {
    DocumentStore store(db, state);
    const qint64 mine = store.addHeader(1, "0012", 1).id;
    LineInput first = line(101, 3, 0, 1500);
    first.codeNoaKala = 6;
    store.appendLine(mine, first);
    // The other desk copies two lines of different goods, so both the number of pasted lines and
    // their goods would give away a mix-up.
    const qint64 theirs = store.addHeader(1, "0012", 1).id;
    store.appendLine(theirs, line(102, 5, 0, 500));
    store.appendLine(theirs, line(102, 6, 0, 500));

    AppState other = state;
    other.Program_Code_User = 8;
    other.Computer_Name = "desk-2";
    LineEntry(db, state, yes).copyLines(mine);
    LineEntry(db, other, yes).copyLines(theirs);   // does not replace my copy

    const qint64 target = store.addHeader(1, "0012", 1).id;
    EXPECT_EQ(LineEntry(db, state, yes).pasteLines(target, 1), 1);
    EXPECT_EQ(written(target), (std::vector<Written>{{1, 101, 1, 3, 0, 1500, 4500, 6}}));
    // The same user at another desk has a copy of their own there.
    AppState sameUserElsewhere = state;
    // The user code stays the same and only the desk changes, so the 0 lines pasted below show
    // that the desk name is part of what a copy belongs to.
    sameUserElsewhere.Computer_Name = "desk-3";
    EXPECT_EQ(LineEntry(db, sameUserElsewhere, yes).pasteLines(target, 1), 0);
}

TEST_P(LineEntryTest, QuickEntryHandsThePicksOverAtTheSalePrice) {
    const qint64 sale = DocumentStore(db, state).addHeader(2, "0013", 1).id;
    // A line already in the sale takes number 1, so the picks have to continue at 2 and 3.
    DocumentStore(db, state).appendLine(sale, line(102, 0, 1, 800));
    PickList picks(db, state);
    picks.clear();
    for (int i = 0; i < 3; ++i) picks.press(7);
    // Goods 55 has no kala row. The pick is still written, with quantity 1 but unit and price 0,
    // and it counts among the 2 lines returned as well as being reported in missing.
    picks.press(55);   // a button bound to goods that are gone
    // The price changed between the presses and the hand-over: the hand-over's price counts.
    db.exec("UPDATE kala SET fi_forosh = 2000 WHERE code_kala = 7");
    const HandOverResult r = Add_Aghlam_Entekhab_Sari(db, state, sale, 2, yes);
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(r.missing, QStringList{" عدم وجود کد کالا  55"});
    EXPECT_EQ(written(sale), (std::vector<Written>{{1, 102, 1, 0, 1, 800, 800, 0},
                                                   {2, 7, 3, 0, 3, 2000, 6000, 0},
                                                   {3, 55, 0, 0, 1, 0, 0, 0}}));
    // 800 from the first line plus 3 × 2000 = 6000; the line for 55 adds nothing.
    EXPECT_EQ(headerJam(sale), Money::whole(6800));
}

TEST_P(LineEntryTest, PickListsOfTwoUsersStayApart) {
    AppState other = state;
    other.Program_Code_User = 8;
    other.Computer_Name = "desk-2";
    PickList(db, state).press(7);
    PickList(db, other).press(101);
    PickList(db, other).press(101);
    const qint64 mine = DocumentStore(db, state).addHeader(2, "0013", 1).id;
    Add_Aghlam_Entekhab_Sari(db, state, mine, 2, yes);
    // Quick entry stores the goods' unit 3 but leaves noa at 0, unlike the picker, which writes 9
    // for the same goods.
    EXPECT_EQ(written(mine), (std::vector<Written>{{1, 7, 3, 0, 1, 2000, 2000, 0}}));
    const qint64 theirs = DocumentStore(db, other).addHeader(2, "0013", 1).id;
    Add_Aghlam_Entekhab_Sari(db, other, theirs, 2, yes);
    EXPECT_EQ(written(theirs), (std::vector<Written>{{1, 101, 1, 0, 2, 2000, 4000, 0}}));
}

// Every path that puts lines into an issue asks the one question before taking out more than
// the store holds (nothing in store 1 here): No writes nothing of the command, Yes writes it.
TEST_P(LineEntryTest, EveryPathAsksBeforeIssuingBeyondTheStock) {
    DocumentStore store(db, state);
    struct Case {
        const char* path;
        std::function<void(LineEntry&, qint64 doc)> write;
        std::vector<std::pair<qint64, int>> shortGoods;   // goods and what they take out
    };
    const Case cases[] = {
        {"count box", [&](LineEntry& e, qint64 d) { e.addCounted(d, 2, goodsRow(db, 101), 3); }, {{101, 3}}},
        {"picker", [&](LineEntry& e, qint64 d) { e.pickIntoLine(e.addEmptyLine(d), 2, goodsRow(db, 7)); }, {{7, 1}}},
        {"all goods", [](LineEntry& e, qint64 d) { e.addAllGoods(d, 2); }, {{7, 1}, {101, 1}, {102, 1}}},
        {"ticked goods", [](LineEntry& e, qint64 d) { e.addTickedGoods(d, 2); }, {{7, 1}, {102, 1}}},
        {"paste",
         [&](LineEntry& e, qint64 d) {
             // Copied from an issue of another store, which leaves store 1 as it is.
             const qint64 from = store.addHeader(2, "0013", 2).id;
             // Issuing 2 from store 2 gives the paste something with a qout. The path runs twice
             // and expects 2 each time, so a new copy must replace the earlier one rather than add
             // to it.
             store.appendLine(from, line(101, 0, 2, 2000));
             e.copyLines(from);
             e.pasteLines(d, 2);
         },
         {{101, 2}}},
        {"quick entry",
         [&](LineEntry&, qint64 d) {
             PickList picks(db, state);
             picks.clear();
             picks.press(7);
             picks.press(7);
             Add_Aghlam_Entekhab_Sari(db, state, d, 2, [this](const QString& q) { return ask(q); });
         },
         {{7, 2}}},
    };
    for (const Case& c : cases)
        for (const bool agree : {false, true}) {
            SCOPED_TRACE(std::string(c.path) + (agree ? ", yes" : ", no"));
            // The expected questions start from a stock of 0, so lines issued by the previous
            // round must not remain.
            db.exec("DELETE FROM anbar_itm");
            const qint64 doc = store.addHeader(2, "0013", 1).id;
            answer = agree;
            asked.clear();
            LineEntry entry(db, state, [this](const QString& q) { return ask(q); });
            c.write(entry, doc);
            // One question has to cover the whole command, with its goods in the listed order. For
            // the count box that is stock 0, 3 taken out, -3 left. The text comes from
            // overIssueQuestion, so this checks the figures and not the wording.
            std::vector<IssueShortfall> expected;
            for (const auto& [code, n] : c.shortGoods)
                expected.push_back({Quantity(), Quantity::whole(n), -Quantity::whole(n), code});
            EXPECT_EQ(asked, QStringList{overIssueQuestion(expected)});
            // Sums what was taken out instead of counting rows, because the picker path adds its
            // empty line before the question is asked.
            int taken = 0;
            for (const Written& w : written(doc)) taken += w.qout;
            int expectedOut = 0;
            for (const auto& g : c.shortGoods) expectedOut += g.second;
            EXPECT_EQ(taken, agree ? expectedOut : 0);
        }
}

TEST_P(LineEntryTest, ABulkRunIsWholeOrNothing) {
    // A posted document refuses lines: nothing of the run stays.
    DocumentStore store(db, state);
    const qint64 doc = purchase5050(store);
    db.exec("INSERT INTO hesab (code_fac, code_tafzil) VALUES (?, '0012')", {doc});
    // The purchase already has lines before it is posted. Comparing with this snapshot shows that
    // the failed run neither adds lines nor disturbs the earlier ones.
    const auto before = written(doc);
    EXPECT_ANY_THROW(LineEntry(db, state, yes).addAllGoods(doc, 1));
    EXPECT_EQ(written(doc), before);
}

}  // namespace
}  // namespace clinic::test
