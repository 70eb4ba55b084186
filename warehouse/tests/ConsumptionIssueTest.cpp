/*
 * Runs issueDay on seeded visit rows and checks what it writes: one document for the day, one line
 * per goods with the summed count, and the document's id stamped on each visit row it covers. That
 * stamp is what takes a row off the pending list, and deleting the document puts the row back. The
 * tests also cover amounts, refusals that must write nothing, two connections issuing the same day
 * at once, and the conditions under which the issue is offered.
 */
#include "warehouse/auto_issue/ConsumptionIssue.h"
#include "warehouse/auto_issue/PendingConsumption.h"
#include "warehouse/documents/DocumentStore.h"
#include "warehouse/tests/ConsumptionFixture.h"
#include "core/errors/InputError.h"
#include "core/log/Trace.h"

#include <chrono>
#include <thread>

namespace clinic::test {
namespace ai = warehouse::autoissue;

namespace {
const QString Day = "1403/05/01";
}

class ConsumptionIssueTest : public ConsumptionTest {
protected:
    // Two goods issued, one bar code of two goods, one of none, and rows that are never
    // pending: a count of 0, an empty bar code, another kind of service, an issued row.
    void dayWithProblems() {
        goods(1, "111", "1250.7");
        goods(2, "222", "2000");
        goods(3, "333", "10");
        goods(4, "333", "20");
        // Rows 10 and 11 share a bar code and must end in one line of 2 + 3 = 5.
        visit(10, Day, "111", 2);
        visit(11, Day, "111", 3);
        visit(12, Day, "222", 1);
        visit(13, Day, "333", 1);
        visit(14, Day, "444", 2);
        visit(15, Day, "111", 0);
        visit(16, Day, "", 4);
        visit(17, Day, "222", 1, 1);
        // This row already carries document id 99, which the issue must neither count nor
        // overwrite.
        visit(18, Day, "222", 1, 2, 99);
        // A row of the next day: it stays pending when Day is issued and supplies the second date
        // of pendingDates.
        visit(20, "1403/05/02", "111", 1);
    }
};

TEST_P(ConsumptionIssueTest, IssuesKnownBarCodesAndLeavesTheOthersPendingAndNamed) {
    dayWithProblems();
    QStringList traced;
    // The sink writes into the local list by reference, and value(1) gives an empty string when a
    // trace entry has fewer than two lines.
    trace::setSink([&](const QStringList& lines) { traced << lines.value(1); });
    state.Program_Debug = true;
    const ai::DayIssue r = ai::issueDay(db, state, Day);
    // The flag and the sink are reset before the first ASSERT, because a failed ASSERT leaves the
    // test at once and the sink would still refer to the destroyed list.
    state.Program_Debug = false;
    trace::setSink({});
    EXPECT_TRUE(traced.contains("Setting  Code_Tafzil_Masraf_Daro,Code_Anbar_Masraf_Daro  and barcode(darmanha)=code_kala"))
        << traced.join('\n').toStdString();
    EXPECT_TRUE(traced.contains("code_kala_with_barcode =444"));
    ASSERT_TRUE(r.written());
    // Lines count goods and rows count visits: rows 10 and 11 make one line and row 12 another, so
    // 3 rows give 2 lines. The document's text and the message both quote these two figures.
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(r.unknown, QStringList{"444"});
    EXPECT_EQ(r.duplicated, QStringList{"333"});
    const QString sharh = " Masraf Tarikh [1403/05/01] Sarjam=2 Radif Baray=3 Record";
    EXPECT_EQ(r.message(), " حواله مصرف 1403/05/01 ثبت شد 2 ردیف برای 3 رکورد \n" + ai::texts::GoodsTableError +
                               "\n" + ai::texts::unknownBarcode("444") + "\n" + ai::texts::duplicateBarcode("333"));

    const Row h = db.first("SELECT * FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {r.document});
    EXPECT_EQ(h.integer("Code_Noa_Anbar"), 2);
    EXPECT_EQ(h.integer("Num_Anbar_Hdr"), 1);
    // The header and its lines carry the same code_sabt; the two-workstation test below counts
    // documents by it.
    EXPECT_EQ(h.integer("code_sabt"), 111);
    EXPECT_EQ(h.integer("Code_Anbar"), 3);
    EXPECT_EQ(h.text("Code_Tafzil"), "1234");
    // The document is dated on the day of the consumption, not on the working date 1403/05/10.
    EXPECT_EQ(h.text("Tarikh"), Day);
    EXPECT_EQ(h.integer("Code_User_Insert"), 7);
    EXPECT_EQ(h.text("Sharh"), sharh);
    // 5 × 1251 + 1 × 2000: the sale price as a whole amount, times the summed count.
    EXPECT_EQ(Money::fromVariant(h.value("Jam")), Money::whole(8255));
    EXPECT_EQ(Money::fromVariant(h.value("Kol")), Money::whole(8255));

    const Rows lines = db.rows("SELECT * FROM anbar_itm WHERE ID_Anbar_Hdr = ? ORDER BY radif", {r.document});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].integer("radif"), 1);
    EXPECT_EQ(lines[0].integer("Code_Kala"), 1);
    EXPECT_EQ(lines[0].integer("Code_Unit"), 4);
    // Goods leave the store, so the count stands in qout and qin stays zero.
    EXPECT_EQ(Money::fromVariant(lines[0].value("qout")), Money::whole(5));
    EXPECT_EQ(Money::fromVariant(lines[0].value("qin")), Money());
    EXPECT_EQ(Money::fromVariant(lines[0].value("Fi")), Money::whole(1251));
    EXPECT_EQ(lines[0].integer("kardex"), 1);
    EXPECT_EQ(lines[0].integer("code_sabt"), 111);
    EXPECT_EQ(lines[0].text("Sharh"), sharh);
    EXPECT_EQ(lines[1].integer("radif"), 2);
    EXPECT_EQ(lines[1].integer("Code_Kala"), 2);

