/*
 * Drives the search window's report page through its real widgets: showing the page, filtering the
 * list, walking with Enter and pressing the buttons. Widgets are found by object name, so renaming
 * one breaks these tests. What the window does is read from the morajeat_filter table, the list's
 * model and the recording host, which collects previews, designs and messages.
 */
#include "AdmissionFixture.h"
#include "core/tests/RecordingReportHost.h"
#include "reception/procedure_reports/ProcedureReportRun.h"
#include "reception/search_ui/TF_Search_Morajeat.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::search;

namespace {

class ProcedureReportPageTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        state.rights.insert("ab_report_darman", 1);
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_pezeshk) VALUES (1,'1403/05/10',100,5)");
        // A catalogue entry with nothing behind its procedure name, used to reach the
        // unknown-report message.
        db.exec("INSERT INTO SP_Daynamic_Report (code_system, report_name, sp_name, fr_name, active, rw)"
                " VALUES (1,'Unknown one','sp_nobody','x.html',1,0)");
    }
    // Records previews, designs and messages, so no real report window is needed.
    test::RecordingReportHost host;
};
CLINIC_ON_ENGINES(ProcedureReportPageTest);

// Showing the page hands the search over; the list is searched by name, Enter walks from
// the box to the list and runs the current report, an empty list does nothing; each button
// checks its own right.
TEST_P(ProcedureReportPageTest, PageListsSearchesAndRunsTheCurrentReport) {
    TF_Search_Morajeat w(state);
    // The window's own messages go into the host's list, so one list shows everything the user is
    // told, in order.
    w.tell = [&](const QString& t) { host.messages << t; };
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* pages = w.findChild<QTabWidget*>("PageControl1");
    auto* list = w.findChild<QTableView*>("DBG_SP_Daynamic_Report");
    auto* box = w.findChild<QLineEdit*>("E_Search_DR");
    ASSERT_TRUE(pages && list && box);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat_filter WHERE tarikh_from IS NOT NULL"), 0);
    // The report page is taken to be the last tab. Before this switch no filter row has a start
    // date; afterwards exactly one does, which shows that the page change stores the search.
    pages->setCurrentIndex(pages->count() - 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat_filter WHERE tarikh_from='1403/05/10'"), 1);
    // The shipped list and the entry added in SetUp.
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(box->placeholderText(), QStringLiteral("جستجوی گزارش"));

    box->setText("  nothing like it ");
    EXPECT_EQ(list->model()->rowCount(), 0);
    // Enter is pressed in both places, because each has its own handling and neither may preview
    // or complain when no report is listed.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(host.previews.isEmpty() && host.messages.isEmpty());

    box->setText(QStringLiteral("مراجعات"));
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(w.findChild<QLabel*>("L_sp_name")->text(), "sp_dr_list_morajeat");
    // Focus is set first so that the check after Enter proves the move from the box to the list.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(host.previews.size(), 1) << host.messages.join('|').toStdString();
    EXPECT_TRUE(host.previews[0].html.contains("Rezaei"));

    w.findChild<QPushButton*>("B_Design_DR")->click();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0], reception::procedurereports::msg::NoRight);
    EXPECT_TRUE(host.designs.isEmpty());

    // Leaves only the entry from SetUp in the list, so that is the report the show button runs.
    box->setText("Unknown");
    w.findChild<QPushButton*>("B_Show_DR")->click();
    // The messages are not cleared in between, so the refusal from the design button is still at
    // index 0 and the new one is at 1.
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_EQ(host.messages[1], reception::procedurereports::msg::UnknownReport + "sp_nobody");
}

// A wrong box stops the run with its message; nothing is shown.
TEST_P(ProcedureReportPageTest, WrongBoxStopsTheRun) {
    TF_Search_Morajeat w(state);
    QStringList told;
    w.tell = [&](const QString& t) { told << t; };
    w.show();
    // A word where a number is expected, so the search cannot be built from the boxes.
    w.findChild<QLineEdit*>("E_Darsad_R_Bes")->setText("half");
    w.findChild<QPushButton*>("B_Show_DR")->click();
    EXPECT_EQ(told.size(), 1);
    EXPECT_TRUE(host.previews.isEmpty());
}

}  // namespace
