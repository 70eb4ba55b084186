// Carrying an issue document on: into another store as a new entry document, or into a
// department's consumables store; once only.
#include "core/procedures/Procedures.h"
#include "warehouse/consumables/ConsumablesStock.h"
#include "core/errors/InputError.h"
#include "warehouse/documents/DocumentStore.h"
#include "warehouse/documents/IssueDocuments.h"
#include "warehouse/documents/Stock.h"
#include "warehouse/tests/ConsumablesFixture.h"
#include "warehouse/transfers/TransferTexts.h"
#include "warehouse/transfers/Transfers.h"

using namespace clinic;
using namespace clinic::warehouse;
using namespace clinic::warehouse::transfers;

namespace {

// Fixture for carrying issue documents on. It adds target stores, goods and services with matching
// bar codes to the consumables data, and wraps the two transfer operations so that a test names
// only the document and what it varies. Documents are made in store 1, and the usual targets are
// store 2 and department 3.
class TransfersTest : public test::ConsumablesFixture {
protected:
    void SetUp() override {
        ConsumablesFixture::SetUp();
        // Store 2 is the valid target; store 3 is inactive, so that a transfer into it can be
        // refused.
        db.exec("INSERT INTO anbar (code_anber, Name_Anbar, active) VALUES (2, 'داروخانه', 1), (3, 'بسته', 0)");
        // Goods 1 and 4 each lead to exactly one link code through their bar code. Goods 2 and 3
        // are the two ways this fails: more than one link code, and no service with that bar code.
        const struct { qint64 code; const char* name; const char* barcode; } goods[] = {
            {1, "سرم", "B1"}, {2, "گاز", "B2"}, {3, "باند", "0"}, {4, "سرنگ", "B4"}};
        for (const auto& g : goods)
            db.exec("INSERT INTO kala (code_kala, name_kala, barcode) VALUES (?, ?, ?)", {g.code, g.name, g.barcode});
        // Copies of a service per insurer share the link code; B2 belongs to two services.
        const struct { qint64 code; const char* ertebat; const char* barcode; } services[] = {
            {11, "101", "B1"}, {12, "101", "B1"}, {21, "201", "B2"}, {22, "202", "B2"}, {41, "104", "B4"}};
        for (const auto& s : services)
            db.exec("INSERT INTO darmanha (code_darman, code_ertebat, barcode) VALUES (?, ?, ?)", {s.code, s.ertebat, s.barcode});
        // Only the codes that a transfer can resolve to are set up. 201 and 202 are left out
        // because the goods leading to them are refused before either is needed.
        linkCode("101", "سرم");
        linkCode("104", "سرنگ");
    }
    // A saved document of the kind in store 1 with one line per (goods, count).
    qint64 document(int kind, const std::vector<std::pair<qint64, const char*>>& lines) {
        // The date and party are fixed: a transfer to consumables takes no date of its own, and
        // its test looks for this one on the rows it writes.
        warehouse::DocumentHeader h;
        h.kind = kind;
        h.tarikh = "1405/02/01";
        h.codeAnbar = 1;
        h.codeTafzil = "55";
        std::vector<warehouse::DocumentLine> ls;
        int radif = 0;
        for (const auto& [kala, count] : lines) {
            warehouse::DocumentLine l;
            // Rows are numbered from 1 in list order. The refusal texts name lines by this number,
            // and the store transfer is checked by pairing rows on it.
            l.radif = ++radif;
            l.codeKala = kala;
            // The count goes into qout whatever the kind. Entry documents made here serve only to
            // take up numbers or to be refused, so their direction does not matter.
            l.qout = Money::parse(count);
            l.fi = Money::whole(1500);
            l.jam = l.fi.times(l.qout);
            ls.push_back(l);
        }
        Transaction t(db);
        const qint64 id = warehouse::IssueDocuments(db).create(h, ls).id;
        // Committed before the id is handed out, because another connection, as openSecond gives,
        // cannot rely on seeing uncommitted rows.
        t.commit();
        return id;
    }
    // A null connection means the fixture's own. The fixed arguments after the store are the new
    // document's date, its kind (1, an entry), the party and the user.
    Reply toStore(qint64 id, qint64 store = 2, Database* on = nullptr) {
        return Run_Transfer_To_Anbar(on ? *on : db, state, ToStoreProcedure, QString::number(id), QString::number(store),
                                     "1405/02/10", "1", "55", "7");
    }
    Reply toConsumables(qint64 id, Database* on = nullptr) {
        return Run_Transfer_To_Vorod_Daro(on ? *on : db, state, ToConsumablesProcedure, "3", QString::number(id));
    }
};
CLINIC_ON_ENGINES(TransfersTest);

// The two entry documents in store 1 take numbers 1 and 2 of kind 1, so the document made in store
// 2 must get 3: numbers run per kind, across stores, and apart from the issue's own kind.
TEST_P(TransfersTest, ToAnotherStoreOnceWithTheNextNumberOfTheKind) {
    document(1, {{1, "1"}});
    document(1, {{1, "1"}});
    // The 2.5 is deliberate: a transfer between stores accepts a fraction, while one into
    // consumables refuses it.
    const qint64 issue = document(2, {{1, "3"}, {4, "2.5"}});
    // Taken before the transfer so that the new header can be found as the next id. The count at
    // the end also relies on ids running from 1 without gaps.
    const qint64 lastId = db.scalar("SELECT MAX(ID_Anbar_Hdr) FROM Anbar_Hdr").toLongLong();

    const Reply r = toStore(issue);
    EXPECT_EQ(r.s_result, "1") << r.s_message.toStdString();
    const Row h = db.first("SELECT * FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {lastId + 1});
    ASSERT_FALSE(h.isEmpty());
    EXPECT_EQ(h.integer("Code_Noa_Anbar"), 1);
    EXPECT_EQ(h.integer("Num_Anbar_Hdr"), 3);
    EXPECT_EQ(h.integer("Code_Anbar"), 2);
    EXPECT_EQ(h.text("Code_Tafzil"), "55");
    // The date passed to the transfer, not the issue's 1405/02/01.
    EXPECT_EQ(h.text("Tarikh"), "1405/02/10");
    EXPECT_EQ(h.integer("Code_User_Insert"), 7);
    // The copy keeps the prices of the issue: 1500 × (3 + 2.5) = 8250.
    EXPECT_EQ(Money::fromVariant(h.value("Kol")), Money::whole(8250));
    EXPECT_TRUE(r.s_message.endsWith("3"));

    // Pairs each new line with the issue line of the same row number. The inner join drops a line
    // without a partner, so the size check below also catches a changed row number.
    const Rows lines = db.rows("SELECT i.radif, i.Code_Kala, i.qin, i.qout, o.qout AS issued FROM anbar_itm i"
                               " JOIN anbar_itm o ON o.ID_Anbar_Hdr = ? AND o.radif = i.radif"
                               " WHERE i.ID_Anbar_Hdr = ? ORDER BY i.radif",
                               {issue, lastId + 1});
    ASSERT_EQ(lines.size(), 2u);
    for (const Row& l : lines) {
        // What went out of the first store comes in at the second: qout becomes qin, and nothing
        // is left on the outgoing side.
        EXPECT_EQ(Money::fromVariant(l.value("qin")), Money::fromVariant(l.value("issued")));
        EXPECT_TRUE(Money::fromVariant(l.value("qout")).isZero());
    }

    // A second transfer of the same document, of either kind, from another workstation too.
    auto second = openSecond();
    // Going through a second connection proves that the mark of a finished transfer is kept in the
    // database, not in the memory of one session.
    const Reply again = toStore(issue, 2, second.get());
    EXPECT_EQ(again.s_result, "0");
    EXPECT_EQ(again.s_message, texts::AlreadyToStore);
    EXPECT_EQ(toConsumables(issue).s_message, texts::AlreadyToStore);
    // Neither refused attempt left a header behind.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Anbar_Hdr").toLongLong(), lastId + 1);
}

// An issue line that a transfer copied into another store stays as it is while the transfer's
// document stands: deleting or changing it (or deleting the issue) would give the goods back
// to the first store while the copy stays in the second, 230 counted of 200 received.
TEST_P(TransfersTest, ALineCarriedOnStaysUntilTheTransfersDocumentIsDeleted) {
    DocumentStore store(db, state);
    const qint64 purchase = store.addHeader(1, "55", 1).id;
    // Makes a fresh copy of the issued line for each use, so the changed version below differs
    // from the stored one in its quantity alone.
    auto thirty = [] {
        LineInput in;
        in.codeKala = 1;
        in.qout = Money::whole(30);
        in.fi = Money::whole(1500);
        return in;
    };
    LineInput received;
    received.codeKala = 1;
    received.qin = Money::whole(200);
    store.appendLine(purchase, received);
    const qint64 issue = store.addHeader(2, "55", 1).id;
    const qint64 line = store.appendLine(issue, thirty());
    ASSERT_EQ(toStore(issue).s_result, "1");
    const Row transfer = db.first("SELECT ID_Anbar_Hdr, Num_Anbar_Hdr FROM Anbar_Hdr WHERE Code_Noa_Anbar = 1"
                                  " AND Code_Anbar = 2");
    ASSERT_FALSE(transfer.isEmpty());
    // Adds the item's stock in both stores. After the transfer this is 170 + 30 = 200, the
    // quantity received, and it must hold through every refused change.
    auto counted = [&] { return stockOf(db, 1, 1) + stockOf(db, 1, 2); };
    ASSERT_EQ(counted(), Money::whole(200));
    // Read after the transfer, so that the comparison in the loop measures only what the refused
    // changes do.
    const qint64 version = readHeader(db, issue).version;
    const QString refusal = carriedOnText(transfer.integer("Num_Anbar_Hdr"), QStringLiteral("ورود - خرید"));
    LineInput fewer = thirty();
    fewer.qout = Money::whole(20);
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"the line deleted", [&] { store.deleteLine(line); }},
        {"the line changed", [&] { store.updateLine(line, fewer); }},
        {"the issue deleted", [&] { store.deleteDocument(issue); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        // Caught by hand because the message matters as well as the type. ADD_FAILURE records a
        // missing refusal and goes on, so the state checks below still run.
        try {
            c.change();
            ADD_FAILURE() << "not refused";
        } catch (const InputError& e) {
            EXPECT_EQ(e.message(), refusal);
        }
        // A count of 1 shows both that the line is still there and that it still holds 30.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM anbar_itm WHERE ID_Anbar_Itm = ? AND qout = ?",
                            {line, Money::whole(30).toVariant()}).toLongLong(), 1);
        EXPECT_EQ(readHeader(db, issue).version, version);
        EXPECT_EQ(counted(), Money::whole(200));
    }
    // The transfer's document deleted first, the issue's line may go: 200 counted, all in store 1.
    store.deleteDocument(transfer.integer("ID_Anbar_Hdr"));
    // With the transfer's document gone the issue no longer counts as transferred, which is what
    // unlocks its lines.
    EXPECT_EQ(transferKind(db, issue), 0);
    store.deleteLine(line);
    EXPECT_EQ(stockOf(db, 1, 1), Money::whole(200));
    EXPECT_EQ(counted(), Money::whole(200));
}

