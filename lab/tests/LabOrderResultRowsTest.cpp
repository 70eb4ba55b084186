/*
 * Checks the result rows that go with an order's lines. Saving a line writes a row for each child
 * of its test's panel, or one for the test itself, and deleting the line or the order removes
 * them. Changes of insurer, test or header then have to update or replace these rows without
 * silently losing a result already entered. Pricing alone does not touch the table, so the tests
 * save before they look at the rows.
 */
#include "lab/definitions/Panels.h"
#include "lab/tests/LabOrderTest.h"

using namespace clinic;
using namespace clinic::lab;
using namespace clinic::lab::orders;

namespace {

class LabOrderResultRowsTest : public test::LabOrderTest {
protected:
    void SetUp() override {
        LabOrderTest::SetUp();
        // Service code and test number are the same here, so a code_darman of 100 in a result row
        // points to test 100 of insurer 2.
        for (qint64 radif : {100, 190, 191, 193, 195, 196}) tariff({radif, 2, 4, radif, "1000", 1000, 0});
        tariff({300, 3, 4, 100, "2000", 500, 1500});   // insurer 3's copy of test 100
        // Saved out of order on purpose: rows that come back as 51, 52, 53 must have been ordered
        // by priority, not by when the panel lines were stored.
        for (auto [child, priority] : {std::pair{53, 3}, {51, 1}, {52, 2}}) {
            lab::definitions::PanelLine p{0, 100, child, priority};
            lab::definitions::savePanelLine(db, p);
        }
    }
    // (parent, child, priority) of the order's result rows as written.
    std::vector<std::tuple<qint64, qint64, qint64>> rows(qint64 order) {
        std::vector<std::tuple<qint64, qint64, qint64>> out;
        for (const Row& r : db.rows("SELECT parent_radif, child_radif, priority FROM natije_azmayeshat "
                                    "WHERE code_noskheh = ? ORDER BY id", {order}))
            out.emplace_back(r.integer("parent_radif"), r.integer("child_radif"), r.integer("priority"));
        return out;
    }
    // Writes the result straight into the row, standing in for the entry of results, which is not
    // under test here.
    void enterResult(qint64 order, qint64 child, const QString& value) {
        db.exec("UPDATE natije_azmayeshat SET Natije_Azmayesh = ? WHERE code_noskheh = ? AND child_radif = ?",
                {value, order, child});
    }
};

using Rows3 = std::vector<std::tuple<qint64, qint64, qint64>>;

TEST_P(LabOrderResultRowsTest, EachPricedTestGetsItsPanelOrItselfAndTests191To195None) {
    const OrderHeader h = savedOrder();
    // 190 and 196 lie just outside the range without result rows and get one each, which pins both
    // ends. Test 100 is replaced by its three children and gets no row of its own.
    for (qint64 radif : {190, 191, 193, 195, 196, 100}) addLine(h.code_noskheh, radif);
    EXPECT_EQ(rows(h.code_noskheh), (Rows3{{190, 190, 0}, {196, 196, 0}, {100, 51, 1}, {100, 52, 2}, {100, 53, 3}}));
    const Row r = db.first("SELECT * FROM natije_azmayeshat WHERE code_noskheh = ? AND child_radif = 52",
                           {h.code_noskheh});
    EXPECT_EQ(r.text("shomare_nobat"), "14415-1");
    EXPECT_EQ(r.integer("code_darman"), 100);
    EXPECT_EQ(r.text("code_ertebat"), "E100");
    EXPECT_EQ(r.integer("code_bimeh"), 2);
    EXPECT_EQ(r.integer("code_bakhsh"), 4);
    EXPECT_EQ(r.integer("code_tabagheh"), 7);
    EXPECT_EQ(r.integer("code_bimar"), 77);
    EXPECT_EQ(r.text("tarikh"), "1402/05/17");
    EXPECT_EQ(r.integer("code_user_insert"), 3);
    EXPECT_TRUE(r.text("Natije_Azmayesh").isEmpty());

    // Pricing alone writes nothing: a line given up before its save leaves no rows.
    const OrderHeader other = savedOrder();
    OrderLine dropped;
    dropped.code_noskheh = other.code_noskheh;
    ASSERT_TRUE(priceLine(db, other, dropped, 190).priced());
    EXPECT_TRUE(rows(other.code_noskheh).empty());

    // A line's deletion takes its rows; the order's deletion takes everything.
    const std::vector<OrderLine> lines = orderLines(db, h.code_noskheh);
    // The last line is test 100, so one deletion removes all three panel rows and leaves those of
    // the other tests.
    ASSERT_EQ(deleteLine(db, state, lines.back().code_morajeh), "");
    EXPECT_EQ(rows(h.code_noskheh), (Rows3{{190, 190, 0}, {196, 196, 0}}));
    ASSERT_EQ(deleteOrder(db, state, header(h.code_noskheh), orderLines(db, h.code_noskheh)), "");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM natije_azmayeshat").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat").toInt(), 0);
}