    for (qint64 code : {10, 11, 12}) EXPECT_EQ(docOf(code).toLongLong(), r.document) << code;
    // Rows left out must carry no id: 13 for the shared bar code, 14 for the unknown one, 15 for
    // the count of 0, 16 for the empty bar code, 17 for its other code_daro and 20 for its date.
    for (qint64 code : {13, 14, 15, 16, 17, 20}) EXPECT_TRUE(docOf(code).isNull()) << code;
    EXPECT_EQ(docOf(18).toLongLong(), 99);
    EXPECT_EQ(state.warehouse.Code_Noa_Anbar_Jari, 2);

    // The day stays listed for its unknown and duplicated bar codes; issuing it again
    // writes nothing and names them again.
    EXPECT_EQ(ai::pendingDates(db), (QStringList{Day, "1403/05/02"}));
    const ai::DayIssue again = ai::issueDay(db, state, Day);
    EXPECT_FALSE(again.written());
    EXPECT_EQ(again.message(), ai::texts::nothingToIssue(Day) + "\n" + ai::texts::GoodsTableError + "\n" +
                                   ai::texts::unknownBarcode("444") + "\n" + ai::texts::duplicateBarcode("333"));
    // The second run must not leave a header without lines behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Anbar_Hdr"), 1);
}

// The price is rounded to a whole amount before it is multiplied: 1250.7 becomes 1251, and 1251 ×
// 7 = 8757. Rounding the product instead would give 8755. The last case, 987654321 × 1000, no
// longer fits in 32 bits.
TEST_P(ConsumptionIssueTest, AmountIsThePriceTimesTheCountExactly) {
    struct Case { const char* fiForosh; int a, b; const char* fi; const char* jam; };
    const Case cases[] = {
        {"1500", 2, 1, "1500", "4500"},
        {"1250.7", 4, 3, "1251", "8757"},
        {"0", 5, 1, "0", "0"},
        {"987654321", 700, 300, "987654321", "987654321000"},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        // The day is padded to two digits, as issueDay throws on a date such as "1403/5/1". Each
        // case has its own day, goods and bar code, so each document holds just one line.
        const QString day = QString("1403/06/%1").arg(n, 2, 10, QChar('0'));
        goods(n, "b" + QString::number(n), c.fiForosh);
        // Codes 100 + 2n and 101 + 2n never meet between cases: 102 and 103 for the first, 104 and
        // 105 for the second.
        visit(100 + 2 * n, day, "b" + QString::number(n), c.a);
        visit(101 + 2 * n, day, "b" + QString::number(n), c.b);
        const ai::DayIssue r = ai::issueDay(db, state, day);
        ASSERT_TRUE(r.written()) << n;
        const Row l = db.first("SELECT Fi, Jam, qout FROM anbar_itm WHERE ID_Anbar_Hdr = ?", {r.document});
        EXPECT_EQ(Money::fromVariant(l.value("qout")), Money::whole(c.a + c.b)) << n;
        EXPECT_EQ(Money::fromVariant(l.value("Fi")), Money::parse(c.fi)) << n;
        EXPECT_EQ(Money::fromVariant(l.value("Jam")), Money::parse(c.jam)) << n;
        EXPECT_EQ(r.jam, Money::parse(c.jam)) << n;
        EXPECT_EQ(r.number, n) << "numbers of the issue kind follow each other";
    }
}

TEST_P(ConsumptionIssueTest, RefusesWithoutTheRightOrAValidDateAndWritesNothingForAnEmptyDay) {
    goods(1, "111", "100");
    visit(10, Day, "111", 1);
    // A date without its leading zeros is refused, not completed.
    EXPECT_THROW(ai::issueDay(db, state, "1403/5/1"), InputError);
    // A day without consumption is no error: nothing is written and the message says so.
    EXPECT_FALSE(ai::issueDay(db, state, "1403/05/09").written());
    EXPECT_EQ(ai::issueDay(db, state, "1403/05/09").message(), ai::texts::nothingToIssue("1403/05/09"));
    // No store in the settings: refused naming the setting, not issued from store 0.
    setSetting(db, "setting", "Code_Anbar_Masraf_Daro", 0);
    try {
        ai::issueDay(db, state, Day);
        // ADD_FAILURE records the failure and goes on, so the setting is still put back below.
        ADD_FAILURE() << "issued without a store";
    } catch (const InputError& e) {
        EXPECT_TRUE(e.message().contains("Code_Anbar_Masraf_Daro")) << e.message().toStdString();
    }
    // The store is valid again, so the next refusal can come only from the missing right.
    setSetting(db, "setting", "Code_Anbar_Masraf_Daro", 3);
    state.rights.insert("ab_auto_sabte_masraf_daro_dar_anbar", 0);
    EXPECT_THROW(ai::issueDay(db, state, Day), InputError);
    // After every refusal above there must be neither a header nor a stamped visit row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Anbar_Hdr"), 0);
    EXPECT_TRUE(docOf(10).isNull());
}