TEST_P(TransfersTest, RefusalsWriteNothing) {
    const qint64 purchase = document(1, {{1, "1"}});
    const qint64 issue = document(2, {{1, "1"}});
    const qint64 empty = document(2, {});
    // The right is taken from a copy, because the other cases and the final transfer need the
    // untouched state.
    AppState noRight = state;
    noRight.rights.remove("ab_insert_anbar");

    // The calls run while this array is being filled, before the loop looks at any reply. Each
    // case breaks one condition, so the expected text shows which check answered.
    struct Case { const char* name; Reply reply; QString message; } cases[] = {
        {"no right", Run_Transfer_To_Anbar(db, noRight, ToStoreProcedure, QString::number(issue), "2", "1405/02/10", "1",
                                           "55", "7"), texts::NoRight},
        {"no right (consumables)", Run_Transfer_To_Vorod_Daro(db, noRight, ToConsumablesProcedure, "3",
                                                              QString::number(issue)), texts::NoRight},
        {"not a saved document", toStore(999), texts::NotSaved},
        {"an entry document", toStore(purchase), texts::NotIssue},
        {"a document without lines", toStore(empty), texts::NoLines},
        {"into its own store", toStore(issue, 1), texts::SameStore},
        {"an inactive store", toStore(issue, 3), texts::UnknownStore},
        {"an outgoing target kind", Run_Transfer_To_Anbar(db, state, ToStoreProcedure, QString::number(issue), "2",
                                                          "1405/02/10", "2", "55", "7"), texts::TargetKindNotEntry},
        {"an unknown department", Run_Transfer_To_Vorod_Daro(db, state, ToConsumablesProcedure, "9",
                                                             QString::number(issue)), texts::UnknownDepartment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.reply.s_result, "0");
        EXPECT_EQ(c.reply.s_message, c.message);
    }
    // The three headers are those made at the top of the test. Both tables are counted, so a
    // refusal may leave neither a document nor a record of a transfer.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Anbar_Hdr").toLongLong(), 3);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Anbar_Enteghal").toLongLong(), 0);
    EXPECT_EQ(toStore(issue).s_result, "1");   // the refusals left it transferable
}

