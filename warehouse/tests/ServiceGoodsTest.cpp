/*
 * Checks the lists of goods that a service uses up, kept per service and doctor, from the stored
 * rows up to the window that edits them. ServiceGoodsList makes the changes, consumptionSet picks
 * the list that applies to a doctor, and the window works on the same rows. A change is given the
 * row as it was read and is refused as stale if that row has changed since. Changes also need the
 * settings right, which SetUp grants.
 */
#include "warehouse/documents/ConsumptionSet.h"
#include "warehouse/service_goods/ServiceGoodsList.h"
#include "warehouse/service_goods_ui/TF_Set_Masraf_Darman.h"
#include "warehouse/tests/ConsumptionFixture.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "core/errors/InputError.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace clinic::test {
namespace sg = warehouse::servicegoods;

class ServiceGoodsTest : public ConsumptionTest {
protected:
    void SetUp() override {
        ConsumptionTest::SetUp();
        state.rights.insert("ab_tanzimat", 1);
        // Goods 1 has price 2000 and unit 4, goods 2 has price 0, and goods 3 has a fractional
        // price; the expected amounts below build on these.
        goods(1, "111", "2000", 4);
        goods(2, "222", "0", 5);
        goods(3, "333", "75.5", 6);
    }
    // Stands in for the goods picker. Price and unit are read from the register, so a new row
    // starts with the values stored there.
    sg::PickedGoods picked(qint64 code) {
        const Row k = db.first("SELECT fi_forosh, code_unit FROM kala WHERE code_kala = ?", {code});
        return {code, Money::fromVariant(k.value("fi_forosh")), k.integer("code_unit")};
    }
    // Keeps the order of the set, so the comparisons check the order as well as the codes.
    static std::vector<qint64> goodsOf(const std::vector<warehouse::SetLine>& set) {
        std::vector<qint64> out;
        for (const auto& l : set) out.push_back(l.codeKala);
        return out;
    }
};

TEST_P(ServiceGoodsTest, ADoctorsListReplacesTheGeneralOneForThatDoctorOnly) {
    sg::ServiceGoodsList list(db, state);
    list.addGoods(500, 0, picked(1));
    list.addGoods(500, 0, picked(2));
    list.addGoods(500, 9, picked(3));
    // Numbering is per service and doctor.
    const auto general = list.rows(500, 0);
    ASSERT_EQ(general.size(), 2u);
    EXPECT_EQ(general[0].radif, 1);
    EXPECT_EQ(general[1].radif, 2);
    const auto own = list.rows(500, 9);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].radif, 1);
    EXPECT_EQ(list.rows(500, -1).size(), 2u) << "no doctor is the general list";

    // Doctor 9's own list replaces the general one: the result is 3 alone, not 1, 2 and 3. Doctor
    // 8 has no list and falls back to the general one.
    EXPECT_EQ(goodsOf(warehouse::consumptionSet(db, 500, 9)), std::vector<qint64>{3});
    EXPECT_EQ(goodsOf(warehouse::consumptionSet(db, 500, 8)), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(goodsOf(warehouse::consumptionSet(db, 500, 0)), (std::vector<qint64>{1, 2}));
    EXPECT_TRUE(warehouse::consumptionSet(db, 501, 9).empty());
}

TEST_P(ServiceGoodsTest, AmountIsQuantityTimesPriceAndTypedLettersAreRefused) {
    sg::ServiceGoodsList list(db, state);
    const qint64 id = list.addGoods(500, 0, picked(1));
    // Reads the row again at each use, because a change made with an older copy can be refused as
    // stale.
    auto row = [&] { return list.rows(500, 0).front(); };
    EXPECT_EQ(row().qout, Money::whole(1));
    EXPECT_EQ(row().fi, Money::whole(2000));
    EXPECT_EQ(row().codeUnit, 4);
    EXPECT_EQ(row().jam, Money::whole(2000));

    struct Case { const char* quantity; const char* price; const char* jam; };
    // The last pair leaves quantity 2 and price 0, which the checks after the refused texts rely
    // on.
    const Case cases[] = {{"3", "2000", "6000"}, {"0.5", "75.5", "37.75"}, {"2", "0", "0"}};
    for (const Case& c : cases) {
        list.setQuantity(row(), c.quantity);
        list.setPrice(row(), c.price);
        EXPECT_EQ(row().jam, Money::parse(c.jam)) << c.quantity << " × " << c.price;
    }
    EXPECT_THROW(list.setQuantity(row(), "سه"), InputError);
    EXPECT_THROW(list.setQuantity(row(), ""), InputError);
    EXPECT_THROW(list.setPrice(row(), "12a"), InputError);
    EXPECT_EQ(row().qout, Money::whole(2)) << "a refused text changes nothing";
    EXPECT_EQ(row().fi, Money());

    // Another goods item chosen on the row: its price and unit, quantity 1 again.
    list.setGoods(row(), picked(3));
    EXPECT_EQ(row().codeKala, 3);
    EXPECT_EQ(row().qout, Money::whole(1));
    EXPECT_EQ(row().jam, Money::parse("75.5"));

    const sg::ServiceGoodsRow gone = row();
    // Choosing other goods changed the row in place: it still has the id it was added with.
    EXPECT_EQ(gone.id, id);
    list.remove(gone);
    // Changing a deleted row is reported as stale, not passed over in silence.
    EXPECT_THROW(list.setQuantity(gone, "2"), StaleRowError);
}

