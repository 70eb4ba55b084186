#include "AdmissionFixture.h"
#include "accounts/terminal/TerminalReply.h"
#include "reception/admission/VisitSave.h"
#include "core/module/NamedHooks.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;

namespace {

class TerminalPaymentLinkTest : public test::AdmissionTest {};
CLINIC_ON_ENGINES(TerminalPaymentLinkTest);

// A card payment the terminal reported before the cashier saved the line.
TEST_P(TerminalPaymentLinkTest, ANewPaidLineTakesTheTerminalReplyOfItsAmount) {
    const qint64 reply = accounts::terminal::storeReply(db, state, {true, "6037", Money::whole(2345), "d"});
    auto linked = [&] { return db.scalar("SELECT code_morajeh FROM pos_tarakonesh WHERE id=?", {reply}).toLongLong(); };
    DeskContext ctx = desk();
    reception::visit::VisitLine other = line(ctx);
    other.setMoney("r_bes", Money::whole(2000));   // another amount: not this reply's line
    ASSERT_TRUE(saveLine(ctx, other, true).saved());
    EXPECT_EQ(linked(), 0);
    other.setMoney("r_bes", Money::whole(2345));   // an edit of an older line takes no reply
    ASSERT_TRUE(saveLine(ctx, other, false).saved());
    EXPECT_EQ(linked(), 0);
    reception::visit::VisitLine paid = line(ctx);
    paid.setMoney("r_bes", Money::whole(2345));
    ASSERT_TRUE(saveLine(ctx, paid, true).saved());
    EXPECT_EQ(linked(), paid.code());
}

// A paid line tells the manager through the messaging desk's payment message, on the
// connection and inside the transaction of the save; an unpaid line or the switch off does not.
TEST_P(TerminalPaymentLinkTest, APaidLineQueuesTheManagersPaymentMessageInsideTheSave) {
    QList<QVariantList> calls;
    modules::setHook("Add_List_Auto_SMS_Payment", [&](AppState& s, const QVariantList& a) -> QVariant {
        EXPECT_EQ(s.db, &db);
        EXPECT_GT(s.db->transactionDepth(), 0);
        calls << a;
        return 1;
    });
    struct Unset {
        ~Unset() { modules::setHook("Add_List_Auto_SMS_Payment", {}); }
    } unset;
    DeskContext off = desk();
    reception::visit::VisitLine quiet = line(off);
    quiet.setMoney("r_bes", Money::whole(5000));
    ASSERT_TRUE(saveLine(off, quiet, true).saved());
    EXPECT_TRUE(calls.isEmpty());

    set("setting", "SMS_Auto_Send_Payment", 1);
    DeskContext ctx = desk();
    reception::visit::VisitLine unpaid = line(ctx);
    unpaid.setMoney("r_bes", Money());
    ASSERT_TRUE(saveLine(ctx, unpaid, true).saved());
    EXPECT_TRUE(calls.isEmpty());
    reception::visit::VisitLine paid = line(ctx);
    paid.setMoney("r_bes", Money::parse("12500.5"));
    ASSERT_TRUE(saveLine(ctx, paid, true).saved());
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], (QVariantList{"12500.5", QString::number(paid.code()), "100", "5"}));
}

}  // namespace
