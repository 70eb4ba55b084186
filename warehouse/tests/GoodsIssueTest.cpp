#include "reception/tests/DeskViewFixture.h"
#include "warehouse/goods_issue/GoodsIssue.h"
#include "reception/visit/VisitStore.h"
#include "warehouse/documents/ConsumptionSet.h"
#include "warehouse/documents/DocumentStore.h"

#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::warehouse;
using namespace clinic::warehouse::goodsissue;

namespace {

// The month's lines 1-9 are doctor 5's, 10-12 doctor 6's, all of service 7 with a count of 1.
class GoodsIssueTest : public test::DeskViewTest {
public:
    void SetUp() override {
        test::DeskViewTest::SetUp();
        state.rights.insert("ab_insert_anbar", 1);
        state.rights.insert("ab_del_anbar", 1);
        set("setting", "Code_Anbar_Masraf_Daro", 3);
        set("setting", "Code_Tafzil_Masraf_Daro", "T55");
    }
    void addSet(qint64 pezeshk, qint64 kala, const char* qout, const char* fi) {
        warehouse::addSetLine(db, 7, pezeshk, kala, 1, Money::parse(qout), Money::parse(fi));
    }
    reception::admission::DeskView viewOn(qint64 code) {
        auto v = view();
        v.currentLine = *reception::visit::load(db, code);
        return v;
    }
    void run(qint64 code) {
        auto v = viewOn(code);
        issueForCurrentLine(v);
    }
    qint64 link(qint64 code) { return count("SELECT ID_Anbar_Hdr FROM morajeat WHERE code_morajeh=?", {code}); }
    qint64 documents() { return count("SELECT COUNT(*) FROM Anbar_Hdr"); }
    qint64 lines() { return count("SELECT COUNT(*) FROM anbar_itm"); }
};
CLINIC_ON_ENGINES(GoodsIssueTest);

// The doctor's own set wins; a doctor without one gets the service's general set. Each issue
// is its own document: ids over all kinds, numbers within kind 2, linked to its line.
TEST_P(GoodsIssueTest, TheDoctorsOwnSetWinsAndTheGeneralSetServesTheOthers) {
    addSet(6, 50, "2", "100");
    addSet(0, 60, "1", "40");
    addSet(0, 61, "1", "10");
    db.exec("INSERT INTO Anbar_Hdr (ID_Anbar_Hdr, Num_Anbar_Hdr, Code_Noa_Anbar) VALUES (7, 4, 1)");   // a purchase
    run(1);
    run(10);
    EXPECT_EQ(host.messages, (QStringList{texts::Issued, texts::Issued}));
    EXPECT_EQ(link(1), 8);
    EXPECT_EQ(link(10), 9);
    EXPECT_EQ(count("SELECT Num_Anbar_Hdr FROM Anbar_Hdr WHERE ID_Anbar_Hdr=8"), 1);
    EXPECT_EQ(count("SELECT Num_Anbar_Hdr FROM Anbar_Hdr WHERE ID_Anbar_Hdr=9"), 2);
    const Rows general = db.rows("SELECT Code_Kala, radif FROM anbar_itm WHERE ID_Anbar_Hdr=8 ORDER BY radif");
    ASSERT_EQ(general.size(), 2u);
    EXPECT_EQ(general[0].integer("Code_Kala"), 60);
    EXPECT_EQ(general[1].integer("Code_Kala"), 61);
    EXPECT_EQ(count("SELECT COUNT(*) FROM anbar_itm WHERE ID_Anbar_Hdr=9 AND Code_Kala=50"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM anbar_itm WHERE ID_Anbar_Hdr=9"), 1);
    const Row h = db.first("SELECT * FROM Anbar_Hdr WHERE ID_Anbar_Hdr=8");
    EXPECT_EQ(h.integer("Code_Noa_Anbar"), 2);
    EXPECT_EQ(h.integer("Code_Anbar"), 3);
    EXPECT_EQ(h.text("Code_Tafzil"), "T55");
    EXPECT_EQ(h.text("Tarikh"), "1403/05/02");
    EXPECT_EQ(h.integer("Code_User_Insert"), 3);
    EXPECT_EQ(Money::fromVariant(h.value("Jam")), Money::whole(50));
    EXPECT_EQ(Money::fromVariant(h.value("Kol")), Money::whole(50));
    EXPECT_TRUE(h.text("Sharh").startsWith("100 : Ali Rezaei - 7 : ")) << h.text("Sharh").toStdString();
    const Row l = db.first("SELECT * FROM anbar_itm WHERE ID_Anbar_Hdr=8 AND radif=1");
    EXPECT_EQ(l.integer("Num_Anbar_Hdr"), 1);
    EXPECT_EQ(l.integer("Code_Anbar"), 3);
    EXPECT_TRUE(l.flag("kardex"));
    EXPECT_EQ(Money::fromVariant(l.value("qin")), Money());
    EXPECT_EQ(l.text("Sharh"), h.text("Sharh"));
    EXPECT_EQ(deskCtx->tag, reception::admission::TagPerson);
    EXPECT_EQ(reloads, 2);
}

// The set is issued once per service given: a count of 3 takes three times each quantity
// and amount, fractions kept exactly.
TEST_P(GoodsIssueTest, QuantitiesAndAmountsAreTimesTheCountWithTheirDecimals) {
    addSet(0, 60, "1.5", "1000.25");
    addSet(0, 61, "0.3333", "3");
    db.exec("UPDATE morajeat SET tedad_darman=3 WHERE code_morajeh=2");
    run(2);
    const Rows l = db.rows("SELECT qout, Fi, Jam FROM anbar_itm ORDER BY radif");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(Money::fromVariant(l[0].value("qout")), Money::parse("4.5"));
    EXPECT_EQ(Money::fromVariant(l[0].value("Fi")), Money::parse("1000.25"));
    EXPECT_EQ(Money::fromVariant(l[0].value("Jam")), Money::parse("4501.125"));
    EXPECT_EQ(Money::fromVariant(l[1].value("qout")), Money::parse("0.9999"));
    EXPECT_EQ(Money::fromVariant(l[1].value("Jam")), Money::parse("2.9997"));
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT Kol FROM Anbar_Hdr")), Money::parse("4504.1247"));
}

// A second command on an issued line makes no second document: it reports the issue and
// offers its removal; Yes removes lines, header and link with an audit row, and the line
// can be issued again.
TEST_P(GoodsIssueTest, ASecondCommandOffersToTakeTheIssueBack) {
    addSet(0, 60, "1", "40");
    run(1);
    const qint64 id = link(1);
    host.messages.clear();
    answer = false;
    run(1);
    EXPECT_EQ(host.messages, QStringList{texts::AlreadyIssued});
    EXPECT_EQ(asked, QStringList{texts::RemoveQuestion});
    EXPECT_EQ(documents(), 1);
    EXPECT_EQ(link(1), id);

    host.messages.clear();
    answer = true;
    run(1);
    EXPECT_EQ(host.messages, (QStringList{texts::AlreadyIssued, texts::Removed}));
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(link(1), 0);
    const Row audit = db.first("SELECT code_amaliat, code_system, id_delete, tozihat FROM List_Del_Edit");
    EXPECT_EQ(audit.integer("code_amaliat"), 1);
    EXPECT_EQ(audit.integer("code_system"), 4);
    EXPECT_EQ(audit.integer("id_delete"), id);
    EXPECT_TRUE(audit.text("tozihat").contains("Code_Morajeh=[1]")) << audit.text("tozihat").toStdString();
    EXPECT_EQ(deskCtx->tag, reception::admission::TagPerson);

    host.messages.clear();
    run(1);
    EXPECT_EQ(host.messages, QStringList{texts::Issued});
    EXPECT_EQ(documents(), 1);
}

// Without the removal right, or once the document is posted to the accounts (one ledger row
// names it), nothing is taken back. Without the issue right nothing runs at all.
TEST_P(GoodsIssueTest, RefusalsLeaveTheIssueInPlace) {
    addSet(0, 60, "1", "40");
    run(1);
    const qint64 id = link(1);
    // The accounts desk owns the ledger; a stand-in serves where it is not registered.
    if (!db.tableExists("hesab")) db.exec("CREATE TABLE hesab (id INTEGER, code_fac INTEGER)");
    struct Case { const char* what; bool insertRight, delRight; int ledgerRows; QStringList told; QStringList asked; };
    const Case cases[] = {
        {"no removal right", true, false, 0, {texts::AlreadyIssued, texts::RemoveRefused}, {texts::RemoveQuestion}},
        {"posted", true, true, 1, {texts::AlreadyIssued, texts::RemoveRefused}, {texts::RemoveQuestion}},
        {"no issue right", false, true, 0, {texts::NoRight}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec("DELETE FROM hesab");
        for (int i = 0; i < c.ledgerRows; ++i) db.exec("INSERT INTO hesab (id, code_fac) VALUES (?, ?)", {i, id});
        state.rights.insert("ab_insert_anbar", c.insertRight ? 1 : 0);
        state.rights.insert("ab_del_anbar", c.delRight ? 1 : 0);
        host.messages.clear();
        asked.clear();
        run(1);
        EXPECT_EQ(host.messages, c.told);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(documents(), 1);
        EXPECT_EQ(lines(), 1);
        EXPECT_EQ(link(1), id);
        EXPECT_EQ(count("SELECT COUNT(*) FROM List_Del_Edit"), 0);
    }
    // The ledger holds one row per document; once that row goes, the issue can be taken back.
    db.exec("INSERT INTO hesab (id, code_fac) VALUES (1, ?)", {id});
    EXPECT_THROW(db.exec("INSERT INTO hesab (id, code_fac) VALUES (2, ?)", {id}), DbError);
    db.exec("DELETE FROM hesab");
    state.rights.insert("ab_insert_anbar", 1);
    state.rights.insert("ab_del_anbar", 1);
    run(1);
    EXPECT_EQ(documents(), 0);
}

// An issue whose goods a transfer carried into another store is not taken back while the
// transfer's document stands: the message names that document; once it is deleted, it is.
TEST_P(GoodsIssueTest, AnIssueCarriedOnIsTakenBackOnlyAfterTheTransfersDocument) {
    addSet(0, 60, "1", "40");
    run(1);
    const qint64 id = link(1);
    DocumentStore store(db, state);
    const qint64 transfer = store.addHeader(1, "T55", 2).id;
    db.exec("INSERT INTO Anbar_Enteghal (ID_Anbar_Hdr, noa_enteghal, code_anbar, ID_Anbar_Hdr_Jadid, tedad_radif)"
            " VALUES (?, 1, 2, ?, 1)", {id, transfer});
    const qint64 number = count("SELECT Num_Anbar_Hdr FROM Anbar_Hdr WHERE ID_Anbar_Hdr=?", {transfer});
    host.messages.clear();
    run(1);
    EXPECT_EQ(host.messages, (QStringList{texts::AlreadyIssued, carriedOnText(number, QStringLiteral("ورود - خرید"))}));
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(link(1), id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM List_Del_Edit"), 0);

    store.deleteDocument(transfer);
    host.messages.clear();
    run(1);
    EXPECT_EQ(host.messages, (QStringList{texts::AlreadyIssued, texts::Removed}));
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(link(1), 0);
}

// With no consumption store chosen the issue is refused, naming the setting: store 0 would
// count the goods in no store's stock.
TEST_P(GoodsIssueTest, NoConsumptionStoreIsRefusedNamingTheSetting) {
    addSet(0, 60, "1", "40");
    set("setting", "Code_Anbar_Masraf_Daro", 0);
    run(1);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages.front().contains("Code_Anbar_Masraf_Daro"));
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(link(1), 0);
    set("setting", "Code_Anbar_Masraf_Daro", 3);
    run(1);
    EXPECT_EQ(documents(), 1);
}

// Without a set: a line without a document only says so; on a line whose document remains
// after its set was removed, the removal comes first and the missing set after it.
TEST_P(GoodsIssueTest, TheMissingSetIsToldAfterTheRemoval) {
    run(1);
    EXPECT_EQ(host.messages, QStringList{texts::NoSet});
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(documents(), 0);

    addSet(0, 60, "1", "40");
    run(1);
    db.exec("DELETE FROM Anbar_Itm_Set_Masraf_Darman");
    host.messages.clear();
    run(1);
    EXPECT_EQ(host.messages, (QStringList{texts::AlreadyIssued, texts::Removed, texts::NoSet}));
    EXPECT_EQ(asked, QStringList{texts::RemoveQuestion});
    EXPECT_EQ(documents(), 0);
}

// Header, lines and link are one write: when any part fails nothing of the issue stays.
TEST_P(GoodsIssueTest, AFailedIssueLeavesNothing) {
    addSet(0, 60, "1", "40");
    addSet(0, 61, "1", "40");
    // The line changed on another workstation since the desk read it: the link is refused.
    auto v = viewOn(1);
    db.exec("UPDATE morajeat SET row_version=row_version+1 WHERE code_morajeh=1");
    issueForCurrentLine(v);
    EXPECT_EQ(host.messages, QStringList{reception::visit::staleRowMessage()});
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(deskCtx->tag, reception::admission::TagPerson);
    // A set whose two rows share a line number (two workstations appended at once): the
    // second document line is turned away by the database.
    db.exec("UPDATE Anbar_Itm_Set_Masraf_Darman SET radif=1");
    auto w = viewOn(2);
    EXPECT_THROW(issueForCurrentLine(w), DbError);
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(link(2), 0);
}

}  // namespace
