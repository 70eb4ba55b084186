/*
 * Exercises the report picker at two levels: the file listing for a typed fragment, and the window
 * that previews, designs or opens the folder of the chosen template. Setup writes small templates
 * into the user's copy folder, so the listing mixes them with a shipped one. The window test is
 * one running sequence: the typed filter, the selection, the recorded host calls and the rights
 * each carry over to the next step, so its order matters.
 */
#include "AdmissionFixture.h"
#include "core/tests/RecordingReportHost.h"
#include "reception/report_templates/ReportPicker.h"
#include "reception/report_templates_ui/Tselect_bimeh_report_F.h"
#include "core/report/ReportTemplates.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::reporttemplates;

namespace {

class ReportPickerTest : public test::AdmissionTest {
protected:
    test::RecordingReportHost host;
    void SetUp() override {
        AdmissionTest::SetUp();
        const QString folder = report::userCopyPath(pickerRoot());
        // QFile creates no directories, so both levels must exist before the loop opens its files.
        // Of the four names only two can be listed: notes.txt is no template and sarjam_deep.html
        // lies one level down.
        QDir().mkpath(folder + "/sarjam");
        for (const char* name : {"sarjam_mine.html", "Other.html", "notes.txt", "sarjam/sarjam_deep.html"}) {
            QFile f(folder + '/' + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The section prints the patient's name in brackets, so a preview for patient 100 must
            // contain "[Ali]"; an unbound data set would leave it out.
            f.write("<html><body>{{#DB_1_Bimar}}[{{name}}]{{/DB_1_Bimar}}</body></html>");
        }
    }
    // A failed assertion here leaves only this helper, and the calling test runs on.
    void select(QListWidget* list, const QString& name) {
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        list->setCurrentItem(items[0]);
    }
};
CLINIC_ON_ENGINES(ReportPickerTest);

// Only the root's own templates are listed, the user's beside the shipped ones; a typed
// fragment narrows them and a blank one brings them all back.
TEST_P(ReportPickerTest, ListsTheRootsTemplatesNarrowedByTheFragment) {
    const QStringList all{"FR_morajeat_list_bimar.html", "Other.html", "sarjam_mine.html"};
    EXPECT_EQ(pickerFiles(""), all);
    EXPECT_EQ(pickerFiles("   "), all);
    EXPECT_EQ(pickerFiles("sarjam"), QStringList{"sarjam_mine.html"}) << "sub-folders are never listed";
    EXPECT_EQ(pickerFiles(" SARJAM "), QStringList{"sarjam_mine.html"});
    EXPECT_EQ(pickerFiles("*"), QStringList{}) << "a typed wildcard is a character of the name";
}

// Enter in the list previews the selected file on the current row's patient and types
// nothing; Design needs the editing right; nothing selected names an empty path.
TEST_P(ReportPickerTest, WindowPreviewsAndDesignsTheSelectedFile) {
    Tselect_bimeh_report_F w(db, state, CurrentRow{100, 5, 100});
    w.show();
    auto* list = w.findChild<QListWidget*>("FileListBox_Report");
    auto* fragment = w.findChild<QLineEdit*>("E_Search_File_Name");
    QTest::keyClicks(fragment, "mine");
    ASSERT_EQ(list->count(), 1);

    // Filtering down to one file does not select it, so the path is still empty here.
    QTest::mouseClick(w.findChild<QPushButton*>("BB_Show_Report"), Qt::LeftButton);
    EXPECT_EQ(host.messages, QStringList{report::noFileMessage("")});

    select(list, "sarjam_mine.html");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews[0].html.contains("[Ali]"));
    EXPECT_EQ(fragment->text(), "mine");
    EXPECT_TRUE(w.isVisible()) << "Enter stays in the list";

    // The empty-path message is still recorded and would break the whole-list comparison below.
    host.messages.clear();
    QTest::mouseClick(w.findChild<QPushButton*>("BB_Design_Report"), Qt::LeftButton);
    EXPECT_EQ(host.messages, QStringList{"no permission"});
    EXPECT_TRUE(host.designs.isEmpty());
    // Granted while the window is open: the same button now works, so the right is checked at each
    // click.
    state.rights.insert("ab_edit_fastreport", 1);
    QTest::mouseClick(w.findChild<QPushButton*>("BB_Design_Report"), Qt::LeftButton);
    ASSERT_EQ(host.designs.size(), 1);
    EXPECT_EQ(host.designs[0][0], w.selectedPath());

    QTest::mouseClick(w.findChild<QPushButton*>("BB_Report_Path"), Qt::LeftButton);
    EXPECT_EQ(host.folders, QStringList{report::userCopyPath(pickerRoot())});
}

}  // namespace
