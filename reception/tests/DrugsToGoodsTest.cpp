#include "core/module/NamedHooks.h"
#include "core/testing/TestDatabase.h"
#include "reception/catalogue_ui/TF_Tarif_Darman.h"
#include "core/prompts/Prompts.h"
#include "reception/goods_issue/DrugsToGoods.h"
#include "warehouse/goods/GoodsForDesksBelow.h"

#include <QAction>

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::goodsissue;

namespace {

class DrugsToGoodsTest : public test::DbTest {
protected:
    void TearDown() override {
        modules::setHook(ConsumablesWindow, {});
        modules::setHook(GroupPickerWindow, {});
        DbTest::TearDown();
    }
    static DrugRow drug(int daro, const char* name, const char* ertebat, const char* barcode, const char* price) {
        return {daro, QString::fromUtf8(name), ertebat, barcode, Money::parse(price)};
    }
    qint64 goods() { return db.scalar("SELECT COUNT(*) FROM kala").toLongLong(); }
};
CLINIC_ON_ENGINES(DrugsToGoodsTest);

// Only drug rows go, each once: a goods row with the same technical number AND bar code is
// there already (one matching on one of them only is another item), and a repeat inside
// the list is sent once. New codes follow the register's largest; the fields map as told.
TEST_P(DrugsToGoodsTest, SendsEachMissingDrugOnceWithItsMapping) {
    db.exec("INSERT INTO kala (code_kala, name_kala, shomareh_fani, barcode) VALUES (40, 'old', 'E1', 'B1')");
    const std::vector<DrugRow> rows = {
        drug(2, "already there", "E1", "B1", "5"),
        drug(1, "a service", "E9", "B9", "5"),
        drug(2, "آموکسی سیلین", "E1", "B2", "12500.5"),
        drug(2, "same link other bar code twice", "E1", "B2", "1"),
        drug(2, "gauze", "E3", "B1", "300"),
    };
    EXPECT_EQ(warehouse::copyDrugsToGoods(db, state, rows, {4, 9}), 2);
    ASSERT_EQ(goods(), 3);
    const Row k = db.first("SELECT * FROM kala WHERE code_kala = 41");
    EXPECT_EQ(k.text("name_kala"), QStringLiteral("آموکسی سیلین"));
    EXPECT_EQ(k.text("shomareh_fani"), "E1");
    EXPECT_EQ(k.text("barcode"), "B2");
    EXPECT_EQ(k.integer("code_unit"), 1);
    EXPECT_EQ(Money::fromVariant(k.value("mojodi")), Money());
    EXPECT_EQ(Money::fromVariant(k.value("fi")), Money::parse("12500.5"));
    EXPECT_EQ(Money::fromVariant(k.value("fi_forosh")), Money::parse("12500.5"));
    EXPECT_EQ(k.integer("code_goroh_kala"), 4);
    EXPECT_EQ(k.integer("code_tabagheh_kala"), 9);
    EXPECT_EQ(db.scalar("SELECT name_kala FROM kala WHERE code_kala = 42").toString(), "gauze");
    // A second run sends nothing.
    EXPECT_EQ(warehouse::copyDrugsToGoods(db, state, rows, {4, 9}), 0);
    EXPECT_EQ(goods(), 3);
}

// An empty register starts at code 1; a failing row leaves none of the copy behind.
TEST_P(DrugsToGoodsTest, AnEmptyRegisterStartsAtOneAndAFailureKeepsNothing) {
    EXPECT_EQ(warehouse::copyDrugsToGoods(db, state, {drug(2, "a", "E1", "B1", "1")}, {}), 1);
    EXPECT_EQ(db.scalar("SELECT code_kala FROM kala").toLongLong(), 1);
    // The technical number is held in 50 characters: PostgreSQL turns a longer one away.
    // SQLite does not check widths, so there a trigger turns the same row away.
    db.exec("DELETE FROM kala");
    const QString tooLong(60, 'x');
    std::vector<DrugRow> rows = {drug(2, "b", "E2", "B2", "1"), {2, "c", tooLong, "B3", Money()}};
    if (db.engine() == Engine::Sqlite) {
        db.exec("CREATE TRIGGER kala_refuse BEFORE INSERT ON kala WHEN NEW.barcode = 'B3'"
                " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    EXPECT_THROW(warehouse::copyDrugsToGoods(db, state, rows, {}), DbError);
    EXPECT_EQ(goods(), 0);
}

// "M" hands the current service to the goods-per-service window with its caption; the
// group and class button fills the page's boxes from the picker's hand-back.
TEST_P(DrugsToGoodsTest, TheTariffWindowsGoodsButtonsGoThroughTheNamedWindows) {
    db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh, active) VALUES (10, 'free', 1)");
    db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, code_ertebat, active)"
            " VALUES (5, 'Filling', 10, 0, '9001', 1)");
    QVariantList opened;
    modules::setHook(ConsumablesWindow, [&](AppState& s, const QVariantList&) {
        opened = {s.Code_Darman_Entekhabi, s.service.Code_Ertebat_Entekhabi, s.service.Name_Darman_Entekhabi,
                  s.warehouse.Masraf_Darman_Caption};
        return QVariant();
    });
    modules::setHook(GroupPickerWindow, [](AppState& s, const QVariantList&) {
        s.warehouse.Code_Goroh_Kala_Entekhabi = 12;
        s.warehouse.Code_Tabagheh_Kala_Entekhabi = 34;
        return QVariant();
    });
    reception::catalogue::TF_Tarif_Darman w(state);
    w.findChild<QPushButton*>("BB_kalay_Masraf_Darman")->click();
    EXPECT_EQ(opened, (QVariantList{5, "9001", "Filling", consumablesCaption(5, "Filling", "9001")}));
    EXPECT_EQ(consumablesCaption(5, "Filling", "9001"), QStringLiteral("   كالاي مصرفي بابت    Filling   كد :  5     9001"));
    w.findChild<QPushButton*>("BB_Select_Tabagheh_and_Goroh")->click();
    EXPECT_EQ(w.findChild<QLineEdit*>("E_Code_Goroh_Kala")->text(), "12");
    EXPECT_EQ(w.findChild<QLineEdit*>("E_Code_Tabagheh_Kala")->text(), "34");
}

