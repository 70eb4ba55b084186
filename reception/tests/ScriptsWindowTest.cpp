/*
 * Runs the tariff window's insert-script command through its own action, against a database
 * holding two stored services. The fixture points the copy folder at a temporary directory through
 * an environment variable, which is process-wide and so is removed again in TearDown. The test
 * fills the page's boxes by object name, lets a timer answer the modal question, then looks for
 * the same file name in the export and copy folders.
 */
#include "core/state/Paths.h"
#include "core/testing/TestDatabase.h"
#include "core/tests/RecordingReportHost.h"
#include "reception/catalogue/ServiceRow.h"
#include "reception/catalogue/Catalogue.h"
#include "reception/catalogue_ui/TF_Tarif_Darman.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>

using namespace clinic;
using namespace clinic::reception;

namespace {

class ScriptsWindowTest : public test::DbTest {
protected:
    test::RecordingReportHost host;
    QTemporaryDir copyDir;

    void SetUp() override {
        DbTest::SetUp();
        qputenv("CLINIC_SCRIPT_COPY_FOLDER", copyDir.path().toUtf8());
        state.Program_Code_User = 1;
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh, active) VALUES (10, 'آزاد', 1)");
        // Two services, priced 1000 and 2000, give the listing the two rows that the file name in
        // the test counts.
        for (qint64 code : {1, 2}) {
            reception::catalogue::ServiceRow s;
            s.code_darman = code;
            s.code_bimeh = 10;
            s.name_darman = QStringLiteral("service %1").arg(code);
            s.r_azad = Money::whole(1000 * code);
            reception::catalogue::saveService(db, state, s, true);
        }
    }
    void TearDown() override {
        qunsetenv("CLINIC_SCRIPT_COPY_FOLDER");
        DbTest::TearDown();
    }
};
CLINIC_ON_ENGINES(ScriptsWindowTest);

// The tariff window carries the script page and its three commands; the first writes the
// listed rows with codes from the page's start code once the question is answered yes.
TEST_P(ScriptsWindowTest, TariffWindowWritesTheScriptFromItsPage) {
    reception::catalogue::TF_Tarif_Darman w(state);
    auto* tabs = w.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    QWidget* page = nullptr;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QStringLiteral("[ ايجاد فايل ]")) page = tabs->widget(i);
    ASSERT_NE(page, nullptr);
    for (const char* name : {"N_eijade_File_Script_Darman_0", "N_eijade_File_Script_Update_Darman"})
        EXPECT_NE(w.findChild<QAction*>(name), nullptr) << name;

    w.findChild<QLineEdit*>("E_Def_Code_Bimeh")->setText("7");
    w.findChild<QLineEdit*>("E_Def_Code_Bakhsh")->setText("3");
    w.findChild<QLineEdit*>("E_Start_Code_Darman")->setText("100");
    QTimer yes;
    QObject::connect(&yes, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Yes)->click();
    });
    // Must run before trigger(), which does not return while the question is open. The timer ticks
    // inside the box's own event loop; a tick that finds no active message box does nothing, and
    // the next one tries again.
    yes.start(20);
    QAction* insert = w.findChild<QAction*>("N_eijade_File_Script_Darman");
    ASSERT_NE(insert, nullptr);
    insert->trigger();
    EXPECT_EQ(tabs->currentWidget(), page);
    // Start code 100 is the last code taken, so two rows get 101 and 102, followed by the count 2.
    // The wildcard leaves the trailing name open.
    const QStringList files = QDir(paths::exportFolder()).entryList({"Script_Insert_7_3_101_102_2_*.sql"});
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QFile::exists(QDir(copyDir.path()).filePath(files.first())));
}

}  // namespace
