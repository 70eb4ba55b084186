#include "DeskViewFixture.h"
#include "reception/bulk_edit/BulkEditMenu.h"
#include "reception/visit/VisitStore.h"

#include "core/time/Clock.h"
#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::bulkedit;

namespace {

class BulkEditTest : public test::DeskViewTest {
public:
    void SetUp() override {
        test::DeskViewTest::SetUp();
        state.Program_admin = true;
    }
    Money paid(qint64 code) {
        return Money::fromVariant(db.scalar("SELECT r_bes FROM morajeat WHERE code_morajeh=?", {code}));
    }
    bool exists(qint64 code) { return count("SELECT COUNT(*) FROM morajeat WHERE code_morajeh=?", {code}) == 1; }
    QList<qint64> audited(int operation) {
        QList<qint64> ids;
        for (const Row& r : db.rows("SELECT id_delete FROM List_Del_Edit WHERE code_amaliat=? ORDER BY id_delete",
                                    {operation}))
            ids << r.integer("id_delete");
        return ids;
    }
    // The commands over the listed lines stamp each audit text with the day alone.
    void expectDayStamps(int operation) {
        const QString day = Clock::now().toString("yyyy/MM/dd");
        for (const Row& r : db.rows("SELECT sharh FROM List_Del_Edit WHERE code_amaliat=?", {operation}))
            EXPECT_TRUE(r.text("sharh").endsWith(" " + day)) << r.text("sharh").toStdString();
    }
};
CLINIC_ON_ENGINES(BulkEditTest);

// Anyone but an administrator gets no question, no message and no change from any item.
TEST_P(BulkEditTest, OnlyAnAdministratorGetsAnyReaction) {
    state.Program_admin = false;
    db.exec("UPDATE morajeat SET select_print=1");
    auto v = view();
    for (auto run : {Edit_All_R_Bes, Delete_All_Morajeat, Del_Marked_Morajeat}) run(v);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 13);
    EXPECT_EQ(count("SELECT COUNT(*) FROM List_Del_Edit"), 0);
    EXPECT_EQ(reloads, 0);
}

// The search's percentage scales each listed paid amount to four decimals, each changed
// line with its edit audit row; permanent lines and lines outside the list stay.
TEST_P(BulkEditTest, PaidAmountsScaleByTheSearchPercentage) {
    db.exec("UPDATE morajeat SET r_bes=? WHERE code_morajeh=1", {Money::parse("100001").toVariant()});
    db.exec("UPDATE morajeat SET r_bes=? WHERE code_morajeh=2", {Money::parse("40000").toVariant()});
    db.exec("UPDATE morajeat SET code_sabt_daem_darman=1 WHERE code_morajeh=3");
    reception::search::ReportFilter f = *reception::search::lastSearch(state);
    f.params.Darsad_R_Bes_Gozaresh = 50;
    reception::search::publish(state, f);
    auto v = view();
    Edit_All_R_Bes(v);

    ASSERT_EQ(asked, QStringList{msg::editQuestion(50)});
    EXPECT_TRUE(asked.front().contains(QStringLiteral("   کلیه پرداختی رکوردها با  50   درصد")));
    EXPECT_EQ(paid(1), Money::parse("50000.5"));
    EXPECT_EQ(paid(2), Money::parse("20000"));
    EXPECT_EQ(paid(3), Money::parse("99999999999.9999"));   // permanent
    EXPECT_EQ(paid(11), Money::parse("617.2839"));
    EXPECT_EQ(paid(12), Money::parse("-100"));
    EXPECT_EQ(paid(13), Money::parse("777"));               // not listed
    const QList<qint64> edits = audited(2);
    EXPECT_EQ(edits.size(), 11);
    const Row first = db.first("SELECT tozihat FROM List_Del_Edit WHERE tozihat LIKE ?", {"Code=[1],%"});
    EXPECT_TRUE(first.text("tozihat").endsWith("Pardakhti=[100001][Edit]")) << first.text("tozihat").toStdString();
    expectDayStamps(2);
    EXPECT_EQ(reloads, 1);
}

