/*
 * Checks the refund of a saved admission line: who may do it, what it leaves in the line, the
 * patient's balance and the audit table, and what happens when the row has changed since it was
 * read. The tests start from a line that was saved and then loaded again, and hand that copy to
 * the refund code. The copy matters: refundLine compares it with the stored row, so a stale one is
 * refused with an error.
 */
#include "AdmissionFixture.h"
#include "reception/admission/Refund.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/visit/VisitStore.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;
using clinic::reception::visit::VisitLine;

namespace {

class RefundTest : public test::AdmissionTest {
protected:
    VisitLine saved() {
        DeskContext ctx = desk();
        VisitLine l = line(ctx);
        l.setMoney("r_bes", Money::parse("5000"));   // part paid: the patient owes the rest
        EXPECT_TRUE(saveLine(ctx, l, true).saved());
        // Read back from the database, so the tests hold the line as stored and not as it was
        // typed. The dereference relies on the save having succeeded.
        return *reception::visit::load(db, l.code());
    }
    // Both refund rights are removed first, so a right given for one case cannot leak into the
    // next.
    void only(std::initializer_list<const char*> rights) {
        for (const char* r : {"ab_esterdad_ghabz_paziresh", "ab_esterdad_paziresh_all"}) state.rights.remove(r);
        for (const char* r : rights) state.rights.insert(r, 1);
    }
};
CLINIC_ON_ENGINES(RefundTest);

TEST_P(RefundTest, OwnLinesNeedTheReceiptRightOthersTheAllRight) {
    const VisitLine mine = saved();
    // Differs from the first line only in the user who entered it, which is what decides between
    // the two rights.
    VisitLine others = mine;
    others.set("code_user_insert", 99);
    // One context serves all the cases while the rights change in state, so the check must see the
    // rights as they are at each call.
    DeskContext ctx = desk();
    struct Case { std::initializer_list<const char*> rights; const VisitLine* line; bool allowed; };
    const Case cases[] = {
        {{}, &mine, false},
        {{"ab_esterdad_ghabz_paziresh"}, &mine, true},
        {{"ab_esterdad_ghabz_paziresh"}, &others, false},
        {{"ab_esterdad_paziresh_all"}, &others, true},
    };
    for (const Case& c : cases) {
        only(c.rights);
        // An empty refusal text means the refund is allowed.
        EXPECT_EQ(refundRefusal(ctx, *c.line).isEmpty(), c.allowed) << c.rights.size();
    }
}

// The line stays with every amount 0, refunded and frozen; the patient's balance no longer
// counts it; what was received is in the audit row; a second refund changes nothing.
TEST_P(RefundTest, ZeroesAndFreezesTheLineKeepingItsAmountsInTheAudit) {
    const VisitLine l = saved();
    DeskContext ctx = desk();
    const Money before = reception::balance::Bedehi_Bimar(db, 100);
    // The balance must start above or below zero, or finding it at zero after the refund would
    // prove nothing.
    ASSERT_NE(before, Money());
    ASSERT_TRUE(refundLine(ctx, l));
    const VisitLine after = *reception::visit::load(db, l.code());
    for (const char* c : {"r_azad", "r_bimar", "r_bimeh", "r_bed", "r_bes", "r_takhfif"})
        EXPECT_EQ(after.money(c), Money()) << c;
    EXPECT_EQ(after.integer("esterdad"), 1);
    EXPECT_EQ(after.integer("code_sabt_daem_darman"), 1);
    EXPECT_EQ(after.integer("tedad_darman"), 0);
    EXPECT_TRUE(after.text("sharh_darman").contains(QStringLiteral("استرداد قبض")));
    EXPECT_TRUE(refundedOrPermanent(after));
    EXPECT_EQ(reception::balance::Bedehi_Bimar(db, 100), Money());
    const Row audit = db.first("SELECT * FROM List_Del_Edit");
    // The 5000 is the r_bes set in saved(); the line itself now shows 0, so the audit row is where
    // the amount can still be read.
    EXPECT_TRUE(audit.text("tozihat").contains("Pardakhti=[5000]")) << audit.text("tozihat").toStdString();

    // Refunded already (here, or elsewhere since it was read): nothing changes.
    EXPECT_FALSE(refundLine(ctx, l));
    // Still the one row written by the first refund.
    EXPECT_EQ(count("SELECT COUNT(*) FROM List_Del_Edit"), 1);
}

TEST_P(RefundTest, ALineChangedElsewhereIsNotRefunded) {
    const VisitLine l = saved();
    // A second connection plays another workstation that saves the same line between our read and
    // our refund.
    auto other = openSecond();
    VisitLine theirs = *reception::visit::load(*other, l.code());
    theirs.set("sharh_darman", "theirs");
    reception::visit::update(*other, theirs);
    DeskContext ctx = desk();
    EXPECT_THROW(refundLine(ctx, l), StaleRowError);
    const VisitLine now = *reception::visit::load(db, l.code());
    EXPECT_EQ(now.integer("esterdad"), 0);
    EXPECT_EQ(now.money("r_bes"), Money::parse("5000"));
    // The failed refund leaves no audit row either, so the table does not report a refund that
    // never happened.
    EXPECT_EQ(count("SELECT COUNT(*) FROM List_Del_Edit"), 0);
}

}  // namespace
