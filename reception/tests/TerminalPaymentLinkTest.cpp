#include "AdmissionFixture.h"
#include "accounts/terminal/TerminalReply.h"
#include "reception/admission/VisitSave.h"

using namespace clinic;
using namespace clinic::admission;

namespace {

class TerminalPaymentLinkTest : public test::AdmissionTest {};
CLINIC_ON_ENGINES(TerminalPaymentLinkTest);

// A card payment the terminal reported before the cashier saved the line.
TEST_P(TerminalPaymentLinkTest, ANewPaidLineTakesTheTerminalReplyOfItsAmount) {
    const qint64 reply = accounts::terminal::storeReply(db, state, {true, "6037", Money::whole(2345), "d"});
    auto linked = [&] { return db.scalar("SELECT code_morajeh FROM pos_tarakonesh WHERE id=?", {reply}).toLongLong(); };
    DeskContext ctx = desk();
    visit::VisitLine other = line(ctx);
    other.setMoney("r_bes", Money::whole(2000));   // another amount: not this reply's line
    ASSERT_TRUE(saveLine(ctx, other, true).saved());
    EXPECT_EQ(linked(), 0);
    other.setMoney("r_bes", Money::whole(2345));   // an edit of an older line takes no reply
    ASSERT_TRUE(saveLine(ctx, other, false).saved());
    EXPECT_EQ(linked(), 0);
    visit::VisitLine paid = line(ctx);
    paid.setMoney("r_bes", Money::whole(2345));
    ASSERT_TRUE(saveLine(ctx, paid, true).saved());
    EXPECT_EQ(linked(), paid.code());
}

}  // namespace
