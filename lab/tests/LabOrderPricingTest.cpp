/*
 * Checks how an order line gets its prices and when it may be stored. priceLine looks up the test
 * for the order's insurer and department and fills the line in memory; saveLine then checks rights
 * and duplicates and writes it with values from the header. The two steps are separate, so a line
 * can be priced and still be refused on saving.
 */
#include "lab/tests/LabOrderTest.h"

using namespace clinic;
using namespace clinic::lab;
using namespace clinic::lab::orders;
using test::M;

namespace {

class LabOrderPricingTest : public test::LabOrderTest {
protected:
    void SetUp() override {
        LabOrderTest::SetUp();
        // Insurer 2 in the laboratory (4) and another department (5); insurer 1 is the free tariff.
        tariff({11, 2, 4, 100, "100000.75", 30000, 70000, 5000, 2000, 1000, 500});
        tariff({12, 2, 4, 101, "40000", 12000, 28000});
        tariff({13, 2, 5, 102, "9000", 9000, 0});
        // The free-tariff row of test 100 is in department 5 while the orders that use it are in
        // 4, so the free price is found across departments.
        tariff({14, 1, 5, 100, "120000", 120000, 0, 3000, 1000});
    }
};

TEST_P(LabOrderPricingTest, LineTakesItsAmountsFromTheOrdersTariffOrTheFreeOne) {
    struct Case {
        const char* what; qint64 dept, radif; bool free; bool found;
        qint64 code_darman, azad, bimar, bimeh, mabeh, takhfif, yaraneh, mokammel, bed;
    };
    // First row: 100000 + 5000 - 70000 - 1000 - 500 - 2000 = 31500, with the .75 of the tariff
    // dropped, not rounded up. Second row: 120000 + 3000 - 1000 = 122000, though the line keeps
    // service 11. Without a free row the insured row's full 40000 falls to the patient.
    const Case cases[] = {
        // payable: free price + extra − insurer − subsidy − supplementary − discount, whole amounts;
        // a free line carries no insurer shares (subsidy and supplementary included)
        {"insured", 4, 100, false, true, 11, 100000, 30000, 70000, 5000, 2000, 1000, 500, 31500},
        {"free with a free-tariff row", 4, 100, true, true, 11, 120000, 120000, 0, 3000, 1000, 0, 0, 122000},
        {"free without one", 4, 101, true, true, 12, 40000, 40000, 0, 0, 0, 0, 0, 40000},
        {"another department's test", 4, 102, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"no department: every department", 0, 102, false, true, 13, 9000, 9000, 0, 0, 0, 0, 0, 9000},
        {"missing test", 4, 999, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        setDepartment(c.dept);
        // A fresh order for each case, because test 100 comes up twice and an order takes a test
        // on one line only.
        const OrderHeader h = savedOrder();
        OrderLine l;
        l.code_noskheh = h.code_noskheh;
        l.not_bimeh = c.free;
        const Pricing p = priceLine(db, h, l, c.radif);
        EXPECT_EQ(p.priced(), c.found) << c.what;
        if (!c.found) {
            EXPECT_EQ(p.message, noTariffRowText()) << c.what;
        }
        EXPECT_EQ(l.radif, c.radif) << c.what;
        EXPECT_EQ(l.code_darman, c.code_darman) << c.what;
        EXPECT_EQ(l.r_azad, M(c.azad)) << c.what;
        EXPECT_EQ(l.r_bimar, M(c.bimar)) << c.what;
        EXPECT_EQ(l.r_bimeh, M(c.bimeh)) << c.what;
        EXPECT_EQ(l.r_mabeh, M(c.mabeh)) << c.what;
        EXPECT_EQ(l.r_takhfif, M(c.takhfif)) << c.what;
        EXPECT_EQ(l.r_yaraneh, M(c.yaraneh)) << c.what;
        EXPECT_EQ(l.r_mokammel, M(c.mokammel)) << c.what;
        // The shares add up to the payable.
        EXPECT_EQ(l.r_azad + l.r_mabeh - l.r_bimeh - l.r_yaraneh - l.r_mokammel - l.r_takhfif, l.r_bed) << c.what;
        EXPECT_EQ(l.r_bed, M(c.bed)) << c.what;

        // The saved line carries the header's values and the desk's fixed ones.
        ASSERT_TRUE(saveLine(db, state, l).saved()) << c.what;
        // This is reached for the cases without a tariff row as well: such a line is saved with
        // its test number and zero amounts.
        const Row r = db.first("SELECT * FROM morajeat WHERE code_morajeh = ?", {l.code_morajeh});
        EXPECT_EQ(r.integer("code_bimar"), 77);
        EXPECT_EQ(r.integer("code_bimeh"), 2);
        EXPECT_EQ(r.text("tarikh"), "1402/05/17");
        EXPECT_EQ(r.integer("code_bakhsh"), c.dept);
        EXPECT_EQ(r.integer("tedad_darman"), 1);
        EXPECT_EQ(r.integer("code_shift"), 2);
        EXPECT_EQ(r.integer("code_user_insert"), 3);
        EXPECT_EQ(r.flag("not_bimeh"), c.free);
        EXPECT_EQ(Money::fromVariant(r.value("r_bed")), M(c.bed)) << c.what;
    }
}

TEST_P(LabOrderPricingTest, ChangingATestToAMissingOneDropsTheOldPricesButRepricingTheSameKeepsThem) {
    const OrderHeader h = savedOrder();
    OrderLine l = addLine(h.code_noskheh, 101);
    // The line moves from 101 to a test without a tariff row, so keeping the service and price of
    // 101 would charge for the wrong test.
    EXPECT_EQ(priceLine(db, h, l, 555).message, noTariffRowText());
    EXPECT_EQ(l.code_darman, 0);
    EXPECT_EQ(l.r_azad, M(0));

    OrderLine same = addLine(h.code_noskheh, 100);
    // With its tariff row gone, test 100 can no longer be priced. As the line's test does not
    // change, its service 11 and its amounts still belong to it and are kept.
    db.exec("DELETE FROM darmanha WHERE code_darman = 11");
    EXPECT_EQ(priceLine(db, h, same, 100).message, noTariffRowText());
    EXPECT_EQ(same.code_darman, 11);
    EXPECT_EQ(same.r_azad, M(100000));

    // An order without an insurer: the refusal says what is missing.
    OrderHeader none = h;
    none.code_bimeh = 0;
    OrderLine any;
    any.code_noskheh = h.code_noskheh;
    EXPECT_EQ(priceLine(db, none, any, 556).message, noInsurerText());
    EXPECT_TRUE(noInsurerText().contains(QStringLiteral("بيمه نسخه انتخاب نشده است")));
}

TEST_P(LabOrderPricingTest, ATestIsRefusedOnASecondLineOfTheOrder) {
    const OrderHeader h = savedOrder();
    const OrderLine first = addLine(h.code_noskheh, 100);
    OrderLine second;
    second.code_noskheh = h.code_noskheh;
    // A duplicate leaves the line untouched, with radif still 0, whereas a test missing from the
    // tariff does put its number on the line.
    EXPECT_EQ(priceLine(db, h, second, 100).message, duplicateTestText());
    EXPECT_EQ(second.radif, 0);
    // Setting the test by hand goes around priceLine and shows that saveLine checks for duplicates
    // itself.
    second.radif = 100;
    EXPECT_EQ(saveLine(db, state, second).refusal, duplicateTestText());
    // The line's own test may be priced again; another order may hold the test too.
    OrderLine again = first;
    EXPECT_TRUE(priceLine(db, h, again, 100).priced());
    EXPECT_TRUE(saveLine(db, state, again).saved());
    addLine(savedOrder().code_noskheh, 100);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat WHERE radif = 100").toInt(), 2);
}

TEST_P(LabOrderPricingTest, LineCommandsNeedTheirRights) {
    const OrderHeader h = savedOrder();
    OrderLine l = addLine(h.code_noskheh, 100);
    struct Case { const char* right; bool newLine; };
    for (const Case& c : {Case{"ab_insert_noskheh", true}, Case{"ab_edit_noskheh", false}}) {
        state.rights.remove(c.right);
        OrderLine w = c.newLine ? OrderLine{} : l;
        w.code_noskheh = h.code_noskheh;
        // priceLine takes no state and so checks no rights. It changes the test to 101 here, which
        // gives saveLine something to write; the refusal comes from there.
        priceLine(db, h, w, 101);
        EXPECT_EQ(saveLine(db, state, w).refusal, notPermittedText()) << c.right;
        // Given back so that the next case lacks its own right and no other.
        state.rights.insert(c.right, 1);
    }
    // Deleting a line and repricing an order both count as editing: taking away this one right
    // refuses both, and the stored line stays as it was.
    state.rights.remove("ab_edit_noskheh");
    EXPECT_EQ(deleteLine(db, state, l.code_morajeh), notPermittedText());
    EXPECT_EQ(repriceOrder(db, state, h.code_noskheh).refusal, notPermittedText());
    const std::vector<OrderLine> lines = orderLines(db, h.code_noskheh);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].radif, 100);
}

}  // namespace

CLINIC_ON_ENGINES(LabOrderPricingTest);
