/*
 * Checks the goods lookup by code, the reading of typed counts, and the quick-sale pick list with
 * its button settings. The database cases start from three goods that SetUp puts in the register,
 * so the expected prices and units trace back to those rows. Picks go in through press and come
 * back through rows and sums, kept apart by the user and computer name in the state. The count
 * cases need no database.
 */
#include "core/testing/TestDatabase.h"
#include "warehouse/line_entry/CountBox.h"
#include "warehouse/line_entry/GoodsByCode.h"
#include "warehouse/quick_entry/PickList.h"

using namespace clinic;
using namespace clinic::warehouse;

namespace {

class PickListTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 1;
        state.Computer_Name = "desk-1";
        addGoods(7, "قرص", 1500, 2000, 3);
        addGoods(8, "شربت", 100, 250, 4);
        // Code 9 is in the register but the lookup reports EmptyName for it, while code 12 below
        // is never inserted and gives NotFound.
        addGoods(9, "", 10, 20, 1);
    }
    void addGoods(qint64 code, const QString& name, int fi, int fiForosh, qint64 unit) {
        db.exec("INSERT INTO kala (code_kala, name_kala, fi, fi_forosh, code_unit) VALUES (?, ?, ?, ?, ?)",
                {code, name, Money::whole(fi).toVariant(), Money::whole(fiForosh).toVariant(), unit});
    }
};
CLINIC_ON_ENGINES(PickListTest);

TEST_P(PickListTest, GoodsByCodeOutcomes) {
    const GoodsByCode found = Find_Kala_By_Code(db, 7);
    EXPECT_EQ(found.outcome, GoodsLookup::Found);
    EXPECT_EQ(found.goods.name, "قرص");
    EXPECT_EQ(found.goods.fi, Money::whole(1500));
    EXPECT_EQ(found.goods.fiForosh, Money::whole(2000));
    EXPECT_EQ(found.goods.codeUnit, 3);
    EXPECT_TRUE(found.message().isEmpty());

    const GoodsByCode empty = Find_Kala_By_Code(db, 9);
    EXPECT_EQ(empty.outcome, GoodsLookup::EmptyName);
    EXPECT_EQ(empty.message(), " نام کالا خالی میباشد ");

    const GoodsByCode none = Find_Kala_By_Code(db, 12);
    EXPECT_EQ(none.outcome, GoodsLookup::NotFound);
    EXPECT_TRUE(none.message().isEmpty());
}

TEST(CountBoxTest, WholeCountsOnly) {
    EXPECT_EQ(readCount("3"), 3);
    // Persian digits and surrounding spaces are accepted.
    EXPECT_EQ(readCount(" ۳ "), 3);
    EXPECT_EQ(readCount("0"), 0);
    // The reader sets no lower limit: zero and negative counts come back as typed.
    EXPECT_EQ(readCount("-2"), -2);
    EXPECT_EQ(readCount("4.0"), 4);
    // Blank text gives no value instead of 0, so a caller can tell the two apart.
    EXPECT_FALSE(readCount("  ").has_value());
    try {
        readCount("2.5");
        // FAIL returns from the test, so a call that throws nothing cannot pass unnoticed.
        FAIL() << "a fraction was taken";
    } catch (const InputError& e) {
        EXPECT_EQ(e.message(), FractionalCountText);
    }
    EXPECT_THROW(readCount("3x"), InputError);
}

TEST_P(PickListTest, PressesCountAndPriceAtTheSalePrice) {
    PickList picks(db, state);
    picks.clear();
    // Presses of the same goods gather in one row: 3 × 2000 gives the 6000 expected below.
    for (int i = 0; i < 3; ++i) picks.press(7);
    EXPECT_EQ(picks.press(0), 0);   // a button with no goods does nothing
    picks.press(8);
    const auto rows = picks.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].radif, 1);
    EXPECT_EQ(rows[0].codeKala, 7);
    EXPECT_EQ(rows[0].tedad, 3);
    EXPECT_EQ(rows[0].price, Money::whole(6000));
    EXPECT_EQ(rows[0].codeUnit, 3);
    EXPECT_EQ(rows[0].name, "قرص");
    EXPECT_EQ(rows[1].radif, 2);
    const PickSums s = picks.sums();
    // The sums cover both rows: 3 + 1 pieces, and 6000 + 250.
    EXPECT_EQ(s.tedad, 4);
    EXPECT_EQ(s.price, Money::whole(6250));

    // Removing the first pick never puts a new one at a position already taken.
    picks.remove(rows[0].id);
    // The row left behind holds position 2, so the new pick gets 3; counting rows would have given
    // 2 again.
    picks.press(9);
    const auto after = picks.rows();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].codeKala, 9);
    EXPECT_EQ(after[1].radif, 3);

    // Goods missing from the register are picked at no price.
    picks.press(44);
    EXPECT_EQ(picks.rows().back().price, Money());
}

TEST_P(PickListTest, EachWorkstationKeepsItsOwnPicks) {
    AppState other = state;
    other.Program_Code_User = 2;
    other.Computer_Name = "desk-2";
    // Both lists share one connection, so only the differing state separates their rows.
    PickList mine(db, state), theirs(db, other);
    mine.press(7);
    mine.press(7);
    theirs.press(8);
    theirs.clear();   // opening the window on the other desk
    ASSERT_EQ(mine.rows().size(), 1u);
    EXPECT_EQ(mine.rows()[0].tedad, 2);
    EXPECT_TRUE(theirs.rows().empty());
    // Nor can one desk remove the other's row by its id.
    theirs.remove(mine.rows()[0].id);
    EXPECT_EQ(mine.rows().size(), 1u);
}

TEST_P(PickListTest, ButtonsAndTheirLabels) {
    ButtonGoods codes{};
    codes[0] = 7;     // 101
    codes[2] = 55;    // 103: not in the register
    saveButtonGoods(db, codes);
    const ButtonGoods back = buttonGoods(db);
    EXPECT_EQ(back[0], 7);
    EXPECT_EQ(back[1], 0);
    EXPECT_EQ(back[2], 55);
    addGoods(70, "x", 1, 1234567, 1);
    // Set after saveButtonGoods, so the labels must come from the codes passed in and not from the
    // saved ones.
    codes[1] = 70;
    const auto labels = buttonLabels(db, codes);
    // Only the three buttons with a code get an entry; a code of 0 gives none.
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].button, 101);
    EXPECT_EQ(labels[0].label, "2,000");
    EXPECT_EQ(labels[1].label, "1,234,567");
    EXPECT_EQ(labels[2].button, 103);
    EXPECT_EQ(labels[2].missing, " . کد  کالا ی مربوطه در جدول کالا ها پیدا نشد  103");
    EXPECT_TRUE(labels[2].label.isEmpty());
}

}  // namespace
