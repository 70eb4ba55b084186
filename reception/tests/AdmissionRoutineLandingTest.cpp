// Where the admission list stands after the routines of its menus that walk or write lines:
// the update script walks every listed line and leaves the list on the last one (read to its
// end), a return writes a counter line and the list lands on it, not on the line returned.
#include "AdmissionFixture.h"
#include "core/tests/RecordingReportHost.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/admission_ui/VisitListModel.h"
#include "reception/visit/VisitListQuery.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;

namespace {

class AdmissionRoutineLandingTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        qputenv("CLINIC_SCRIPT_COPY_FOLDER", copies.path().toUtf8());
        state.rights.insert("ab_odati", 1);
        state.Program_admin = true;
        // More lines of the fifth month than a page of the list, and a few of the fourth.
        Transaction t(db);
        for (int i = 0; i < VisitListModel::PageSize + 50; ++i) stored(-1000 - i, "1403/05/20");
        for (int i = 0; i < 3; ++i) stored(-2000 - i, "1403/04/20");
        t.commit();
    }
    void TearDown() override {
        qunsetenv("CLINIC_SCRIPT_COPY_FOLDER");
        AdmissionTest::TearDown();
    }
    void stored(qint64 code, const char* tarikh) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_pezeshk, code_bimeh, code_bakhsh, code_darman,"
                " tedad_darman, tarikh, code_shift, code_user_insert, r_azad, r_bimar, r_bed, r_bes, row_version)"
                " VALUES (?,100,5,2,1,7,1,?,1,3,?,?,?,0,0)",
                {code, tarikh, Money::whole(1000).toVariant(), Money::whole(1000).toVariant(),
                 Money::whole(1000).toVariant()});
    }
    QTemporaryDir copies;
};
CLINIC_ON_ENGINES(AdmissionRoutineLandingTest);

qint64 codeAt(QTableView* grid, int row) {
    return dynamic_cast<VisitListModel&>(*grid->model()).rowAt(row).integer("code_morajeh");
}

TEST_P(AdmissionRoutineLandingTest, ScriptAndReturnLeaveTheListWhereTheyWorked) {
    test::RecordingReportHost host;
    struct Case {
        const char* what;
        const char* month;   // the search's month
        const char* item;    // the menu item run on the list's second line
        // The line the list lands on, from the line the item ran on and the grid.
        std::function<qint64(qint64 ranOn, QTableView* grid)> landed;
    };
    const auto counterOf = [this](qint64 returned) {
        return count("SELECT code_morajeh FROM morajeat WHERE code_morajeh_odati=?", {returned});
    };
    const Case cases[] = {
        {"the update script: the last line", "05", "N2",
         [](qint64, QTableView* g) { return codeAt(g, g->model()->rowCount() - 1); }},
        {"a return: the counter line", "05", "N184", [&](qint64 ranOn, QTableView*) { return counterOf(ranOn); }},
        {"a return whose counter line the list does not show: the returned line", "04", "N184",
         [](qint64 ranOn, QTableView*) { return ranOn; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TF_Paziresh w(state);
        w.ask = [](const QString& q) { return q != msg::AskReceipt; };
        w.tell = [](const QString&) {};
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto* grid = w.findChild<QTableView*>("DBG_morajeat");
        Conditions search;
        search.add("m.tarikh BETWEEN ? AND ?",
                   {QStringLiteral("1403/%1/01").arg(c.month), QStringLiteral("1403/%1/31").arg(c.month)});
        w.deskView().showList(search, reception::visit::ListOrder::ByDate);
        grid->setCurrentIndex(grid->model()->index(1, 0));
        const qint64 ranOn = w.currentLine().code();
        ASSERT_EQ(ranOn, codeAt(grid, 1));

        w.runDeskItem(c.item);

        const qint64 expected = c.landed(ranOn, grid);
        ASSERT_NE(expected, 0);
        EXPECT_EQ(w.shownList().key(), expected);
        ASSERT_TRUE(grid->currentIndex().isValid());
        EXPECT_EQ(codeAt(grid, grid->currentIndex().row()), expected);
        EXPECT_TRUE(grid->selectionModel()->isRowSelected(grid->currentIndex().row(), {}));
        EXPECT_EQ(w.currentLine().code(), expected) << "the form shows the line landed on";
    }
}

}  // namespace
