/*
 * Checks settling a visit: an unpaid line in morajeat is closed by a second, linked line that
 * carries the payment. Lines are first stored through the desk's saveLine, then Load_Tasvieh_Bimar
 * sorts them into lists and Tasvieh_Morajeh settles one by its code. The last test takes the same
 * path through the window's button, with the patient and the rights handed over in the shared app
 * state.
 */
#include "AdmissionFixture.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/settlement/Settlement.h"
#include "reception/settlement_ui/TF_Tasvieh_Morajeat.h"
#include <QPushButton>
#include <QTableWidget>
#include "reception/visit/VisitStore.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;
using namespace clinic::reception::settlement;
using clinic::reception::visit::VisitLine;

namespace {

class SettlementTest : public test::AdmissionTest {
protected:
    // Stores the fixture's default line with the given paid amount and returns its code. A refused
    // save is reported here but does not stop the test, so later failures can follow from it.
    qint64 saved(const char* paid) {
        DeskContext ctx = desk();
        VisitLine l = line(ctx);
        l.setMoney("r_bes", Money::parse(paid));
        EXPECT_TRUE(saveLine(ctx, l, true).saved());
        return l.code();
    }
    static std::vector<qint64> codes(const std::vector<SettlementLine>& v) {
        std::vector<qint64> out;
        for (const SettlementLine& l : v) out.push_back(l.code_morajeh);
        return out;
    }
};
CLINIC_ON_ENGINES(SettlementTest);

// An unpaid line is settled by a cash payment line of its payable on the working date,
// linked to it; a partly paid line is in neither list; settling again adds nothing.
TEST_P(SettlementTest, AnUnpaidLineGetsOneLinkedPaymentAndMovesToTheSettledList) {
    set("settinga", "code_darman_daryaft_sandogh", 8);
    const qint64 unpaid = saved("0");
    const qint64 partly = saved("5000");
    SettlementLists s = Load_Tasvieh_Bimar(db, 100);
    EXPECT_EQ(codes(s.unsettled), std::vector<qint64>{unpaid});
    EXPECT_TRUE(s.settled.empty());
    EXPECT_EQ(s.all.size(), 2u);
    // Taken after both lines are saved, so the later difference is the payment alone.
    const Money owed = reception::balance::Bedehi_Bimar(db, 100);

    state.Program_Tarikh = "1403/05/12";   // the payment takes the working date
    ASSERT_TRUE(Tasvieh_Morajeh(db, state, unpaid));
    const Row pay = db.first("SELECT * FROM morajeat WHERE cm_linke_sandogh=?", {unpaid});
    ASSERT_FALSE(pay.isEmpty());
    EXPECT_EQ(pay.text("tarikh"), "1403/05/12");
    EXPECT_EQ(pay.integer("code_darman"), 8);
    EXPECT_EQ(pay.integer("code_pay"), 1);
    // The payment carries the whole payable in r_bes and nothing in r_bed, which is why the debt
    // falls by exactly 12345.
    EXPECT_EQ(Money::fromVariant(pay.value("r_bes")), Money::parse("12345"));
    EXPECT_EQ(Money::fromVariant(pay.value("r_bed")), Money());
    EXPECT_EQ(reception::balance::Bedehi_Bimar(db, 100), owed - Money::parse("12345"));
    EXPECT_TRUE(reception::visit::load(db, unpaid)->flag("r_bed_tas"));

    s = Load_Tasvieh_Bimar(db, 100);
    EXPECT_TRUE(s.unsettled.empty());
    EXPECT_EQ(codes(s.settled), std::vector<qint64>{unpaid});
    // Two visit lines and the payment: the full list counts the payment line, the settled list
    // holds just the visit it closed.
    EXPECT_EQ(s.all.size(), 3u);

    // Settled already, or partly paid: nothing is written.
    EXPECT_FALSE(Tasvieh_Morajeh(db, state, unpaid));
    EXPECT_FALSE(Tasvieh_Morajeh(db, state, partly));
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 3);
}

TEST_P(SettlementTest, APatientWithoutLinesHasEmptyListsAndABlankCaption) {
    // The caption of a patient without lines is two blanks, not an empty string.
    const SettlementLists s = Load_Tasvieh_Bimar(db, 101);
    EXPECT_TRUE(s.unsettled.empty() && s.settled.empty() && s.all.empty());
    EXPECT_EQ(s.caption, "  ");
}

// The window opens on the handed-over patient; the button settles only for users who may
// add visit lines.
TEST_P(SettlementTest, TheWindowSettlesUnderTheRightToAddLines) {
    state.db = &db;
    const qint64 unpaid = saved("0");
    state.Code_Bimar_Entekhabi = 100;
    // The right is taken away before the window is built and given back while it is open, so it
    // has to be read at each click.
    state.rights.remove("ab_insert_darman");
    TF_Tasvieh_Morajeat w(state);
    EXPECT_EQ(w.patient(), 100);
    auto* unsettled = w.findChild<QTableWidget*>("DBG_Unsettled");
    ASSERT_EQ(unsettled->rowCount(), 1);
    EXPECT_EQ(unsettled->item(0, 0)->text(), QString::number(unpaid));
    w.findChild<QPushButton*>("BB_Tasvieh")->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE cm_linke_sandogh<>0"), 0);
    state.rights.insert("ab_insert_darman", 1);
    w.findChild<QPushButton*>("BB_Tasvieh")->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE cm_linke_sandogh<>0"), 1);
    EXPECT_EQ(unsettled->rowCount(), 0);
    EXPECT_EQ(w.findChild<QTableWidget*>("DBG_Settled")->rowCount(), 1);
}

}  // namespace
