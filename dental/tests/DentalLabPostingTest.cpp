// The register's filter and the posting of a laboratory's finished, invoiced orders to its
// ledger account: preconditions, exactly the listed orders, one transaction.
#include "DentalLabFixture.h"
#include "dental/lab/LabPosting.h"
#include "dental/lab/LabRegister.h"
#include "dental/lab/LabTexts.h"

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::dental::lab;

namespace {

// Six orders stand ready for each test. Two of them, a and b, meet every condition of month(), and
// each of the other four misses exactly one, so a condition that is dropped shows up as an extra
// order or a wrong sum.
class DentalLabPostingTest : public test::DentalLabTest {
protected:
    void SetUp() override {
        // The base set-up comes first: the orders need its visit line, tariffs and insert right.
        DentalLabTest::SetUp();
        a = order(7, true, 11, "1405/02/01", 2);        // 300,000
        b = order(7, true, 12, "1405/02/20", 1);        // 150,000
        order(7, false, 13, "1405/02/05");               // not finished
        order(7, true, 0, "1405/02/05");                 // no invoice
        order(7, true, 14, "1405/03/01");                // outside the month
        order(8, true, 15, "1405/02/05", 1, 5);          // another laboratory
    }
    // The complete filter that posting accepts. Tests change one box of it at a time, so the
    // outcome can be put down to that box.
    static LabFilter month() {
        LabFilter f;
        f.alarmFrom = "1405/02/01";
        // The second month of the Persian calendar has 31 days, so this is its last day.
        f.alarmTo = "1405/02/31";
        f.finished = f.notPosted = f.hasInvoice = true;
        f.laboratory = "7";
        return f;
    }
    // The codes of posted orders, sorted so that the comparison with a and b doesn't depend on the
    // order the engine returns rows in.
    QList<qint64> marked() {
        QList<qint64> out;
        for (const Row& r : db.rows("SELECT code_labratvar FROM labratvar WHERE code_sabt_daem_Labratvar > 0 "
                                    "ORDER BY code_labratvar"))
            out << r.integer("code_labratvar");
        return out;
    }
    int ledgerRows() { return db.scalar("SELECT COUNT(*) FROM hesab").toInt(); }
    qint64 a = 0, b = 0;
};
CLINIC_ON_ENGINES(DentalLabPostingTest);

TEST_P(DentalLabPostingTest, FilterBindsEveryBox) {
    // Conditions are joined with AND, so finished together with not finished gives 0 rows. The day
    // 1405/02/05 has 3 orders: the unfinished one, the one without invoice and the one of
    // laboratory 8. Spaces around 12 are ignored, and SQL typed in the patient box finds no order
    // instead of widening the list.
    const struct { const char* name; LabFilter filter; int rows; } cases[] = {
        {"all", {}, 6},
        {"month", month(), 2},
        {"finished and not finished", [] { LabFilter f; f.finished = f.notFinished = true; return f; }(), 0},
        {"alarm from alone is that day", [] { LabFilter f; f.alarmFrom = "1405/02/05"; return f; }(), 3},
        {"alarm to alone is that day", [] { LabFilter f; f.alarmTo = "1405/03/01"; return f; }(), 1},
        {"invoice number", [] { LabFilter f; f.invoice = " 12 "; return f; }(), 1},
        {"text in a code box matches nothing", [] { LabFilter f; f.patient = "100' OR 1=1 --"; return f; }(), 0},
        {"patient and laboratory", [] { LabFilter f; f.patient = "100"; f.laboratory = "8"; return f; }(), 1},
        {"no invoice", [] { LabFilter f; f.noInvoice = true; return f; }(), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(int(listOrders(db, c.filter).size()), c.rows) << c.name;
    // 300,000 for a and 150,000 for b.
    EXPECT_EQ(totalOf(db, month()), Money::whole(450000));
    const Rows list = listOrders(db, month());
    // The names come along with the listed row, though the order itself stores codes.
    EXPECT_EQ(list.front().text("name_moshtari"), "Lab A");
    EXPECT_EQ(list.front().text("name_tarefeh"), "crown");
}

TEST_P(DentalLabPostingTest, PostingNeedsTheWholeFilterTheRightAndAnAmount) {
    // A filter with a required box missing gives two messages. One that is complete but leads to
    // no order or no party gives just the second: posted with notPosted contradict each other, 70
    // is no party, and patient 999 has no orders.
    const struct { const char* name; std::function<void(LabFilter&)> change; QStringList messages; } cases[] = {
        {"alarm from missing", [](LabFilter& f) { f.alarmFrom.clear(); }, {texts::postingFilterRequired(), texts::noRightOrFilter()}},
        {"short alarm to", [](LabFilter& f) { f.alarmTo = "1405/2"; }, {texts::postingFilterRequired(), texts::noRightOrFilter()}},
        {"not finished only", [](LabFilter& f) { f.finished = false; }, {texts::postingFilterRequired(), texts::noRightOrFilter()}},
        {"no laboratory", [](LabFilter& f) { f.laboratory.clear(); }, {texts::postingFilterRequired(), texts::noRightOrFilter()}},
        {"posted ones too", [](LabFilter& f) { f.notPosted = false; }, {texts::postingFilterRequired(), texts::noRightOrFilter()}},
        {"without invoice", [](LabFilter& f) { f.hasInvoice = false; }, {texts::postingFilterRequired(), texts::noRightOrFilter()}},
        {"contradiction finds nothing", [](LabFilter& f) { f.posted = true; }, {texts::noRightOrFilter()}},
        {"laboratory not a party", [](LabFilter& f) { f.laboratory = "70"; }, {texts::noRightOrFilter()}},
        {"nothing to credit", [](LabFilter& f) { f.patient = "999"; }, {texts::noRightOrFilter()}},
    };
    for (const auto& c : cases) {
        LabFilter f = month();
        c.change(f);
        const PostingPlan p = planPosting(db, state, f);
        EXPECT_FALSE(p.ready) << c.name;
        EXPECT_EQ(p.messages, c.messages) << c.name;
        // post() is called even though the plan was not ready, so it has to refuse by itself and
        // not rely on the caller having looked at the plan.
        EXPECT_FALSE(post(db, state, f).ok) << c.name;
    }
    // Taken away after the loop, so the refusals above come from the filter and this one from the
    // right alone.
    state.rights.remove("ab_insert_hesab");
    EXPECT_EQ(planPosting(db, state, month()).messages, QStringList{texts::noRightOrFilter()});
    EXPECT_FALSE(post(db, state, month()).ok);
    // Checked once for all ten refused attempts, the nine cases and the missing right.
    EXPECT_EQ(ledgerRows(), 0);
    EXPECT_TRUE(marked().isEmpty());
}

TEST_P(DentalLabPostingTest, PostingCreditsTheListedOrdersOfTheFilteredLaboratory) {
    const PostingPlan p = planPosting(db, state, month());
    ASSERT_TRUE(p.ready);
    // The spaces inside the expected question are part of the text and are compared exactly.
    EXPECT_EQ(p.question, QStringLiteral(" ثبت سند  به مبلغ   ") + Money::whole(450000).toDisplayText() +
                              QStringLiteral(" جهت  لابراتوار  Lab A  انجام شود ؟ "));
    const Outcome o = post(db, state, month());
    ASSERT_TRUE(o.ok) << o.message.toStdString();
    // A successful outcome carries the ID of the new ledger row as its code.
    const Row r = db.first("SELECT * FROM hesab WHERE ID = ?", {o.code});
    EXPECT_EQ(r.integer("code_hesab"), 7);
    // The account code is the one stored with party 7 in moshtari. The whole sum goes to bes and
    // bed stays zero.
    EXPECT_EQ(r.text("code_tafzil"), "3007");
    EXPECT_EQ(Money::fromVariant(r.value("bes")), Money::whole(450000));
    EXPECT_EQ(Money::fromVariant(r.value("bed")), Money());
    // The row is dated with the program's current day, not with a day of the filter.
    EXPECT_EQ(r.text("tarikh"), "1405/02/10");
    EXPECT_EQ(r.text("sharh"), QStringLiteral("سرجمع فاكتورهاي Lab A از تاريخ 1405/02/01 تا 1405/02/31"));
    EXPECT_EQ(marked(), (QList<qint64>{a, b}));
    // marked() shows which orders were posted; this shows that their mark is the ID of this very
    // ledger row, which the posting lock looks up later.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM labratvar WHERE code_sabt_daem_Labratvar = ?", {o.code}).toInt(), 2);
    // Posted orders leave the not-posted filter: a second posting finds nothing.
    EXPECT_FALSE(post(db, state, month()).ok);
    EXPECT_EQ(ledgerRows(), 1);
}

// A date typed as digits, as the order's own date boxes take it, is that day in the filter:
// otherwise the list came back empty and the posting said "no right or filter".
TEST_P(DentalLabPostingTest, DatesTypedAsDigitsFilterAndPostTheSameMonth) {
    LabFilter f = month();
    // Eight digits are read as year, month and day. The next value has spaces, dashes and a
    // one-digit month, and both must come out as the days used in month().
    f.alarmFrom = "14050201";
    f.alarmTo = " 1405-2-31 ";
    EXPECT_EQ(int(listOrders(db, f).size()), 2);
    EXPECT_EQ(totalOf(db, f), Money::whole(450000));
    const PostingPlan p = planPosting(db, state, f);
    ASSERT_TRUE(p.ready) << p.messages.join(" | ").toStdString();
    const Outcome o = post(db, state, f);
    ASSERT_TRUE(o.ok) << o.message.toStdString();
    EXPECT_EQ(marked(), (QList<qint64>{a, b}));
    // The description shows the dates in the calendar's form, not as they were typed.
    EXPECT_EQ(db.scalar("SELECT sharh FROM hesab WHERE ID = ?", {o.code}).toString(),
              QStringLiteral("سرجمع فاكتورهاي Lab A از تاريخ 1405/02/01 تا 1405/02/31"));
    LabFilter delivered;
    // A delivery date alone also means that single day. The fixture gives orders equal delivery
    // and alarm dates, so the same 3 orders of 1405/02/05 are found.
    delivered.tahvilFrom = "14050205";
    EXPECT_EQ(int(listOrders(db, delivered).size()), 3);
}

// The laboratory's code typed in Persian digits lists its orders and credits that laboratory,
// rather than listing them and then refusing for want of a laboratory.
TEST_P(DentalLabPostingTest, ALaboratoryTypedInPersianDigitsIsCredited) {
    LabFilter f = month();
    // A Persian 7, a different character from the Latin digit, so both the list and the choice of
    // the credited party must convert it.
    f.laboratory = QStringLiteral("۷");
    EXPECT_EQ(int(listOrders(db, f).size()), 2);
    const Outcome o = post(db, state, f);
    ASSERT_TRUE(o.ok) << o.message.toStdString();
    EXPECT_EQ(db.scalar("SELECT code_tafzil FROM hesab WHERE ID = ?", {o.code}).toString(), "3007");
    EXPECT_EQ(marked(), (QList<qint64>{a, b}));
}

TEST_P(DentalLabPostingTest, OptionalBoxesNarrowWhatIsCredited) {
    LabFilter f = month();
    f.invoice = "12";
    const Outcome o = post(db, state, f);
    ASSERT_TRUE(o.ok);
    // Invoice 12 is on b alone, so a stays unposted and the credit is 150,000 instead of the
    // month's 450,000.
    EXPECT_EQ(marked(), QList<qint64>{b});
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT bes FROM hesab WHERE ID = ?", {o.code})), Money::whole(150000));
}

TEST_P(DentalLabPostingTest, LedgerRowAndMarksAreOneTransaction) {
    // The ledger refuses the row: no order is marked, and the user is told.
    failOn("hesab", "INSERT");
    Outcome o = post(db, state, month());
    EXPECT_FALSE(o.ok);
    EXPECT_TRUE(o.message.startsWith(postingFailedText()));
    EXPECT_TRUE(marked().isEmpty());
    // The first trigger has to go, or the next posting would stop at the ledger row again and
    // never reach the marks.
    stopFailing("hesab", "INSERT");

    // The marks fail after the ledger row was written: the row goes too.
    failOn("labratvar", "UPDATE");
    o = post(db, state, month());
    EXPECT_FALSE(o.ok);
    EXPECT_TRUE(o.message.startsWith(postingFailedText()));
    // A ledger row left here would credit the laboratory for orders that still count as not posted
    // and could be credited again.
    EXPECT_EQ(ledgerRows(), 0);
    EXPECT_TRUE(marked().isEmpty());
}

}  // namespace
