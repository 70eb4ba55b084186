/*
 * Checks that posting a warehouse document writes a single ledger row, that refusals write none,
 * and that a posted document is locked. Documents are built through DocumentStore, posted, and
 * then looked up in hesab, where code_fac holds the document id. Lines have to be added before
 * posting, because the store refuses them afterwards. One case posts from two threads on separate
 * connections, and another compares the day's work summary before and after posting.
 */
#include "warehouse/tests/DocumentFixture.h"
#include "core/errors/InputError.h"
#include "warehouse/posting/DocumentPosting.h"
#include "accounts/ledger/Ledger.h"
#include "accounts/ledger/LedgerTables.h"
#include "accounts/summaries/WorkSummary.h"

#include <atomic>
#include <thread>

namespace clinic::test {
namespace {

using namespace warehouse;

class PostingTest : public DocumentFixture {
protected:
    // The posting command after the question: the message shown, or "" when posted.
    QString post(qint64 id) {
        // Checks run in two stages, and a refusal here means postDocument is not called at all.
        // Either stage's text is returned the same way, so a test need not know which one refused.
        if (QString r = posting::refusalBeforeQuestion(db, state, id); !r.isEmpty()) return r;
        try {
            posting::postDocument(db, state, id);
            return {};
        } catch (const InputError& e) {
            // Only InputError becomes a message; another exception, such as a database error,
            // fails the test.
            return e.message();
        }
    }
};

TEST_P(PostingTest, APurchaseCreditsAndASaleDebitsOneLedgerRow) {
    DocumentStore s(db, state);
    const qint64 buy = purchase5050(s);
    EXPECT_EQ(post(buy), "");
    Row r = db.first("SELECT * FROM hesab WHERE code_fac = ?", {buy});
    // A purchase fills bes and leaves bed at zero; the sale further down does the reverse.
    EXPECT_EQ(Money::fromVariant(r.value("bed")), Money());
    EXPECT_EQ(Money::fromVariant(r.value("bes")), Money::whole(5050));
    EXPECT_EQ(r.text("code_tafzil"), "0012");
    EXPECT_EQ(r.text("tarikh"), "1405/02/10");
    EXPECT_EQ(r.integer("code_user_insert"), 7);
    // The whole text is compared, so a change in its spacing fails the test too.
    EXPECT_EQ(r.text("sharh"), "ورود - خرید شماره :1  Daroo Pakhsh 1405/02/10  x");
    EXPECT_TRUE(s.isPosted(buy));

    const qint64 sale = s.addHeader(2, "0013", 1).id;
    // 2 × 2000 gives the 4000 expected in bed.
    s.appendLine(sale, line(101, 0, 2, 2000));
    EXPECT_EQ(post(sale), "");
    r = db.first("SELECT * FROM hesab WHERE code_fac = ?", {sale});
    EXPECT_EQ(Money::fromVariant(r.value("bed")), Money::whole(4000));
    EXPECT_EQ(Money::fromVariant(r.value("bes")), Money());
}

TEST_P(PostingTest, RefusalsWriteNothing) {
    DocumentStore s(db, state);
    const qint64 posted = purchase5050(s);
    // The last case in the table needs this document already posted, and its row is the one
    // counted at the end.
    ASSERT_EQ(post(posted), "");
    // This header gets no lines, so its total stays 0.
    const qint64 zeroBuy = s.addHeader(1, "0012", 1).id;
    const qint64 negativeSale = s.addHeader(2, "0013", 1).id;
    s.appendLine(negativeSale, line(101, 0, 1, 100));
    // The deduction is written straight to the header, so the totals have to be recomputed before
    // posting sees them: 100 - 500 = -400.
    db.exec("UPDATE Anbar_Hdr SET Kasr = 500 WHERE ID_Anbar_Hdr = ?", {negativeSale});
    s.recomputeTotals(negativeSale);
    const qint64 proForma = s.addHeader(8, "0013", 1).id;
    s.appendLine(proForma, line(101, 0, 1, 100));
    db.exec("UPDATE noa_anbar SET Sabt_Sanad = 1 WHERE Code_Noa_Anbar = 8");   // never posted all the same
    const qint64 note = s.addHeader(5, "0013", 1).id;
    s.appendLine(note, line(101, 0, 1, 100));

    struct Case { const char* what; qint64 id; bool right; QString told; };
    const Case cases[] = {
        {"no right", posted, false, posting::noRightText()},
        {"kind not marked", note, true, posting::kindNotPostedText()},
        {"pro-forma", proForma, true, posting::kindNotPostedText()},
        {"purchase of 0", zeroBuy, true, posting::totalNotPositiveText()},
        {"sale below 0", negativeSale, true, posting::totalNotPositiveText()},
        {"not saved", 9999, true, posting::notSavedText()},
        {"posted already", posted, true, posting::alreadyPostedText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The state carries over from one pass to the next, so the right is set every time, not
        // only when it is missing.
        state.rights.insert("ab_sabate_sanad_anbar", c.right ? 1 : 0);
        EXPECT_EQ(post(c.id), c.told);
    }
    // The one row belongs to the document posted at the start; none of the seven attempts added
    // another.
    EXPECT_EQ(count("SELECT COUNT(*) FROM hesab"), 1);
    EXPECT_EQ(posting::alreadyPostedText(), "  اين فاكتور قبلا\" ثبت سند شده است ");
}

TEST_P(PostingTest, APostedDocumentIsLocked) {
    DocumentStore s(db, state);
    const qint64 id = purchase5050(s);
    // Fetched before posting, so that the update and delete below aim at a line that really
    // exists.
    const qint64 item = count("SELECT MIN(ID_Anbar_Itm) FROM anbar_itm WHERE ID_Anbar_Hdr = ?", {id});
    ASSERT_EQ(post(id), "");
    // Gives back the refusal text, or an empty string when the call went through, so a change that
    // is wrongly allowed fails the comparison.
    auto refusal = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const InputError& e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(refusal([&] { s.beginEdit(id); }), postedNoEditText());
    EXPECT_EQ(refusal([&] { s.appendLine(id, line(101, 1, 0, 1)); }), postedNoEditText());
    EXPECT_EQ(refusal([&] { s.updateLine(item, line(101, 1, 0, 1)); }), postedNoEditText());
    EXPECT_EQ(refusal([&] { s.deleteLine(item); }), postedNoEditText());
    EXPECT_EQ(refusal([&] { s.saveHeader(id, HeaderValues{}); }), postedNoEditText());
    EXPECT_EQ(refusal([&] { s.deleteDocument(id); }), postedNoDeleteText());
    // Unlike the calls above, this one answers false instead of throwing.
    EXPECT_FALSE(s.removeIfEmpty(id));
    // Neither the two lines nor the total of 5050 may have moved after all the refused calls.
    EXPECT_EQ(count("SELECT COUNT(*) FROM anbar_itm WHERE ID_Anbar_Hdr = ?", {id}), 2);
    EXPECT_EQ(amount("SELECT Kol FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {id}), Money::whole(5050));
    // Removing the ledger row unlocks it.
    db.exec("DELETE FROM hesab WHERE code_fac = ?", {id});
    // The lock follows from the ledger row itself: deleting that row is enough, with no change to
    // the document.
    EXPECT_NO_THROW(s.beginEdit(id));
}

TEST_P(PostingTest, TwoWorkstationsPostingAtOnceWriteOneRow) {
    DocumentStore s(db, state);
    const qint64 id = purchase5050(s);
    // Both threads write these counters, hence the atomics.
    std::atomic<int> posted{0}, refused{0}, errors{0};
    auto workstation = [&] {
        // Each thread opens its own connection and points its own copy of the state at it, as two
        // separate desks would.
        Database w;
        AppState st = state;
        try {
            w.open(params);
            st.db = &w;
            // Called without refusalBeforeQuestion, so the second posting has to be stopped inside
            // postDocument itself.
            posting::postDocument(w, st, id);
            ++posted;
        } catch (const InputError& e) {
            // Losing the race must give exactly this text; any other refusal counts as an error.
            if (e.message() == posting::alreadyPostedText()) ++refused;
            else ++errors;
        } catch (const std::exception& e) {
            // An exception that left the thread function would terminate the whole test program.
            ADD_FAILURE() << e.what();
            ++errors;
        }
    };
    std::thread a(workstation), b(workstation);
    // The counters and the ledger are read only after both threads have ended.
    a.join();
    b.join();
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM hesab WHERE code_fac = ?", {id}), 1);
}

TEST_P(PostingTest, TheLedgerRefusesASecondRowForOneDocument) {
    db.exec("INSERT INTO hesab (tarikh, code_tafzil, bed, bes, code_fac) VALUES ('1405/01/01', '1', 0, 5, 77)");
    // Two rows with code_fac 0 are both accepted, while a second row for 77 is refused: uniqueness
    // holds for document ids, and 0 stands outside it.
    db.exec("INSERT INTO hesab (tarikh, code_tafzil, bed, bes, code_fac) VALUES ('1405/01/01', '1', 0, 5, 0)");
    db.exec("INSERT INTO hesab (tarikh, code_tafzil, bed, bes, code_fac) VALUES ('1405/01/01', '1', 0, 5, 0)");
    EXPECT_THROW(db.exec("INSERT INTO hesab (tarikh, code_tafzil, bed, bes, code_fac) VALUES ('1405/01/01', '1', 0, 5, 77)"),
                 DbError);
}

// A sale on account or a purchase moves no money through the cash box: the rows the
// warehouse posts are automatic, so the cash desk's "paid out" and what it leaves to deposit
// stay as the hand entries made them. Rows posted before are marked the same way.
TEST_P(PostingTest, PostedDocumentsStayOutOfTheCashPaidOut) {
    const auto day = accounts::summaries::Scope::dateRange("1405/02/10", "1405/02/10");
    clinic::accounts::LedgerRow paidByHand;
    paidByHand.tarikh = "1405/02/10";
    paidByHand.codeTafzil = "0013";
    paidByHand.codePay = 1;
    paidByHand.bed = Money::whole(1000);
    appendLedgerRow(db, state, paidByHand);
    // Taken after the hand entry and before any document, so a later difference can only come from
    // posting.
    const auto before = accounts::summaries::buildWorkSummary(db, state, day);

    DocumentStore s(db, state);
    const qint64 buy = purchase5050(s);
    const qint64 sale = s.addHeader(2, "0013", 1).id;
    // 2 × 2525 = 5050, the same amount as the purchase.
    s.appendLine(sale, line(101, 0, 2, 2525));
    ASSERT_EQ(post(buy), "");
    ASSERT_EQ(post(sale), "");
    const auto after = accounts::summaries::buildWorkSummary(db, state, day);
    EXPECT_EQ(after.financePaid, before.financePaid);
    EXPECT_EQ(after.balance(), before.balance());
    EXPECT_EQ(count("SELECT COUNT(*) FROM hesab WHERE code_fac > 0 AND sabte_auto = 1"), 2);

    // Puts the sale's row back to unmarked, like one posted earlier. The count drops to 1, and
    // warehouseRowsAutomatic has to bring it back to 2.
    db.exec("UPDATE hesab SET sabte_auto = 0 WHERE code_fac = ?", {sale});
    accounts::ledger::warehouseRowsAutomatic(db);
    EXPECT_EQ(count("SELECT COUNT(*) FROM hesab WHERE code_fac > 0 AND sabte_auto = 1"), 2);
    // The marking must not spread to rows with no document, or hand entries would be treated as
    // automatic.
    EXPECT_EQ(count("SELECT COUNT(*) FROM hesab WHERE code_fac = 0 AND sabte_auto = 1"), 0);
}

CLINIC_ON_ENGINES(PostingTest);

}  // namespace
}  // namespace clinic::test