// The tariff window's command hands its listed rows to the warehouse, which explains, asks,
// copies the drug rows and says how many went; only the administrator may start it.
TEST_P(DrugsToGoodsTest, TheTariffWindowsCopyGoesThroughTheWarehouse) {
    db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh, active) VALUES (10, 'free', 1)");
    db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, code_ertebat, barcode, code_daro,"
            " r_azad, active) VALUES (5, 'Filling', 10, 0, '9001', 'F1', 1, 100, 1),"
            " (6, 'Cefixime', 10, 0, '9002', 'C1', 2, 2500.5, 1), (7, 'Gauze', 10, 0, '9003', 'G1', 2, 300, 1)");
    const struct {
        bool admin, yes;
        QStringList questions, messages;
        qint64 goods;
    } cases[] = {
        {false, true, {}, {reception::catalogue::msg::NoRightShort}, 0},
        {true, false, {warehouse::drugcopy::Question}, {warehouse::drugcopy::information()}, 0},
        {true, true, {warehouse::drugcopy::Question}, {warehouse::drugcopy::information(), warehouse::drugcopy::Sent + "2"}, 2},
    };
    for (const auto& c : cases) {
        state.Program_admin = c.admin;
        prompting::ScriptedPrompts prompts(c.yes);
        reception::catalogue::TF_Tarif_Darman w(state);
        w.findChild<QAction*>("N_Copy_Daro_To_Anbar")->trigger();
        EXPECT_EQ(prompts.questions, c.questions) << c.admin << c.yes;
        EXPECT_EQ(prompts.messages, c.messages) << c.admin << c.yes;
        EXPECT_EQ(goods(), c.goods) << c.admin << c.yes;
    }
    EXPECT_EQ(db.scalar("SELECT name_kala FROM kala WHERE shomareh_fani='9002' AND barcode='C1'").toString(), "Cefixime");
}

}  // namespace
