/*
 * Drives DocumentStore from the first header to the deletion of a document and reads the resulting
 * rows back with SQL. Stock, shortfall and search conditions are checked on rows written the same
 * way, since they depend on what the store copies onto a line. The tests with several desks use
 * further connections to the same database; those that run desks in threads give each its own
 * connection and its own copy of the state. The stored stock figure of a goods row is held against
 * the stock computed from the lines.
 */
#include "warehouse/tests/DocumentFixture.h"
#include "core/errors/InputError.h"
#include "warehouse/documents/DocumentKinds.h"
#include "warehouse/doc_search/DocumentSearch.h"
#include "core/testing/AtOnce.h"

#include <array>
#include <chrono>
#include <atomic>
#include <functional>
#include <optional>
#include <set>
#include <thread>

namespace clinic::test {
namespace {

using warehouse::DocumentStore;

// Adds nothing to the fixture; it gives these tests a suite name of their own for TEST_P and the
// instantiation at the end.
class DocumentStoreTest : public DocumentFixture {};

// The direction is separate from the kind's code: kind 5 has direction 2 and kind 8 has 0. The
// amounts checked further down follow from this, with kind 5 multiplying qout and kind 8 keeping
// the typed amount.
TEST_P(DocumentStoreTest, SeedsNameTheEightKinds) {
    const warehouse::KindInfo purchase = warehouse::kindInfo(db, 1);
    EXPECT_EQ(purchase.name, "ورود - خرید");
    EXPECT_TRUE(purchase.kardex);
    EXPECT_TRUE(purchase.sabtSanad);
    const warehouse::KindInfo proForma = warehouse::kindInfo(db, 8);
    EXPECT_EQ(proForma.direction, 0);
    EXPECT_FALSE(proForma.kardex);
    EXPECT_FALSE(proForma.sabtSanad);
    EXPECT_FALSE(warehouse::kindInfo(db, 5).sabtSanad);
    EXPECT_EQ(warehouse::kindInfo(db, 5).direction, 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM noa_anbar"), 8);
    EXPECT_EQ(count("SELECT COUNT(*) FROM anbar WHERE code_anber = 1"), 1);
}

TEST_P(DocumentStoreTest, NumbersRunPerKindAndIdsOverAllKinds) {
    DocumentStore s(db, state);
    // Three headers in the kind order 1, 2, 1 get the numbers 1, 1, 2, while their ids run on by
    // one without regard to kind.
    const auto a = s.addHeader(1), b = s.addHeader(2), c = s.addHeader(1);
    EXPECT_EQ(a.number, 1);
    EXPECT_EQ(b.number, 1);
    EXPECT_EQ(c.number, 2);
    EXPECT_EQ(b.id, a.id + 1);
    EXPECT_EQ(c.id, b.id + 1);
    // A header made from the kind alone gets placeholders for description, counterparty and store;
    // its day and user come from the session state.
    const Row h = db.first("SELECT * FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {a.id});
    EXPECT_EQ(h.text("Sharh"), ".");
    EXPECT_EQ(h.text("Code_Tafzil"), "0");
    EXPECT_EQ(h.integer("Code_Anbar"), 0);
    EXPECT_EQ(h.text("Tarikh"), "1405/02/10");
    EXPECT_EQ(h.integer("Code_User_Insert"), 7);
}

// Two threads each create ten documents of one kind, with a line in each. Taking the next number
// must therefore be closed to the other connection until it is used, or two documents would share
// one.
TEST_P(DocumentStoreTest, TwoWorkstationsNumberingAtOnceGetOneNumberEach) {
    std::vector<warehouse::CreatedDocument> made[2];
    std::atomic<int> errors{0};
    // Each thread opens its own connection and points its own state copy at it. The vectors need
    // no lock because a thread writes only made[k]; the error counter is shared and therefore
    // atomic.
    auto workstation = [&](int k) {
        Database w;
        AppState st = state;
        try {
            w.open(params);
            st.db = &w;
            DocumentStore s(w, st);
            for (int i = 0; i < 10; ++i) {
                made[k].push_back(s.addHeader(1));
                s.appendLine(made[k].back().id, line(101, 1, 0, 10));
            }
        } catch (const std::exception& e) {
            // Caught here because an exception leaving a thread function ends the whole process
            // through std::terminate.
            ADD_FAILURE() << e.what();
            ++errors;
        }
    };
    std::thread a(workstation, 0), b(workstation, 1);
    a.join();
    b.join();
    EXPECT_EQ(errors, 0);
    std::set<qint64> ids, numbers;
    for (const auto& side : made)
        for (const auto& d : side) {
            ids.insert(d.id);
            numbers.insert(d.number);
        }
    EXPECT_EQ(ids.size(), 20u);
    EXPECT_EQ(numbers.size(), 20u);
    // A set is sorted, so rbegin is the highest number. Twenty different numbers starting at 1
    // with 20 as the highest leave no gap.
    EXPECT_EQ(*numbers.rbegin(), 20);
    // Line numbers start again in each document, so all twenty single lines have radif 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM anbar_itm WHERE radif = 1"), 20);
}

// Each line write must bring the header's Jam and Kol up to date by itself. Jam is the sum of the
// lines, and Kol adds the additions and takes off the deductions: 4500 + 500 = 5000, then 5000 +
// 100 - 50 = 5050.
TEST_P(DocumentStoreTest, LineWritesRewriteTheTotals) {
    DocumentStore s(db, state);
    const qint64 id = purchase5050(s);
    Row h = db.first("SELECT Jam, Kol FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {id});
    EXPECT_EQ(Money::fromVariant(h.value("Jam")), Money::whole(5000));
    EXPECT_EQ(Money::fromVariant(h.value("Kol")), Money::whole(5050));
    const Rows lines = db.rows("SELECT * FROM anbar_itm WHERE ID_Anbar_Hdr = ? ORDER BY radif", {id});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Money::fromVariant(lines[0].value("Jam")), Money::whole(4500));
    EXPECT_EQ(lines[0].integer("radif"), 1);
    EXPECT_EQ(lines[1].integer("radif"), 2);
    // The kardex flag of the kind and the number of the header are copied onto the line when it is
    // written; the stock figures depend on that flag.
    EXPECT_EQ(lines[0].integer("kardex"), 1);
    EXPECT_EQ(lines[0].integer("Num_Anbar_Hdr"), 1);
    EXPECT_EQ(lines[0].integer("Code_User_Insert"), 7);

    // Deleting the 500 line: Jam 4500, Kol 4550 at once (not only after a save).
    s.deleteLine(lines[1].integer("ID_Anbar_Itm"));
    h = db.first("SELECT Jam, Kol FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {id});
    EXPECT_EQ(Money::fromVariant(h.value("Kol")), Money::whole(4550));
    // An edited line: 2.5 × 1500.
    warehouse::LineInput in = line(101, 0, 0, 1500);
    in.qin = Money::parse("2.5");
    s.updateLine(lines[0].integer("ID_Anbar_Itm"), in);
    // The 500 line is gone, so the edited line alone makes Jam 3750, and the 100 and 50 still kept
    // in the header bring Kol to 3800.
    EXPECT_EQ(amount("SELECT Jam FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {id}), Money::whole(3750));
    EXPECT_EQ(amount("SELECT Kol FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {id}), Money::whole(3800));

    // Amounts by direction: a sale takes qout × Fi, a pro-forma keeps what was typed.
    struct Case { int kind; qint64 qin, qout, fi, typed, jam; };
    // Kind 2 gives 4 × 800 = 3200 and ignores both the 9 in qin and the typed 1. Kind 8 keeps the
    // typed 777 although 4 × 800 would be 3200. Kind 5 goes by qout as well: 2 × 10 = 20.
    for (const Case& c : {Case{2, 9, 4, 800, 1, 3200}, Case{8, 0, 4, 800, 777, 777}, Case{5, 9, 2, 10, 1, 20}}) {
        SCOPED_TRACE(c.kind);
        const qint64 doc = s.addHeader(c.kind, "0013", 1).id;
        warehouse::LineInput l = line(102, c.qin, c.qout, c.fi);
        l.jam = Money::whole(c.typed);
        const qint64 item = s.appendLine(doc, l);
        EXPECT_EQ(amount("SELECT Jam FROM anbar_itm WHERE ID_Anbar_Itm = ?", {item}), Money::whole(c.jam));
        // These headers have no additions or deductions, so Kol equals the amount of the single
        // line.
        EXPECT_EQ(amount("SELECT Kol FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {doc}), Money::whole(c.jam));
    }
}

// A line records store, counterparty and day as they stood in the header when it was added. Saving
// the header with store 3 and another counterparty must leave the line at store 2, "0012" and
// 1405/02/10.
TEST_P(DocumentStoreTest, LinesKeepTheHeaderCopiesTheyWereMadeWith) {
    DocumentStore s(db, state);
    const qint64 id = s.addHeader(1, "0012", 2).id;
    warehouse::LineInput in = line(101, 1, 0, 1);
    // Asks the store to take the three group codes from the goods row, which the fixture filled
    // with 4, 5 and 6.
    in.groupsFromGoods = true;
    const qint64 item = s.appendLine(id, in);
    warehouse::HeaderValues v;
    v.tarikh = "1405/03/01";
    v.codeAnbar = 3;
    v.codeTafzil = "0013";
    v.sharh = "later";
    s.saveHeader(id, v);
    // A save over what another workstation saved since editing began is refused.
    warehouse::HeaderValues stale = v;
    // The third argument of saveHeader holds the values the editor started from. They say
    // "earlier" while the row says "later", so the save is refused and the row stays as it was;
    // with the values just read, the same save goes through.
    stale.sharh = "earlier";
    v.sharh = "mine";
    EXPECT_THROW(s.saveHeader(id, v, &stale), StaleRowError);
    const warehouse::HeaderValues now = warehouse::headerValuesOf(warehouse::readHeader(db, id));
    EXPECT_EQ(now.sharh, "later");
    EXPECT_NO_THROW(s.saveHeader(id, v, &now));
    const Row l = db.first("SELECT * FROM anbar_itm WHERE ID_Anbar_Itm = ?", {item});
    EXPECT_EQ(l.integer("Code_Anbar"), 2);
    EXPECT_EQ(l.text("Code_Tafzil"), "0012");
    EXPECT_EQ(l.text("Tarikh"), "1405/02/10");
    EXPECT_EQ(l.integer("code_goroh_kala"), 4);
    EXPECT_EQ(l.integer("code_tabagheh_kala"), 5);
    EXPECT_EQ(l.integer("code_noa_kala"), 6);
}

// A document's numbers and days typed in any digits are kept in Latin ones, and the search for
// its transfer note typed in any digits finds it.
TEST_P(DocumentStoreTest, NumbersAndDaysTypedInAnyDigitsAreKeptInLatinOnes) {
    DocumentStore s(db, state);
    // The digits 0 to 9 in Latin, Persian and Arabic-Indic form, each in order, so that a digit's
    // value is also its index.
    const char* const sets[] = {"0123456789", "۰۱۲۳۴۵۶۷۸۹", "٠١٢٣٤٥٦٧٨٩"};
    // Swaps each digit for the one of the same value in the given set and leaves letters, dashes
    // and slashes alone: "B-77" keeps its "B-".
    const auto in = [](const char* set, const char* latin) {
        const QString d = QString::fromUtf8(set);
        QString t = QString::fromUtf8(latin);
        for (QChar& c : t)
            if (c.isDigit()) c = d.at(c.digitValue());
        return t;
    };
    for (const char* set : sets) {
        SCOPED_TRACE(in(set, "0123456789").toStdString());
        // Emptied in each round, so that the count of 1 in the search below can only be this
        // round's document.
        db.exec("DELETE FROM anbar_itm");
        db.exec("DELETE FROM Anbar_Hdr");
        const qint64 id = s.addHeader(1, in(set, "0012"), 2).id;
        warehouse::LineInput l = line(101, 1, 0, 1);
        l.shBar = in(set, "B-77");
        l.expTarikh = in(set, "1406/01/01");
        const qint64 item = s.appendLine(id, l);
        warehouse::HeaderValues v;
        v.tarikh = in(set, "1405/03/01");
        v.codeAnbar = 2;
        v.codeTafzil = in(set, "0013");
        v.shH = in(set, "4521");
        s.saveHeader(id, v);
        const Row h = db.first("SELECT Tarikh, Code_Tafzil, sh_h FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {id});
        EXPECT_EQ(h.text("Tarikh"), "1405/03/01");
        EXPECT_EQ(h.text("Code_Tafzil"), "0013");
        EXPECT_EQ(h.text("sh_h"), "4521");
        Row r = db.first("SELECT Code_Tafzil, sh_bar, Exp_Tarikh FROM anbar_itm WHERE ID_Anbar_Itm = ?", {item});
        // Still the counterparty of addHeader, not the 0013 saved later, and in Latin digits too:
        // the conversion has to happen on the way into the line as well as in the header.
        EXPECT_EQ(r.text("Code_Tafzil"), "0012");
        EXPECT_EQ(r.text("sh_bar"), "B-77");
        EXPECT_EQ(r.text("Exp_Tarikh"), "1406/01/01");
        // An update is a second way into the same column, so it has to convert the digits as the
        // append does.
        l.shBar = in(set, "B-78");
        s.updateLine(item, l);
        EXPECT_EQ(db.scalar("SELECT sh_bar FROM anbar_itm WHERE ID_Anbar_Itm = ?", {item}).toString(), "B-78");
        // The digits typed into the search are independent of those typed into the document, which
        // makes nine pairs in all.
        for (const char* typed : sets) {
            warehouse::DocumentFilter f;
            f.transferNote = in(typed, "4521");
            const Conditions w = warehouse::Make_Sql_Where_Anbar(f);
            // The 1=1 gives the generated clause something to attach its AND to; its values are
            // bound alongside.
            EXPECT_EQ(db.scalar("SELECT count(*) FROM Anbar_Hdr h WHERE 1=1" + w.andClause(), w.values()).toLongLong(), 1);
        }
    }
}

// Stock is what came in minus what went out, over the lines of one store that carry the kardex
// flag. In store 1 that is 10 - 3.25 = 6.75; the 7 in store 2 and the 4 on the pro-forma do not
// touch it.
TEST_P(DocumentStoreTest, StockCountsOnlyItsStoreAndKardexLines) {
    DocumentStore s(db, state);
    s.appendLine(s.addHeader(1, "0012", 1).id, line(101, 10, 0, 1));
    s.appendLine(s.addHeader(1, "0012", 2).id, line(101, 7, 0, 1));      // another store
    s.appendLine(s.addHeader(8, "0013", 1).id, line(101, 0, 4, 1));      // pro-forma: kardex off
    const qint64 sale = s.addHeader(2, "0013", 1).id;
    warehouse::LineInput out = line(101, 0, 0, 1);
    out.qout = Money::parse("3.25");
    s.appendLine(sale, out);
    EXPECT_EQ(warehouse::stockOf(db, 101, 1), Money::parse("6.75"));
    EXPECT_EQ(warehouse::stockOf(db, 101, 2), Money::whole(7));
    // Goods without a counted line have zero stock here, while stockOfGoods below leaves them out
    // of its map, so a caller has to treat a missing key as zero.
    EXPECT_EQ(warehouse::stockOf(db, 102, 1), Money());
    // A kind whose kardex the settings turned off: its lines never count.
    db.exec("UPDATE noa_anbar SET Kardex = 0 WHERE Code_Noa_Anbar = 3");
    s.appendLine(s.addHeader(3, "0", 1).id, line(101, 100, 0, 1));
    EXPECT_EQ(warehouse::stockOf(db, 101, 1), Money::parse("6.75"));
    const auto many = warehouse::stockOfGoods(db, {101, 102}, 1);
    EXPECT_EQ(many.value(101), Money::parse("6.75"));
    EXPECT_FALSE(many.contains(102));
    // An issue beyond the stock is taken; the register's snapshot goes negative.
    s.appendLine(sale, line(101, 0, 10, 1));
    // 6.75 - 10 = -3.25, the figure of the store the line belongs to: the 7 lying in store 2 is
    // not added in.
    EXPECT_EQ(amount("SELECT mojodi FROM kala WHERE code_kala = 101"), Money::parse("-3.25"));
    // Goods without a register row: the line stays, the caller is told.
    s.appendLine(sale, line(999, 0, 1, 1));
    EXPECT_FALSE(s.lastGoodsFound());
    EXPECT_EQ(count("SELECT COUNT(*) FROM anbar_itm WHERE Code_Kala = 999"), 1);
}

// Negative stock stays allowed; what an issue would leave in its store is worked out first.
TEST_P(DocumentStoreTest, AnIssueBeyondItsStoresStockIsNamedBeforeItIsSaved) {
    DocumentStore s(db, state);
    s.appendLine(s.addHeader(1, "0012", 1).id, line(101, 50, 0, 1));
    s.appendLine(s.addHeader(1, "0012", 2).id, line(101, 500, 0, 1));   // another store's stock
    const qint64 sale = s.addHeader(2, "0013", 1).id;
    // The id is kept because one case below edits this line instead of adding another.
    const qint64 saved = s.appendLine(sale, line(101, 0, 30, 1));      // 20 left in store 1
    const qint64 proForma = s.addHeader(8, "0013", 1).id;
    const qint64 purchase = s.addHeader(1, "0012", 1).id;
    struct Case {
        const char* name;
        qint64 doc, qin, qout, replacing;
        // An empty value means that no question is due, as for an issue that leaves exactly zero.
        std::optional<std::array<qint64, 3>> expected;   // stock, issued, after
    };
    // With 20 left, issuing 80 leaves -60. When the saved line itself is raised to 80, its own 30
    // must first be put back, or they would count twice: 50 - 80 = -30. A replacing id of 0 stands
    // for a new line.
    const Case cases[] = {
        {"80 with 20 left", sale, 0, 80, 0, std::array<qint64, 3>{20, 80, -60}},
        {"exactly what is left", sale, 0, 20, 0, std::nullopt},
        {"the saved line itself raised to 80", sale, 0, 80, saved, std::array<qint64, 3>{50, 80, -30}},
        {"a purchase", purchase, 80, 0, 0, std::nullopt},
        {"a pro forma keeps no stock", proForma, 0, 80, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = warehouse::issueShortfall(db, c.doc, 101, Money::whole(c.qin), Money::whole(c.qout), c.replacing);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        // The ASSERT above has shown that both sides are empty or both are filled, so expected can
        // be read below this line.
        if (!got) continue;
        EXPECT_EQ(got->stock, Money::whole((*c.expected)[0])) << c.name;
        EXPECT_EQ(got->issued, Money::whole((*c.expected)[1])) << c.name;
        EXPECT_EQ(got->after, Money::whole((*c.expected)[2])) << c.name;
        EXPECT_TRUE(warehouse::overIssueQuestion(*got).contains(got->after.toPlainText())) << c.name;
    }
}

// A delete names the document as it was shown: another workstation's later line or header
// edit refuses it, and nothing of the document goes.
TEST_P(DocumentStoreTest, DeleteOverAnotherDesksLaterChangeIsRefusedAsStale) {
    // A second connection to the same database plays the other desk, so its changes reach the
    // first one only through the tables.
    auto second = openSecond();
    DocumentStore here(db, state), there(*second, state);
    struct Case {
        const char* name;
        std::function<void(qint64)> otherDesk;
    };
    const Case cases[] = {
        {"a line added", [&](qint64 id) { there.appendLine(id, line(102, 2, 0, 500)); }},
        {"the header saved",
         [&](qint64 id) {
             warehouse::HeaderValues v = warehouse::headerValuesOf(warehouse::readHeader(*second, id));
             v.sharh = "changed";
             there.saveHeader(id, v);
         }},
    };
    for (const Case& c : cases) {
        const qint64 id = purchase5050(here);
        // The version is read before the other desk writes. Adding a line has to raise it just as
        // saving the header does, since the delete compares nothing but this number.
        const qint64 shown = warehouse::readHeader(db, id).version;
        c.otherDesk(id);
        // Counted after the other desk's change, so the comparison below shows that the refused
        // delete left its line in place too.
        const qint64 lines = count("SELECT COUNT(*) FROM anbar_itm WHERE ID_Anbar_Hdr = ?", {id});
        EXPECT_THROW(here.deleteDocument(id, shown), StaleRowError) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM anbar_itm WHERE ID_Anbar_Hdr = ?", {id}), lines) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {id}), 1) << c.name;
        // Shown again, it goes.
        here.deleteDocument(id, warehouse::readHeader(db, id).version);
        EXPECT_EQ(count("SELECT COUNT(*) FROM anbar_itm WHERE ID_Anbar_Hdr = ?", {id}), 0) << c.name;
    }
}

// Deleting the document must set its reference in the visit rows to NULL, remove lines and header,
// write an audit row and correct the stored stock. Visit row 3 belongs to another document and has
// to keep its reference.
TEST_P(DocumentStoreTest, DeletingAnAutomaticIssueMakesItsVisitRowsPendingAgain) {
    // Reception owns the visit rows; the columns read here are enough.
    schema::ensureTable(db, "morajeat", {"code_morajeh INTEGER", "ID_Anbar_Hdr INTEGER"});
    DocumentStore s(db, state);
    const qint64 id = s.addHeader(2, "0", 1).id;
    // Turns the ordinary issue into an automatic one directly in the table, before the delete that
    // is to release its visit rows.
    db.exec("UPDATE Anbar_Hdr SET code_sabt = 111 WHERE ID_Anbar_Hdr = ?", {id});
    s.appendLine(id, line(101, 0, 2, 10));
    s.appendLine(id, line(102, 0, 1, 10));
    const qint64 other = s.addHeader(2, "0", 1).id;
    db.exec("INSERT INTO morajeat (code_morajeh, ID_Anbar_Hdr) VALUES (1, ?), (2, ?), (3, ?)", {id, id, other});
    s.deleteDocument(id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE ID_Anbar_Hdr IS NULL"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE ID_Anbar_Hdr = ?", {other}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM anbar_itm WHERE ID_Anbar_Hdr = ?", {id}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {id}), 0);
    const Row audit = db.first("SELECT * FROM List_Del_Edit");
    EXPECT_EQ(audit.integer("code_amaliat"), 1);
    EXPECT_EQ(audit.integer("code_system"), 4);
    EXPECT_EQ(audit.integer("id_delete"), id);
    // The number in the text is 1 because this is the first document of kind 2; the id is the one
    // that was deleted.
    EXPECT_EQ(audit.text("tozihat"), "Num_Anbar_Hdr=[1],ID_Anbar_Hdr=[" + QString::number(id) + "][Del]");
    // The line had taken the stored stock to -2, and deleting the document has to bring it back to
    // zero.
    EXPECT_EQ(amount("SELECT mojodi FROM kala WHERE code_kala = 101"), Money());
}

// The return value tells whether the header was removed. A single line is enough to keep a
// document, so one of the two headers remains.
TEST_P(DocumentStoreTest, AnEmptyNewDocumentGoesAndOneWithLinesStays) {
    DocumentStore s(db, state);
    const qint64 empty = s.addHeader(1).id, full = s.addHeader(1).id;
    s.appendLine(full, line(101, 1, 0, 1));
    EXPECT_TRUE(s.removeIfEmpty(empty));
    EXPECT_FALSE(s.removeIfEmpty(full));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Anbar_Hdr"), 1);
}

// The two moves interleaved on purpose: one desk has moved the goods and not yet committed
// when the other moves it too. The second waits for the first and then reads the stock with
// the first one's line in it; the stored figure ends equal to the stock the lines make.
TEST_P(DocumentStoreTest, StoredStockCountsAMoveCommittedWhileAnotherDeskWaited) {
    DocumentStore here(db, state);
    struct Case {
        const char* name;
        bool openDeletes;   // the desk that holds its transaction open deletes; else it adds
    };
    // Both orders are tried, because the delete and the append each update the stored stock and
    // each must wait for the other.
    for (const Case c : {Case{"a delete waits for an open line", false}, Case{"a line waits for an open delete", true}}) {
        SCOPED_TRACE(c.name);
        // Two documents of the same goods and store, so the moves touch different headers and
        // lines but the same goods row. Rows of the first case stay for the second, which is why
        // the end compares with stockOf and not with a fixed number.
        const qint64 deleted = here.addHeader(1, "0012", 1).id;
        here.appendLine(deleted, line(101, 7, 0, 1500));
        const qint64 added = here.addHeader(1, "0012", 1).id;
        here.appendLine(added, line(101, 1, 0, 1500));
        auto open = openSecond();
        AppState openState = state;
        openState.db = open.get();
        DocumentStore openDesk(*open, openState);
        // The transaction is begun by hand so that the move below stays uncommitted until commit
        // is called further down.
        open->begin();
        if (c.openDeletes) openDesk.deleteDocument(deleted, std::nullopt);
        else openDesk.appendLine(added, line(101, 100, 0, 1500));
        std::string error;
        // The second desk needs its own thread because its write is expected to block. The error
        // text needs no lock, as it is read only after the join.
        std::thread other([&] {
            try {
                Database conn;
                conn.open(params);
                AppState s = state;
                s.db = &conn;
                DocumentStore desk(conn, s);
                if (c.openDeletes) desk.appendLine(added, line(101, 100, 0, 1500));
                else desk.deleteDocument(deleted, std::nullopt);
            } catch (const std::exception& e) {
                error = e.what();
            }
        });
        // Gives the other desk time to reach its wait. Committing straight away could let the two
        // moves run one after the other, and the interleaving would not be tested.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        open->commit();
        other.join();
        EXPECT_EQ(error, "");
        // A desk that had computed its figure before waiting would store a stock without the first
        // desk's move, and the two amounts would differ.
        EXPECT_EQ(amount("SELECT mojodi FROM kala WHERE code_kala = 101"), warehouse::stockOf(db, 101, 1));
    }
}

// Desks that move one goods at once, one deleting a document while another adds a line of
// the same goods: the stored stock figure ends equal to the stock its lines make, round after
// round (the goods list, its stock filters and its printed list read the stored figure).
TEST_P(DocumentStoreTest, StoredStockHoldsUnderDesksMovingOneGoodsAtOnce) {
    // Unlike the test before it, this one does not force an order; it leaves ten desks to collide
    // as they may and repeats that five times.
    constexpr int desks = 10, rounds = 5;
    DocumentStore here(db, state);
    int off = 0;
    for (int round = 0; round < rounds; ++round) {
        // Each desk's document of the goods: the even desks delete theirs, the odd ones add a line.
        std::vector<qint64> docs;
        // The documents are made one by one beforehand, so only the deletes and the added lines
        // compete. Their quantities 1 to 10 add up to 55; the even desks take away 1 + 3 + 5 + 7 +
        // 9 = 25 and the odd ones add 500, so a round leaves 530 more.
        for (int d = 0; d < desks; ++d) {
            const qint64 id = here.addHeader(1, "0012", 1).id;
            here.appendLine(id, line(101, 1 + d, 0, 1500));
            docs.push_back(id);
        }
        const auto errors = atOnce(params, state, desks, [&](Database& conn, AppState& s, int d) {
            DocumentStore store(conn, s);
            if (d % 2 == 0) store.deleteDocument(docs[size_t(d)], std::nullopt);
            else store.appendLine(docs[size_t(d)], line(101, 100, 0, 1500));
        });
        // One entry for each desk, empty when it succeeded; a desk that gave up on a lock would
        // show here rather than as a wrong stock.
        EXPECT_EQ(errors, std::vector<std::string>(desks, "")) << round;
        const Money stored = amount("SELECT mojodi FROM kala WHERE code_kala = 101");
        // Rounds that end off are counted rather than failed at once, so the message can say how
        // many of them went wrong.
        if (stored != warehouse::stockOf(db, 101, 1)) ++off;
    }
    EXPECT_EQ(off, 0) << off << " of " << rounds << " rounds left the stored figure off";
}

// The TEST_P bodies of this suite run only through an instantiation, so this line has to stay with
// them.
CLINIC_ON_ENGINES(DocumentStoreTest);

}  // namespace
}  // namespace clinic::test