// Two workstations on one row of a service's goods: a change or a delete over the other's
// later change or delete is refused as stale, and the other's row stays as it left it.
TEST_P(ServiceGoodsTest, ChangesOverAnotherWorkstationsLaterChangeAreRefused) {
    auto second = openSecond();
    sg::ServiceGoodsList mine(db, state), theirs(*second, state);
    using Change = std::function<void(sg::ServiceGoodsList&, const sg::ServiceGoodsRow&)>;
    // Each change differs from the fresh row, which has goods 3, quantity 1 and price 75.5. Every
    // one is tried against every other, 4 × 4 = 16 pairs, including the same change on both sides.
    const std::pair<const char*, Change> changes[] = {
        {"quantity", [](sg::ServiceGoodsList& l, const sg::ServiceGoodsRow& r) { l.setQuantity(r, "4"); }},
        {"price", [](sg::ServiceGoodsList& l, const sg::ServiceGoodsRow& r) { l.setPrice(r, "10"); }},
        {"goods", [&](sg::ServiceGoodsList& l, const sg::ServiceGoodsRow& r) { l.setGoods(r, picked(2)); }},
        {"delete", [](sg::ServiceGoodsList& l, const sg::ServiceGoodsRow& r) { l.remove(r); }},
    };
    for (const auto& [theirName, theirChange] : changes)
        for (const auto& [myName, myChange] : changes) {
            const std::string name = std::string(theirName) + " then " + myName;
            // Emptying the table first makes sure that front() is the row added in this pass.
            db.exec("DELETE FROM Anbar_Itm_Set_Masraf_Darman");
            mine.addGoods(500, 0, picked(3));
            // Both sides work from this one copy, so it is out of date for the second as soon as
            // the first has made its change.
            const sg::ServiceGoodsRow read = mine.rows(500, 0).front();
            theirChange(theirs, read);
            // Records what the other workstation left, before the refused change is tried.
            const auto left = theirs.rows(500, 0);
            EXPECT_THROW(myChange(mine, read), StaleRowError) << name;
            const auto now = mine.rows(500, 0);
            // Stops the test if the sizes differ, since the lines below index both lists.
            ASSERT_EQ(now.size(), left.size()) << name;
            if (now.empty()) continue;
            EXPECT_EQ(now[0].codeKala, left[0].codeKala) << name;
            EXPECT_EQ(now[0].qout, left[0].qout) << name;
            EXPECT_EQ(now[0].fi, left[0].fi) << name;
            EXPECT_EQ(now[0].jam, left[0].jam) << name;
            // An equal version shows that the refused change did not touch the row at all.
            EXPECT_EQ(now[0].version, left[0].version) << name;
        }
}

// The window tells a quantity typed over another workstation's change and shows the list as
// it is now.
TEST_P(ServiceGoodsTest, WindowRefusesAQuantityOverAnotherWorkstationsChange) {
    sg::ServiceGoodsList(db, state).addGoods(500, 0, picked(1));
    // Has to be set before the window is built, which takes its service from here.
    state.Code_Darman_Entekhabi = 500;
    sg::TF_Set_Masraf_Darman w(state);
    QStringList told;
    w.tell = [&](const QString& t) { told << t; };
    auto second = openSecond();
    sg::ServiceGoodsList theirs(*second, state);
    // Made after the window has read the row, so the window now holds an old copy.
    theirs.setPrice(theirs.rows(500, 0).front(), "10");
    QTableWidget* g = w.DBG_Set_Masraf_Darman;
    // Setting the cell's text acts like typing in the grid and starts the save.
    g->item(0, sg::TF_Set_Masraf_Darman::CQout)->setText("3");
    QApplication::processEvents();
    EXPECT_EQ(told, QStringList{rowversion::staleMessage()});
    // The typed 3 is dropped and the row is read again, which also brings in the other
    // workstation's price of 10.
    EXPECT_EQ(g->item(0, sg::TF_Set_Masraf_Darman::CQout)->text(), "1");
    EXPECT_EQ(g->item(0, sg::TF_Set_Masraf_Darman::CFi)->text(), "10");
    // The stored amount is still 1 × 10, so the refused quantity reached no column.
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT Jam FROM Anbar_Itm_Set_Masraf_Darman")), Money::whole(10));
}