// A percentage that leaves a paid amount as it was (100, the search's default, or a line that
// took nothing) still counts the line as edited: every listed line that is not permanent has
// its audit row and the editor's stamp, the amounts stay.
TEST_P(BulkEditTest, AmountsLeftAsTheyWereStillAuditEveryListedLine) {
    db.exec("UPDATE morajeat SET code_sabt_daem_darman=1 WHERE code_morajeh=3");
    db.exec("UPDATE morajeat SET r_bes=0 WHERE code_morajeh=4");
    db.exec("UPDATE morajeat SET code_user_edit=0");
    const Rows before = db.rows("SELECT code_morajeh, r_bes FROM morajeat ORDER BY code_morajeh");
    for (qint64 percent : {100, 50}) {
        SCOPED_TRACE(percent);
        db.exec("DELETE FROM List_Del_Edit");
        reception::search::ReportFilter f = *reception::search::lastSearch(state);
        f.params.Darsad_R_Bes_Gozaresh = percent;
        reception::search::publish(state, f);
        auto v = view();
        Edit_All_R_Bes(v);
        // Line 4 pays nothing at either percentage; at 100 no line's amount moves.
        EXPECT_EQ(audited(2).size(), 11);
        EXPECT_EQ(count("SELECT COUNT(*) FROM List_Del_Edit WHERE tozihat LIKE ?", {"Code=[4],%Pardakhti=[0][Edit]"}), 1);
        expectDayStamps(2);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_morajeh<>3 AND code_morajeh<13 AND code_user_edit=?",
                    {state.Program_Code_User}),
              11);
    // At 100 every amount stayed; the 50 that followed halved the paid ones only.
    for (const Row& r : before) {
        const qint64 code = r.integer("code_morajeh");
        const Money was = Money::fromVariant(r.value("r_bes"));
        const bool halved = code != 3 && code < 13;
        EXPECT_EQ(paid(code), halved ? was.percent(50) : was) << code;
    }
}

// Every listed line passes the single-line delete rules: the ones refused (another user's,
// permanent, with a prescription sheet) stay and are counted in one message; the others go
// with their cheques, deposits and one delete audit row each.
TEST_P(BulkEditTest, DeletingTheListKeepsWhatTheLineRulesRefuse) {
    db.exec("UPDATE morajeat SET code_sabt_daem_darman=1 WHERE code_morajeh=1");
    db.exec("UPDATE morajeat SET code_noskheh=5 WHERE code_morajeh=2");
    db.exec("INSERT INTO Cheque (code_morajeh, code_bimar) VALUES (3, 101)");
    db.exec("INSERT INTO Variz_Be_Hesab_Banki (code_morajeh, code_bimar) VALUES (4, 100)");
    auto v = view();
    Delete_All_Morajeat(v);

    EXPECT_EQ(asked, QStringList{msg::deleteAllQuestion()});
    // Lines 10-12 were written by another user, whom this receptionist may not delete for.
    for (qint64 kept : {1, 2, 10, 11, 12, 13}) EXPECT_TRUE(exists(kept)) << kept;
    // The six kept, and for each deleted (paid) line a payment line keeping what it took.
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 6 + 7);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_morajeh>13 AND r_bed=0 AND r_bes>0"), 7);
    EXPECT_EQ(audited(1), (QList<qint64>{3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Cheque"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Variz_Be_Hesab_Banki"), 0);
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(host.messages.back(), msg::refused(5));
    expectDayStamps(1);
    EXPECT_EQ(reloads, 1);
}

// Only the listed lines ticked for printing go; a tick outside the list changes nothing.
TEST_P(BulkEditTest, DeletingMarkedTakesOnlyTickedListedLines) {
    db.exec("UPDATE morajeat SET select_print=1 WHERE code_morajeh IN (2, 5, 13)");
    auto v = view();
    Del_Marked_Morajeat(v);
    EXPECT_EQ(asked, QStringList{msg::deleteMarkedQuestion()});
    EXPECT_EQ(audited(1), (QList<qint64>{2, 5}));
    EXPECT_FALSE(exists(2));
    EXPECT_FALSE(exists(5));
    EXPECT_TRUE(exists(13));
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 11 + 2);   // with the two deleted lines' payments
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_morajeh>13 AND r_bed=0 AND r_bes>0"), 2);
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
    expectDayStamps(1);
}

// The bulk items hang in the auto-refresh box's menu alone, in their order, with their
// captions exactly as written; neither the visit list's pop-up nor the totals menu shows them.
TEST(BulkEditMenuTest, ItemsStandInTheAutoRefreshBoxMenuOnly) {
    registerBulkEdit();
    const auto noop = [](const QString&) {};
    QMenu changeAll, list, totals;
    reception::admission::addChangeAllMenuItems(changeAll, noop);
    reception::admission::addDeskMenuItems(list, noop);
    reception::admission::addTotalsMenuItems(totals, noop);
    QStringList items;
    for (QAction* a : changeAll.actions()) items << a->objectName() + "=" + a->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("n_Edit_all_r_bes=اصلاح کلیه پرداختی ها"),
                                  QStringLiteral("n_delet_all_record=حذف کلیه رکوردها"),
                                  QStringLiteral("N_Delete_Marke_Record=حذف رکوردهای  انتخابی")}));
    for (const char* name : {"n_Edit_all_r_bes", "n_delet_all_record", "N_Delete_Marke_Record"}) {
        EXPECT_EQ(list.findChild<QAction*>(name), nullptr) << name;
        EXPECT_EQ(totals.findChild<QAction*>(name), nullptr) << name;
    }
}

}  // namespace