TEST_P(LabOrderResultRowsTest, RepricingForANewInsurerKeepsEnteredResults) {
    OrderHeader h = savedOrder();
    addLine(h.code_noskheh, 100);
    addLine(h.code_noskheh, 196);   // insurer 3 has no row for it
    enterResult(h.code_noskheh, 52, "4.5");
    h.code_bimeh = 3;
    ASSERT_TRUE(saveHeader(db, state, h).saved());
    // The saved header already names insurer 3, and repricing works from the stored order. Test
    // 100 moves from service 100 to 300 on the line and on its result rows, which are updated in
    // place so that the 4.5 survives. Test 196 is reported as missing, which is not a refusal.
    const Repricing r = repriceOrder(db, state, h.code_noskheh);
    EXPECT_EQ(r.refusal, "");
    EXPECT_EQ(r.missing, (std::vector<qint64>{196}));
    EXPECT_EQ(rows(h.code_noskheh), (Rows3{{100, 51, 1}, {100, 52, 2}, {100, 53, 3}, {196, 196, 0}}));
    const Row kept = db.first("SELECT * FROM natije_azmayeshat WHERE code_noskheh = ? AND child_radif = 52",
                              {h.code_noskheh});
    EXPECT_EQ(kept.text("Natije_Azmayesh"), "4.5");
    EXPECT_EQ(kept.integer("code_darman"), 300);
    EXPECT_EQ(kept.integer("code_bimeh"), 3);
    const std::vector<OrderLine> lines = orderLines(db, h.code_noskheh);
    EXPECT_EQ(lines[0].code_darman, 300);
    EXPECT_EQ(lines[0].r_bimar, test::M(500));
    EXPECT_EQ(lines[1].code_darman, 196) << "a test missing from the new tariff keeps its prices";
    // The patient's total mixes both tariffs: 500 for test 100 under insurer 3 plus the 1000 that
    // test 196 kept.
    EXPECT_EQ(header(h.code_noskheh).r_bimar_kol, test::M(1500));
}

TEST_P(LabOrderResultRowsTest, ChangingALinesTestAsksBeforeDroppingEnteredResults) {
    const OrderHeader h = savedOrder();
    OrderLine l = addLine(h.code_noskheh, 100);

    // No results entered yet: no question, the old test's rows are replaced.
    int asked = 0;
    // Builds the question passed to saveLine. The counter is held by reference to show whether the
    // question was put at all; the answer is copied because the outer call has ended by the time
    // it is used.
    auto answer = [&](bool yes) { return [&asked, yes] { ++asked; return yes; }; };
    ASSERT_TRUE(priceLine(db, h, l, 190).priced());
    ASSERT_TRUE(saveLine(db, state, l, answer(true)).saved());
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(rows(h.code_noskheh), (Rows3{{190, 190, 0}}));

    enterResult(h.code_noskheh, 190, "positive");
    ASSERT_TRUE(priceLine(db, h, l, 100).priced());
    // Answering no leaves line and rows as stored, at test 190, while l in memory already holds
    // 100. The same l can therefore be saved again below.
    const LineSave no = saveLine(db, state, l, answer(false));
    EXPECT_TRUE(no.declined);
    EXPECT_FALSE(no.saved());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(orderLines(db, h.code_noskheh)[0].radif, 190);
    EXPECT_EQ(rows(h.code_noskheh), (Rows3{{190, 190, 0}}));
    EXPECT_FALSE(saveLine(db, state, l).saved()) << "without anyone to ask, entered results stay";

    // The count goes from 1 to 2 although saveLine ran twice since, because the call without a
    // question could not ask.
    ASSERT_TRUE(saveLine(db, state, l, answer(true)).saved());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(rows(h.code_noskheh), (Rows3{{100, 51, 1}, {100, 52, 2}, {100, 53, 3}}));
}

TEST_P(LabOrderResultRowsTest, LinesAndResultRowsFollowTheHeadersPatientDoctorAndDate) {
    OrderHeader h = savedOrder();
    addLine(h.code_noskheh, 190);
    // Made right after h, this order has the next code, which is why it is found as h.code_noskheh
    // + 1 below.
    addLine(savedOrder().code_noskheh, 196);   // another order stays as it was
    h.code_bimar = 88;
    h.code_pezeshk = 5;
    h.tarikh = "1402/05/18";
    ASSERT_TRUE(saveHeader(db, state, h).saved());
    for (const char* table : {"morajeat", "natije_azmayeshat"}) {
        // A table name cannot be a bound parameter, so it is put into the text from the fixed list
        // above; the order code is still bound.
        const QString sql = QString("SELECT code_bimar, tarikh FROM %1 WHERE code_noskheh = ?").arg(table);
        const Row mine = db.first(sql, {h.code_noskheh});
        EXPECT_EQ(mine.integer("code_bimar"), 88) << table;
        EXPECT_EQ(mine.text("tarikh"), "1402/05/18") << table;
        EXPECT_EQ(db.first(sql, {h.code_noskheh + 1}).integer("code_bimar"), 77) << table;
    }
    EXPECT_EQ(db.scalar("SELECT code_pezeshk FROM morajeat WHERE code_noskheh = ?", {h.code_noskheh}).toInt(), 5);
    EXPECT_EQ(h.shomare_nobat, "14415-1") << "a new date never renumbers";
}

}  // namespace

CLINIC_ON_ENGINES(LabOrderResultRowsTest);