TEST_P(ServiceGoodsTest, WithoutTheSettingsRightTheListIsReadOnly) {
    sg::ServiceGoodsList list(db, state);
    list.addGoods(500, 0, picked(1));
    const sg::ServiceGoodsRow read = list.rows(500, 0).front();
    // Taken away after the list was built, so the right has to be checked at each call and not
    // just once at construction.
    state.rights.insert("ab_tanzimat", 0);
    EXPECT_FALSE(list.canEdit());
    EXPECT_THROW(list.addGoods(500, 0, picked(2)), InputError);
    EXPECT_THROW(list.setQuantity(read, "3"), InputError);
    EXPECT_THROW(list.remove(read), InputError);
    EXPECT_EQ(list.rows(500, 0).size(), 1u);

    state.Code_Darman_Entekhabi = 500;
    sg::TF_Set_Masraf_Darman w(state);
    QStringList told;
    w.tell = [&](const QString& t) { told << t; };
    QApplication::processEvents();
    EXPECT_EQ(told, QStringList{sg::texts::NoPermission});
    // With the right there would be two rows: the stored one and an empty one for adding.
    EXPECT_EQ(w.DBG_Set_Masraf_Darman->rowCount(), 1) << "no new row to fill";
    EXPECT_EQ(w.DBG_Set_Masraf_Darman->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_P(ServiceGoodsTest, WindowAddsEditsAndFiltersByDoctor) {
    // The doctors' table has to exist and be filled before the window is built, because its name
    // list is loaded from there.
    schema::ensureTable(db, "pezeshkan", {"code_pezeshk INTEGER NOT NULL", "name_pezeshk VARCHAR(100)",
                                          "active {FLAG} DEFAULT 1 NOT NULL"}, {"PRIMARY KEY (code_pezeshk)"});
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (9, 'Dr Nine'), (8, 'Dr Eight')");
    state.Code_Darman_Entekhabi = 500;
    state.warehouse.Masraf_Darman_Caption = "   كالاي مصرفي بابت    x   كد :  500     12";
    sg::TF_Set_Masraf_Darman w(state);
    QStringList told;
    w.tell = [&](const QString& t) { told << t; };
    qint64 next = 1;
    // Captures next by reference, so changing that number later changes which goods are picked.
    w.pickGoods = [&]() -> std::optional<sg::PickedGoods> { return picked(next); };
    EXPECT_EQ(w.windowTitle(), "   كالاي مصرفي بابت    x   كد :  500     12");
    // Two doctors and the empty entry that stands for the general list.
    EXPECT_EQ(w.DBLCB_Name_Pezeshk->count(), 3);

    QTableWidget* g = w.DBG_Set_Masraf_Darman;
    ASSERT_EQ(g->rowCount(), 1);
    w.chooseGoods(0);   // the new row
    // Choosing goods on the empty row stores it, and a new empty row follows.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, sg::TF_Set_Masraf_Darman::CCodeKala)->text(), "1");
    EXPECT_EQ(g->item(0, sg::TF_Set_Masraf_Darman::CQout)->text(), "1");

    g->item(0, sg::TF_Set_Masraf_Darman::CQout)->setText("3");
    QApplication::processEvents();
    // 3 × 2000, worked out again from the new quantity.
    EXPECT_EQ(g->item(0, sg::TF_Set_Masraf_Darman::CJam)->text(), Money::whole(6000).toDisplayText());
    g->item(0, sg::TF_Set_Masraf_Darman::CQout)->setText("x");
    QApplication::processEvents();
    EXPECT_EQ(told.size(), 1);
    // The refused letter gives one message, and the cell goes back to the stored quantity.
    EXPECT_EQ(g->item(0, sg::TF_Set_Masraf_Darman::CQout)->text(), "3");

    // Doctor 9's own list, started from its code box.
    w.E_Code_Pezeshk->setText("9");
    // setText does not send editingFinished, so the test sends it in place of the user leaving the
    // box.
    emit w.E_Code_Pezeshk->editingFinished();
    EXPECT_EQ(w.DBLCB_Name_Pezeshk->currentText(), "Dr Nine");
    // Only the empty row shows: the general goods are not copied into a doctor's list.
    EXPECT_EQ(g->rowCount(), 1);
    next = 3;
    w.chooseGoods(0);
    EXPECT_EQ(w.doctor(), 9);
    EXPECT_EQ(std::vector<qint64>{sg::ServiceGoodsList(db, state).rows(500, 9).front().codeKala}, std::vector<qint64>{3});
    // Numbering starts at 1 again, although the general list already has a row 1.
    EXPECT_EQ(sg::ServiceGoodsList(db, state).rows(500, 9).front().radif, 1);

    // Back to the general list by the name list's empty entry; Ctrl+Del removes a row.
    w.DBLCB_Name_Pezeshk->setCurrentIndex(0);
    // Changing the index from code does not send activated, which Qt keeps for a choice made by
    // the user.
    emit w.DBLCB_Name_Pezeshk->activated(0);
    EXPECT_EQ(w.doctor(), 0);
    ASSERT_EQ(g->rowCount(), 2);
    // Answers yes to the question asked before deleting; it has to be in place before the key is
    // pressed.
    w.ask = [](const QString&) { return true; };
    g->setCurrentCell(0, 0);
    QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(g->rowCount(), 1);
    // The row left in the grid is the empty one; nothing is stored any more.
    EXPECT_TRUE(sg::ServiceGoodsList(db, state).rows(500, 0).empty());
}

CLINIC_ON_ENGINES(ServiceGoodsTest);

}  // namespace clinic::test