TEST_P(TransfersTest, IntoConsumablesByTheOneLinkCodeOfTheBarCode) {
    const qint64 mixed = document(2, {{1, "2"}, {2, "1"}, {3, "1"}, {4, "1"}});
    const Reply refused = toConsumables(mixed);
    EXPECT_EQ(refused.s_result, "0");
    // Unknown bar code ("0") and a bar code of two link codes: both lines named, nothing written.
    EXPECT_TRUE(refused.s_message.startsWith(texts::NoLinkCodeLines));
    EXPECT_TRUE(refused.s_message.contains(QStringLiteral("رديف 2 - گاز")));
    EXPECT_TRUE(refused.s_message.contains(QStringLiteral("رديف 3 - باند")));
    // The goods of a line that resolves must not be named among the faulty ones.
    EXPECT_FALSE(refused.s_message.contains(QStringLiteral("سرم")));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Vorod_Daro").toLongLong(), 0);

    // The bar code is fine here, so only the fraction can be the reason for the refusal.
    const qint64 fraction = document(2, {{1, "1.5"}});
    EXPECT_TRUE(toConsumables(fraction).s_message.startsWith(texts::FractionLines));

    // Goods 1 stands on two lines. They add up to 2+1=3 under link code 101 but stay separate
    // rows, three in all. The two services sharing 101 must not double the quantity.
    const qint64 issue = document(2, {{1, "2"}, {4, "3"}, {1, "1"}});
    const Reply done = toConsumables(issue);
    EXPECT_EQ(done.s_result, "1") << done.s_message.toStdString();
    EXPECT_EQ(warehouse::consumables::Mojodi_Code_Ertebat(db, "101").in, 3);
    EXPECT_EQ(warehouse::consumables::Mojodi_Code_Ertebat(db, "104").in, 3);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Vorod_Daro WHERE ID_Anbar_Hdr = ? AND code_bakhsh = 3"
                        " AND Tarikh = '1405/02/01'", {issue}).toLongLong(), 3);
    EXPECT_EQ(toConsumables(issue).s_message, texts::AlreadyToConsumables);
    // A document carried into consumables is closed to a store transfer too, just as the first
    // test shows the other way round.
    EXPECT_EQ(toStore(issue).s_message, texts::AlreadyToConsumables);
}

TEST_P(TransfersTest, ReplyTextAndCallingByName) {
    // The separator is line feed then carriage return, twice, which is the reverse of the usual
    // order; the text is compared exactly.
    EXPECT_EQ((Reply{"1", "done"}).text(), QStringLiteral("S_Result = 1\n\r\n\rS_Message = done"));
    // A name with the suffix ";1" has to lead to the same operation as the plain name.
    EXPECT_TRUE(procedures::isRegistered(ToStoreProcedure + ";1"));
    EXPECT_TRUE(procedures::isRegistered(ToConsumablesProcedure));
    // A parameter the operation does not take is the caller's fault.
    EXPECT_THROW(procedures::call(db, state, ToConsumablesProcedure, {{"@code_anbar", "2"}}), DbError);
}

}  // namespace
