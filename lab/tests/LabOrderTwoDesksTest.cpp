// Two laboratory desks holding one order: a header save or a deletion over what the other desk
// saved since it read the order is refused, nothing of the other desk's is lost, and each
// applied change has its audit row.
#include "lab/tests/LabOrderTest.h"
#include "core/audit/AuditLog.h"

#include <QThread>
#include <atomic>
#include <thread>

using namespace clinic;
using namespace clinic::lab;
using namespace clinic::lab::orders;

namespace {

class LabOrderTwoDesksTest : public test::LabOrderTest {
protected:
    void SetUp() override {
        LabOrderTest::SetUp();
        tariff({21, 2, 4, 100, "10000", 3000, 7000});
        tariff({22, 2, 4, 101, "8000", 2200, 5800});
        order = savedOrder().code_noskheh;
        addLine(order, 100);
        db.exec("DELETE FROM List_Del_Edit");
    }
    qint64 audits(int operation) {
        return db.scalar("SELECT COUNT(*) FROM List_Del_Edit WHERE code_system = ? AND code_amaliat = ?",
                         {audit::Laboratory, operation}).toLongLong();
    }
    qint64 order = 0;
};
CLINIC_ON_ENGINES(LabOrderTwoDesksTest);

TEST_P(LabOrderTwoDesksTest, HeaderSavedOverAnotherDesksSaveIsRefused) {
    auto other = openSecond();
    OrderHeader mine = header(order);
    OrderHeader theirs = *loadOrder(*other, order);
    theirs.sabegheh_bimari = "theirs";
    ASSERT_TRUE(saveHeader(*other, state, theirs).saved());
    mine.sabegheh_bimari = "mine";
    EXPECT_THROW(saveHeader(db, state, mine), StaleRowError);
    EXPECT_EQ(header(order).sabegheh_bimari, "theirs");
    EXPECT_EQ(audits(audit::Edit), 1);

    // Read again, the edit goes through, writing only what it changed.
    mine = header(order);
    mine.sh_parvandeh = "P-7";
    ASSERT_TRUE(saveHeader(db, state, mine).saved());
    EXPECT_EQ(header(order).sabegheh_bimari, "theirs");
    EXPECT_EQ(header(order).sh_parvandeh, "P-7");
    EXPECT_EQ(audits(audit::Edit), 2);
}

// A desk shows the order; meanwhile the other desk changes it. The delete is refused and the
// order keeps all it had.
TEST_P(LabOrderTwoDesksTest, DeleteOverAnotherDesksLaterChangeIsRefused) {
    struct Case {
        const char* change;
        std::function<void(Database&)> elsewhere;
    };
    const Case cases[] = {
        {"header saved", [this](Database& o) {
             OrderHeader h = *loadOrder(o, order);
             h.sabegheh_bimari = "elsewhere";
             ASSERT_TRUE(saveHeader(o, state, h).saved());
         }},
        {"line added", [this](Database& o) {
             OrderLine l;
             l.code_noskheh = order;
             ASSERT_TRUE(priceLine(o, *loadOrder(o, order), l, 101).priced());
             ASSERT_TRUE(saveLine(o, state, l).saved());
         }},
        {"line removed", [this](Database& o) {
             ASSERT_EQ(deleteLine(o, state, orderLines(o, order).back().code_morajeh), "");
         }},
    };
    auto other = openSecond();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const OrderHeader shown = header(order);
        const std::vector<OrderLine> lines = orderLines(db, order);
        c.elsewhere(*other);
        const std::vector<OrderLine> now = orderLines(db, order);
        EXPECT_THROW(deleteOrder(db, state, shown, lines), StaleRowError);
        ASSERT_TRUE(loadOrder(db, order).has_value());
        EXPECT_EQ(orderLines(db, order).size(), now.size());
        EXPECT_EQ(audits(audit::Delete), 0);
        if (now.empty()) addLine(order, 100);
    }
    EXPECT_EQ(deleteOrder(db, state, header(order), orderLines(db, order)), "");
    EXPECT_FALSE(loadOrder(db, order).has_value());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_noskheh = ?", {order}).toLongLong(), 0);
    EXPECT_EQ(audits(audit::Delete), 1);
}

// Two desks at once, each reading the header, counting its page number up and saving, again
// and again: every save reported done is in the stored count.
TEST_P(LabOrderTwoDesksTest, NoHeaderSaveIsLostWhenTwoDesksSaveAtOnce) {
    constexpr int rounds = 25;
    std::atomic<int> done = 0, refused = 0;
    auto desk = [&](Database& d) {
        for (int i = 0; i < rounds; ++i) {
            OrderHeader h = *loadOrder(d, order);
            h.shomare_safeh_noskheh += 1;
            try {
                if (saveHeader(d, state, h).saved()) ++done;
            } catch (const StaleRowError&) {
                ++refused;
            } catch (const BusyError&) {
                ++refused;
            }
        }
    };
    std::thread second([&] {
        auto other = openSecond();   // a connection belongs to the thread that opens it
        desk(*other);
    });
    desk(db);
    second.join();
    EXPECT_EQ(done + refused, 2 * rounds);
    EXPECT_EQ(header(order).shomare_safeh_noskheh, done.load());
    EXPECT_EQ(audits(audit::Edit), done.load());
}

}  // namespace
