#include "warehouse/auto_issue/ConsumptionIssue.h"
#include "warehouse/auto_issue_ui/AutoIssueWindows.h"
#include "warehouse/auto_issue_ui/TF_List_tarikh_hay_sanad_nakhordeh.h"
#include "warehouse/tests/ConsumptionFixture.h"
#include "core/module/NamedHooks.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QTableWidget>
#include <QTest>

namespace clinic::test {
namespace ai = warehouse::autoissue;

class AutoIssueWindowTest : public ConsumptionTest {};

TEST_P(AutoIssueWindowTest, IssuesTheChosenDateAfterTheQuestionAndListsWhatIsLeft) {
    goods(1, "111", "100");
    visit(10, "1403/05/01", "111", 2);
    visit(11, "1403/05/03", "111", 1);
    visit(12, "1403/05/20", "111", 1);   // after the working date: listed too
    ai::TF_List_tarikh_hay_sanad_nakhordeh w(state);
    QStringList asked, told;
    bool yes = false;
    w.ask = [&](const QString& q) { asked << q; return yes; };
    w.tell = [&](const QString& t) { told << t; };
    QTableWidget* g = w.DBGD_DS_sanad_anbar_morajeat;
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(0, 0)->text(), "1403/05/01");
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "برای تاریخ");

    // No: nothing written, nothing shown.
    g->setCurrentCell(1, 0);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(asked, QStringList{ai::texts::issueQuestion("1403/05/03")});
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(g->rowCount(), 3);

    // Yes to both questions: the day issued, the issued goods' stock rewritten.
    yes = true;
    asked.clear();
    g->setCurrentCell(1, 0);
    w.B_Sabte_Havale_Khoroj_Anbar->click();
    EXPECT_EQ(asked, (QStringList{ai::texts::issueQuestion("1403/05/03"), ai::texts::UpdateStockQuestion}));
    EXPECT_EQ(told, QStringList{" حواله مصرف 1403/05/03 ثبت شد 1 ردیف برای 1 رکورد "});
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(1, 0)->text(), "1403/05/20");
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT mojodi FROM kala WHERE code_kala = 1")), Money::whole(-1));
}

// The stored stock moves with the issue document, as on every other path: «خیر» to the
// stock question leaves no stale figure, it only skips the full recount.
TEST_P(AutoIssueWindowTest, NoToTheStockQuestionStillMovesTheIssuedGoodsStock) {
    goods(1, "111", "100");
    goods(2, "222", "100");
    db.exec("UPDATE kala SET mojodi = ?", {Money::whole(140).toVariant()});
    visit(10, "1403/05/01", "111", 2);
    ai::TF_List_tarikh_hay_sanad_nakhordeh w(state);
    QStringList asked;
    bool recounted = false;
    w.ask = [&](const QString& q) {
        asked << q;
        return q != ai::texts::UpdateStockQuestion;
    };
    w.tell = [](const QString&) {};
    w.refreshStock = [&](qint64) { recounted = true; };
    w.DBGD_DS_sanad_anbar_morajeat->setCurrentCell(0, 0);
    w.B_Sabte_Havale_Khoroj_Anbar->click();
    ASSERT_EQ(asked, (QStringList{ai::texts::issueQuestion("1403/05/01"), ai::texts::UpdateStockQuestion}));
    EXPECT_FALSE(recounted);
    // The store holds nothing but this issue: the goods' stock is what left it.
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT mojodi FROM kala WHERE code_kala = 1")), Money::whole(-2));
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT mojodi FROM kala WHERE code_kala = 2")), Money::whole(140))
        << "goods the document does not carry keep their figure";
}

TEST_P(AutoIssueWindowTest, TheGoodsRegistersCheckOpensTheListOnlyWhenOffered) {
    goods(1, "111", "100");
    visit(10, "1403/05/20", "111", 2);   // only after the working date: not offered
    bool found = false;
    modules::callHook(ai::PendingCheckHook, state, {QVariant::fromValue<QObject*>(nullptr)}, &found);
    EXPECT_TRUE(found);
    // Offered: the modal list comes up; closed here with Esc.
    visit(11, "1403/05/02", "111", 1);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        shown = w && w->objectName() == "TF_List_tarikh_hay_sanad_nakhordeh";
        if (w) QTest::keyClick(w->findChild<QTableWidget*>("DBGD_DS_sanad_anbar_morajeat"), Qt::Key_Escape);
    });
    modules::callHook(ai::PendingCheckHook, state, {QVariant::fromValue<QObject*>(nullptr)});
    EXPECT_TRUE(shown);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Anbar_Hdr").toInt(), 0);
}

CLINIC_ON_ENGINES(AutoIssueWindowTest);

}  // namespace clinic::test
