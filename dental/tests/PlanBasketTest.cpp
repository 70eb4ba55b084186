// The service basket becomes the patient's priced plan lines and is emptied in one step;
// other users' baskets stay.
#include "PlanFixture.h"
#include "dental/plan/PlanBasket.h"

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::dental::plan;

namespace {

// Checks that writeBasket turns one user's picked services into plan lines for a patient and
// empties that user's basket in the same step. Rows go into darmanha_select through basket,
// writeBasket returns the codes of the new lines in picking order, and loadLine reads them back.
// The second test makes one line fail and expects neither lines nor basket to have changed.
class PlanBasketTest : public test::PlanTest {
protected:
    // Insurer, department and teeth are the same for each row; the user, service, quantity, text
    // and time vary. The time decides the picking order.
    void basket(qint64 user, qint64 darman, qint64 tedad, const char* sharh, const char* when) {
        db.exec("INSERT INTO darmanha_select (code_darman, tedad, code_bimeh, code_bakhsh, code_user_insert, computer_name,"
                " insert_time, sharh_darman, UL, UR, LL, LR) VALUES (?,?,2,1,?,'desk-1',?,?,'21','','','48')",
                {darman, tedad, user, QDateTime::fromString(when, Qt::ISODate), sharh});
    }
};
CLINIC_ON_ENGINES(PlanBasketTest);

TEST_P(PlanBasketTest, BasketRowsBecomePricedLinesInPickingOrderAndTheBasketEmpties) {
    // The doctor, specialty and assistant chosen in the state are not basket columns here; the new
    // lines must take them from the state.
    state.Code_Pezeshk_Entekhabi = 5;
    state.Code_Takhasos_Entekhabi = 2;
    state.Code_Dastyar_Entekhabi = 4;
    // Inserted first but picked five minutes after the filling, so an order by insertion would put
    // the crown first and fail the test.
    basket(3, 8, 1, "crown", "2025-01-01T10:05:00");
    basket(3, 7, 2, "filling", "2025-01-01T10:00:00");
    basket(9, 7, 1, "another user's", "2025-01-01T10:00:00");
    const std::vector<qint64> codes = writeBasket(db, state, 100);
    ASSERT_EQ(codes.size(), 2u);
    const Rows lines = patientLines(db, 100, false);
    ASSERT_EQ(lines.size(), 2u);
    const PlanLine first = loadLine(db, codes[0]), second = loadLine(db, codes[1]);
    EXPECT_EQ(first.text("sharh_darman"), QString("filling"));
    EXPECT_EQ(first.integer("tedad_darman"), 2);
    EXPECT_EQ(first.money("r_azad"), Money::parse("2000"));
    EXPECT_EQ(first.money("r_bed"), Money::parse("450"));
    EXPECT_EQ(first.integer("meghdar"), 60);
    EXPECT_EQ(first.text("UL"), QString("21"));
    EXPECT_EQ(first.text("LR"), QString("48"));
    EXPECT_EQ(first.integer("code_pezeshk"), 5);
    EXPECT_EQ(first.integer("code_takhasos"), 2);
    EXPECT_EQ(first.integer("code_dastyar"), 4);
    // A line from the basket carries 1 here, while a typed line carries 0, so the two ways of
    // making a line must not share one default.
    EXPECT_EQ(first.integer("code_yaraneh"), 1);
    EXPECT_EQ(second.integer("code_mokammel"), 1);
    // A line typed without the basket leaves both codes at 0.
    const PlanLine typed = newLine(state, 100);
    EXPECT_EQ(typed.integer("code_yaraneh"), 0);
    EXPECT_EQ(typed.integer("code_mokammel"), 0);
    // Stored, the typed line holds 0 in both, never 1 and never an empty code.
    PlanLine kept = typed;
    const qint64 keptCode = insertLine(db, kept);
    const PlanLine stored = loadLine(db, keptCode);
    for (const char* c : {"code_yaraneh", "code_mokammel"}) {
        // Null is asked for separately, so an empty code cannot pass as 0 in the next check.
        EXPECT_FALSE(stored.isNull(c)) << c;
        EXPECT_EQ(stored.integer(c), 0) << c;
    }
    db.exec("DELETE FROM tarhe_darman WHERE code_tarhe_darman = ?", {keptCode});   // the basket's lines alone below
    EXPECT_EQ(first.text("tarikh"), state.Program_Tarikh);
    // Not approved yet, so the new line can still be edited or deleted.
    EXPECT_FALSE(first.flag("done"));
    EXPECT_FALSE(first.flag("transfer"));
    EXPECT_EQ(second.text("sharh_darman"), QString("crown"));
    EXPECT_EQ(second.money("r_bed"), Money::parse("5000"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM darmanha_select WHERE code_user_insert=3"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM darmanha_select WHERE code_user_insert=9"), 1);
    // An empty basket writes nothing.
    EXPECT_TRUE(writeBasket(db, state, 100).empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tarhe_darman"), 2);
}

TEST_P(PlanBasketTest, AFailedLineLeavesNoLineAndTheBasketAsItWas) {
    // Picked first and valid, so it comes before the line that fails; its absence afterwards shows
    // that the work is undone as a whole.
    basket(3, 7, 1, "ok", "2025-01-01T10:00:00");
    basket(3, 8, 1, "too many", "2025-01-01T10:01:00");
    // The second service's price is out of range once multiplied: its line cannot be written.
    db.exec("UPDATE darmanha_select SET tedad=? WHERE code_darman=8", {qint64(2000000000)});
    // Quantity times price is 2000000000 x 900000000, or 1.8 x 10^18, too large for the line's
    // amount.
    db.exec("UPDATE darmanha SET r_azad=? WHERE code_darman=8", {Money::parse("900000000").toVariant()});
    EXPECT_ANY_THROW(writeBasket(db, state, 100));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tarhe_darman"), 0);
    // Both rows remain, the valid one included, so the user can correct the basket and write it
    // again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM darmanha_select WHERE code_user_insert=3"), 2);
}

}  // namespace