TEST_P(ConsumptionIssueTest, DeletingTheDocumentMakesItsRowsPendingAgain) {
    goods(1, "111", "100");
    visit(10, Day, "111", 1);
    visit(11, Day, "111", 2);
    visit(12, "1403/05/02", "111", 1);
    const ai::DayIssue first = ai::issueDay(db, state, Day);
    const ai::DayIssue other = ai::issueDay(db, state, "1403/05/02");
    EXPECT_EQ(ai::pendingDates(db), QStringList());
    warehouse::DocumentStore(db, state).deleteDocument(first.document);
    EXPECT_EQ(count("SELECT COUNT(*) FROM anbar_itm WHERE ID_Anbar_Hdr = ?", {first.document}), 0);
    // Only the day of the deleted document comes back; 1403/05/02 keeps its own document and stays
    // off the list.
    EXPECT_EQ(ai::pendingDates(db), QStringList{Day});
    EXPECT_EQ(docOf(12).toLongLong(), other.document) << "another document's rows stay issued";
    const ai::DayIssue again = ai::issueDay(db, state, Day);
    ASSERT_TRUE(again.written());
    // The second issue writes a new header with an id of its own, and both rows, 10 and 11, move
    // to it.
    EXPECT_NE(again.document, first.document);
    EXPECT_EQ(again.rows, 2);
    EXPECT_EQ(docOf(10).toLongLong(), again.document);
}

// The same day is issued over two connections, the second starting while the first is still
// uncommitted. The second must end up finding nothing pending, so that no visit row is issued
// twice.
TEST_P(ConsumptionIssueTest, TwoWorkstationsIssuingOneDayWriteOneDocument) {
    goods(1, "111", "100");
    goods(2, "222", "50");
    // Forty rows, codes 10 to 49, alternate between two goods, so one correct document has exactly
    // two lines.
    for (int i = 0; i < 40; ++i) visit(10 + i, Day, i % 2 ? "111" : "222", 1 + i % 3);
    ai::DayIssue mine, theirs;
    {
        // This workstation's issue stays uncommitted while the other one starts the same day.
        Transaction held(db);
        // issueDay runs here inside the outer transaction, so its writes become visible to the
        // other connection only with held.commit().
        mine = ai::issueDay(db, state, Day);
        std::thread other([&] {
            // The thread opens its own connection, and the copied state must be pointed at it,
            // since the copy still holds the first connection's pointer.
            Database second;
            second.open(params);
            AppState st = state;
            st.db = &second;
            theirs = ai::issueDay(second, st, Day);
        });
        // Gives the other thread time to start its issue while this one is open. If it starts
        // later, it meets committed rows and the expected result is the same.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The commit has to come before the join: the other issue may be waiting for this
        // transaction, and joining first would then never return.
        held.commit();
        other.join();
    }
    ASSERT_TRUE(mine.written());
    EXPECT_FALSE(theirs.written());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Anbar_Hdr WHERE code_sabt = 111"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE ID_Anbar_Hdr = ?", {mine.document}), 40);
    EXPECT_EQ(count("SELECT COUNT(*) FROM anbar_itm"), 2);
}

TEST_P(ConsumptionIssueTest, OfferedOnlyWithTheRightTheSettingAndConsumptionUpToTheWorkingDate) {
    goods(1, "111", "100");
    visit(10, "1403/05/11", "111", 1);   // after the working date
    EXPECT_FALSE(ai::shouldOfferIssue(db, state));
    EXPECT_EQ(ai::pendingDates(db), QStringList{"1403/05/11"}) << "the list has no date bound";
    // Consumption on the working date itself already counts, so the bound is inclusive.
    visit(11, "1403/05/10", "111", 1);
    EXPECT_TRUE(ai::shouldOfferIssue(db, state));
    setSetting(db, "setting", "Auto_Sabte_Masraf_Daro_Dar_Anbar", 0);
    EXPECT_FALSE(ai::shouldOfferIssue(db, state));
    // The setting is switched on again so that the last check depends on the right alone.
    setSetting(db, "setting", "Auto_Sabte_Masraf_Daro_Dar_Anbar", 1);
    state.rights.insert("ab_auto_sabte_masraf_daro_dar_anbar", 0);
    EXPECT_FALSE(ai::shouldOfferIssue(db, state));
}

CLINIC_ON_ENGINES(ConsumptionIssueTest);

}  // namespace clinic::test
