#include "lab/tests/LabOrderTest.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/visit/SheetPaymentLine.h"
#include "insurance/sheets/Sheets.h"
#include "records/sheet/SheetMoney.h"

using namespace clinic;
using namespace clinic::lab;
using namespace clinic::lab::orders;
using test::M;

namespace {

TEST(LabOrderPaidAmount, RisesToTheNextThousandOnlyWhenNotAThousandAlready) {
    struct Case { const char* payable; const char* paid; };
    for (const Case& c : {Case{"5200", "6000"}, {"5000", "5000"}, {"0", "0"}, {"5000.5", "6000"}, {"999", "1000"},
                          {"1", "1000"}, {"-200", "0"}, {"-1000", "-1000"}, {"-1200", "-1000"}})
        EXPECT_EQ(paidFor(Money::parse(c.payable)), Money::parse(c.paid)) << c.payable;
}

class LabOrderTotalsTest : public test::LabOrderTest {
protected:
    void SetUp() override {
        LabOrderTest::SetUp();
        tariff({21, 2, 4, 100, "10000", 3000, 7000});
        tariff({22, 2, 4, 101, "8000", 2200, 5800, 400, 100});
        tariff({23, 2, 4, 102, "6000", 1800, 4200});
    }
};

TEST_P(LabOrderTotalsTest, HeaderSumsAllLinesAndTheInsuredOnesApart) {
    const OrderHeader h = savedOrder();
    EXPECT_EQ(header(h.code_noskheh).r_bes, M(0));
    addLine(h.code_noskheh, 100);
    addLine(h.code_noskheh, 101);
    OrderHeader t = header(h.code_noskheh);
    EXPECT_EQ(t.r_azad_kol, M(18000));
    EXPECT_EQ(t.r_bimar_kol, M(5200));
    EXPECT_EQ(t.r_noskheh, M(18000));
    EXPECT_EQ(t.r_bimeh, M(12800));
    EXPECT_EQ(t.r_mabeh, M(400));
    EXPECT_EQ(t.r_takhfif, M(100));
    EXPECT_EQ(t.r_bed, M(5500));
    EXPECT_EQ(t.r_bes, M(6000));
    EXPECT_EQ(t.r_mandeh, M(-500));

    // A free line counts in the patient's share, not in the insured sums.
    addLine(h.code_noskheh, 102, true);
    computeTotals(db, state, h.code_noskheh);
    t = header(h.code_noskheh);
    EXPECT_EQ(t.r_azad_kol, M(24000));
    EXPECT_EQ(t.r_bimar_kol, M(11200));
    EXPECT_EQ(t.r_noskheh, M(18000));
    EXPECT_EQ(t.r_bimeh, M(12800));
    EXPECT_EQ(t.r_bimar, M(5200));
    EXPECT_EQ(t.r_bed, M(11500));
    EXPECT_EQ(t.r_bes, M(12000));

    // Deleting every line leaves zeros, nothing to pay.
    for (const OrderLine& l : orderLines(db, h.code_noskheh)) ASSERT_EQ(deleteLine(db, state, l.code_morajeh), "");
    t = header(h.code_noskheh);
    for (const Money& m : {t.r_azad_kol, t.r_bimar_kol, t.r_noskheh, t.r_bimeh, t.r_bimar, t.r_mabeh, t.r_takhfif,
                           t.r_bed, t.r_bes, t.r_mandeh})
        EXPECT_EQ(m, M(0));
}

TEST_P(LabOrderTotalsTest, TypedExtraDiscountAndPaidSurviveLineSaves) {
    OrderHeader h = savedOrder();
    addLine(h.code_noskheh, 100);   // the patient's share 3,000
    h = header(h.code_noskheh);

    // The desk's box: a typed discount recomputes payable, paid and balance on screen.
    h.r_takhfif = M(500);
    h.r_takhfif_dasti = true;
    computeBalance(h);
    EXPECT_EQ(h.r_bed, M(2500));
    EXPECT_EQ(h.r_bes, M(3000));
    EXPECT_EQ(h.r_mandeh, M(-500));
    h.r_bes = M(2500);
    h.r_bes_dasti = true;
    computeBalance(h);
    EXPECT_EQ(h.r_mandeh, M(0));
    ASSERT_TRUE(saveHeader(db, state, h).saved());

    addLine(h.code_noskheh, 101);   // share 2,200, extra 400, discount 100
    OrderHeader t = header(h.code_noskheh);
    EXPECT_EQ(t.r_takhfif, M(500)) << "typed discount kept";
    EXPECT_EQ(t.r_mabeh, M(400)) << "the extra was not typed: it follows the lines";
    EXPECT_EQ(t.r_bes, M(2500)) << "typed paid kept";
    EXPECT_EQ(t.r_bed, M(5100));
    EXPECT_EQ(t.r_mandeh, M(2600));

    // The header save marks an amount typed even when the window did not.
    t.r_mabeh = M(0);
    ASSERT_TRUE(saveHeader(db, state, t).saved());
    EXPECT_TRUE(t.r_mabeh_dasti);
    EXPECT_EQ(t.r_bed, M(4700));
    addLine(h.code_noskheh, 102);
    EXPECT_EQ(header(h.code_noskheh).r_mabeh, M(0));
    EXPECT_EQ(header(h.code_noskheh).r_bed, M(6500));
}

// Leaving the extra box puts the paid amount the payable calls for on screen; the header
// save keeps the typed extra but not that paid amount, which goes on following the lines.
TEST_P(LabOrderTotalsTest, PaidFollowsTheLinesAfterATypedExtraOrDiscount) {
    tariff({24, 2, 4, 103, "30000", 11000, 19000});
    tariff({25, 2, 4, 104, "24000", 8000, 16000});
    struct Case {
        const char* box;
        Money OrderHeader::*amount;
        bool OrderHeader::*typed;
        qint64 value, payable, paid, balance;
    };
    const Case cases[] = {
        {"extra 700", &OrderHeader::r_mabeh, &OrderHeader::r_mabeh_dasti, 700, 11700, 12000, -300},
        {"discount 700", &OrderHeader::r_takhfif, &OrderHeader::r_takhfif_dasti, 700, 10300, 11000, -700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const qint64 order = savedOrder().code_noskheh;
        addLine(order, 103);
        const OrderLine free = addLine(order, 104, true);   // the patient pays all 24,000
        OrderHeader h = header(order);
        ASSERT_EQ(h.r_bed, M(35000));
        ASSERT_EQ(h.r_bes, M(35000));
        h.*c.amount = M(c.value);   // typed, then the box is left
        h.*c.typed = true;
        computeBalance(h);
        ASSERT_TRUE(saveHeader(db, state, h).saved());
        EXPECT_FALSE(h.r_bes_dasti);
        ASSERT_EQ(deleteLine(db, state, free.code_morajeh), "");
        const OrderHeader t = header(order);
        EXPECT_EQ(t.*c.amount, M(c.value));
        EXPECT_EQ(t.r_bed, M(c.payable));
        EXPECT_EQ(t.r_bes, M(c.paid));
        EXPECT_EQ(t.r_mandeh, M(c.balance));
    }
}

TEST_P(LabOrderTotalsTest, AHeaderHeldOnScreenWhileLinesWereSavedDoesNotPutBackOldTotals) {
    OrderHeader onScreen = savedOrder();
    addLine(onScreen.code_noskheh, 101);   // extra 400, discount 100, paid 3,000
    onScreen.sabegheh_bimari = "typed meanwhile";
    ASSERT_TRUE(saveHeader(db, state, onScreen).saved());
    EXPECT_FALSE(onScreen.r_mabeh_dasti || onScreen.r_takhfif_dasti || onScreen.r_bes_dasti);
    EXPECT_EQ(onScreen.r_mabeh, M(400));
    EXPECT_EQ(onScreen.r_takhfif, M(100));
    EXPECT_EQ(onScreen.r_bes, M(3000));
    EXPECT_EQ(onScreen.sabegheh_bimari, "typed meanwhile");
    addLine(onScreen.code_noskheh, 100);
    EXPECT_EQ(header(onScreen.code_noskheh).r_bes, M(6000)) << "paid still follows the lines";
}

// A subsidised test: the tariff's patient share (2,000) is neither its free price less the
// insurer's (3,000) nor what the line rule leaves. The order owes what the pharmacy's sheet
// would: free − insurer − subsidy − supplementary + extra − discount, on the line, on the
// order, at the desk's recompute and in admission's balance.
TEST_P(LabOrderTotalsTest, ASubsidisedTestIsOwedByTheLineRuleNotByTheTariffsPatientShare) {
    tariff({26, 2, 4, 105, "10000", 2000, 7000, 300, 100, 1000, 500});
    const OrderHeader h = savedOrder();
    const OrderLine l = addLine(h.code_noskheh, 105);
    const Money owed = M(10000 - 7000 - 1000 - 500 + 300 - 100);
    EXPECT_EQ(l.r_bimar, M(2000)) << "the tariff's patient share is kept as it stands";
    EXPECT_EQ(l.r_bed, owed);
    OrderHeader t = header(h.code_noskheh);
    EXPECT_EQ(t.r_bimar_kol, M(2000));
    EXPECT_EQ(t.r_yaraneh, M(1000));
    EXPECT_EQ(t.r_mokammel, M(500));
    EXPECT_EQ(t.r_bed, owed) << "not the patient shares' 2,000 + 300 − 100";
    EXPECT_EQ(t.r_bes, M(2000));
    EXPECT_EQ(t.r_mandeh, owed - M(2000));
    computeBalance(t);   // the desk's recompute on leaving an amount box
    EXPECT_EQ(t.r_bed, owed);
    EXPECT_EQ(reception::balance::Sum_R_Bed_Bimar(db, 77), owed);
    EXPECT_EQ(reception::balance::Bedehi_Bimar(db, 77), owed - M(2000));
}

// Admission counts a patient's money by visit lines: the order's payable and paid reach it as
// the very figures the desk shows (the paid amount as the order's payment line, which
// admission shows but does not change), follow a typed paid amount, and go with the order.
TEST_P(LabOrderTotalsTest, AdmissionShowsTheOrdersPayableAndPaid) {
    const OrderHeader h = savedOrder();
    addLine(h.code_noskheh, 100);
    addLine(h.code_noskheh, 102, true);
    OrderHeader t = header(h.code_noskheh);
    ASSERT_EQ(t.r_bed, M(9000));   // the free line's whole price is the patient's
    ASSERT_EQ(t.r_bes, M(9000));
    EXPECT_EQ(reception::balance::Sum_R_Bed_Bimar(db, 77), t.r_bed);
    EXPECT_EQ(reception::balance::Sum_R_Bes_Bimar(db, 77), t.r_bes);
    EXPECT_EQ(reception::balance::Bedehi_Bimar(db, 77), t.r_mandeh);
    const qint64 paymentLine =
        db.scalar("SELECT code_morajeh_pardakht FROM noskhehha WHERE code_noskheh = ?", {h.code_noskheh}).toLongLong();
    ASSERT_GT(paymentLine, 0);
    EXPECT_TRUE(reception::visit::isSheetPayment(db, paymentLine));
    const Row line = db.first("SELECT code_bimar, tarikh, code_noskheh, sharh_darman FROM morajeat WHERE code_morajeh = ?",
                              {paymentLine});
    EXPECT_EQ(line.integer("code_bimar"), 77);
    EXPECT_EQ(line.text("tarikh"), "1402/05/17");
    EXPECT_EQ(line.integer("code_noskheh"), 0) << "not one of the order's tests";
    EXPECT_EQ(line.text("sharh_darman"), paymentText());

    t.r_bes = M(2000);
    t.r_bes_dasti = true;
    computeBalance(t);
    ASSERT_TRUE(saveHeader(db, state, t).saved());
    EXPECT_EQ(reception::balance::Sum_R_Bes_Bimar(db, 77), M(2000));
    EXPECT_EQ(reception::balance::Bedehi_Bimar(db, 77), header(h.code_noskheh).r_mandeh);

    ASSERT_EQ(deleteOrder(db, state, header(h.code_noskheh), orderLines(db, h.code_noskheh)), "");
    EXPECT_EQ(reception::balance::Sum_R_Bed_Bimar(db, 77), M(0));
    EXPECT_EQ(reception::balance::Sum_R_Bes_Bimar(db, 77), M(0));
    EXPECT_TRUE(db.first("SELECT code_morajeh FROM morajeat WHERE code_morajeh = ?", {paymentLine}).isEmpty());
}

// What an order adds to its patient is its own balance, its typed extra and discount
// included; the registry's totals, listed or quick, keep them, so the order's balance moves
// only when someone changes the order.
TEST_P(LabOrderTotalsTest, AnOrderAddsItsOwnBalanceAndTheRegistryKeepsItsTypedAmounts) {
    OrderHeader h = savedOrder();
    addLine(h.code_noskheh, 100);   // the patient's share 3,000
    h = header(h.code_noskheh);
    h.r_mabeh = M(20000);
    h.r_mabeh_dasti = true;
    h.r_takhfif = M(10000);
    h.r_takhfif_dasti = true;
    h.r_bes = M(1000);
    h.r_bes_dasti = true;
    computeBalance(h);
    ASSERT_TRUE(saveHeader(db, state, h).saved());
    ASSERT_EQ(header(h.code_noskheh).r_mandeh, M(12000));
    EXPECT_EQ(reception::balance::Bedehi_Bimar(db, 77), M(12000));
    for (const bool quick : {false, true}) {
        const insurance::claims::SheetFilter only{Conditions().add("n.code_noskheh = ?", {h.code_noskheh})};
        if (quick) insurance::sheets::quickTotals(db, only);
        else insurance::sheets::Mohasebe_SarJame_Nosakh(db, only);
        const OrderHeader t = header(h.code_noskheh);
        EXPECT_EQ(t.r_mabeh, M(20000)) << quick;
        EXPECT_EQ(t.r_takhfif, M(10000)) << quick;
        EXPECT_EQ(t.r_bed, M(13000)) << quick;
        EXPECT_EQ(t.r_bes, M(1000)) << quick;
        EXPECT_EQ(t.r_mandeh, M(12000)) << quick;
        EXPECT_EQ(reception::balance::Bedehi_Bimar(db, 77), M(12000)) << quick;
    }
}

// Money taken stays as taken: an order paid on one working day and re-priced for another
// insurer on the next keeps its payment line as it was; the difference is handed back on a
// refund line of its own on the later day, audited, and the order's balance stays 0.
TEST_P(LabOrderTotalsTest, ARepricedOrderRefundsOnALineOfItsOwnOnTheDayItIsRepriced) {
    tariff({31, 5, 4, 100, "10000", 1000, 9000});
    OrderHeader h = savedOrder();
    addLine(h.code_noskheh, 100);
    const qint64 payment =
        db.scalar("SELECT code_morajeh_pardakht FROM noskhehha WHERE code_noskheh = ?", {h.code_noskheh}).toLongLong();
    ASSERT_GT(payment, 0);
    auto paidOn = [&](const QString& day) {
        return Money::fromVariant(db.scalar("SELECT SUM(r_bes) FROM morajeat WHERE tarikh = ? AND code_bimar = 77", {day}));
    };
    ASSERT_EQ(paidOn("1402/05/17"), M(3000));

    state.Program_Tarikh = "1402/05/18";
    h = header(h.code_noskheh);
    h.code_bimeh = 5;
    ASSERT_TRUE(saveHeader(db, state, h).saved());
    repriceOrder(db, state, h.code_noskheh);
    const OrderHeader t = header(h.code_noskheh);
    ASSERT_EQ(t.r_bed, M(1000));
    EXPECT_EQ(t.r_bes, M(1000));
    EXPECT_EQ(paidOn("1402/05/17"), M(3000)) << "the day it was paid keeps what was taken";
    const Row kept = db.first("SELECT r_bes, tarikh FROM morajeat WHERE code_morajeh = ?", {payment});
    EXPECT_EQ(Money::fromVariant(kept.value("r_bes")), M(3000));
    const Rows refunds = db.rows("SELECT * FROM morajeat WHERE " + QString::fromLatin1(records::sheet::kPaymentOf) + " = ?",
                                 {h.code_noskheh});
    ASSERT_EQ(refunds.size(), 1u);
    EXPECT_EQ(Money::fromVariant(refunds[0].value("r_bes")), M(-2000));
    EXPECT_EQ(refunds[0].text("tarikh"), "1402/05/18");
    EXPECT_EQ(refunds[0].integer("code_pay"), 4);
    EXPECT_TRUE(reception::visit::isSheetPayment(db, refunds[0].integer("code_morajeh")));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM List_Del_Edit WHERE tarikh = ? AND code_system = 6 AND tozihat LIKE ?",
                        {"1402/05/18", "r_bes %"})
                  .toLongLong(),
              1);
    EXPECT_EQ(reception::balance::Bedehi_Bimar(db, 77), M(0));
    // The registry's totals read the same paid amount.
    insurance::sheets::Mohasebe_SarJame_Nosakh(db, {Conditions().add("n.code_noskheh = ?", {h.code_noskheh})});
    EXPECT_EQ(header(h.code_noskheh).r_bes, M(1000));
    EXPECT_EQ(header(h.code_noskheh).r_mandeh, M(0));
}

}  // namespace

CLINIC_ON_ENGINES(LabOrderTotalsTest);
