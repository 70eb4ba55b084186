// The imaging link window over a stand-in: its settings row, its buttons and its timer.
#include "dental/imaging_ui/TEasyDent4_F.h"
#include "dental/imaging/ImagingTransfer.h"
#include "dental/tests/ImagingStandIn.h"
#include "core/module/NamedHooks.h"
#include "core/testing/TestDatabase.h"
#include "patients/image_bank_ui/TF_Bimaran_Image.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::dental::imaging;

namespace {

class ImagingWindowTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        state.Program_Tarikh = "1403/01/01";
        state.rights.insert("ab_insert_image", 1);
        // Collects messages in told in place of the window's own way of telling the user.
        TEasyDent4_F::hooks().tell = [this](QWidget*, const QString& m) { told << m; };
        db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (?, ?, ?)", {15, "Ali", "Karimi"});
        imaging.picture(1, "15", 1, 1, {"a"});
    }
    void TearDown() override {
        // The hooks are static and outlive the fixture, while the lambda holds its this pointer.
        // Left in place, it would be called on a destroyed object by a later test.
        TEasyDent4_F::hooks() = {};
        test::DbTest::TearDown();
    }
    // Saves before building because the window takes its settings from the database. A test that
    // changes imaging.settings has to do so before calling this.
    std::unique_ptr<TEasyDent4_F> open(bool active, int seconds) {
        imaging.settings.active = active;
        imaging.settings.Auto_Tarnsfer_Second = seconds;
        saveImagingSettings(db, imaging.settings);
        return std::make_unique<TEasyDent4_F>(state);
    }
    template <typename T> T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    int images() { return db.scalar("SELECT count(*) FROM Bimaran_Image").toInt(); }
    test::ImagingStandIn imaging;
    QStringList told;
};
CLINIC_ON_ENGINES(ImagingWindowTest);

TEST_P(ImagingWindowTest, ButtonsTransferWithoutATimerWhenTheLinkIsNotActive) {
    auto w = open(false, 5);
    EXPECT_EQ(told, QStringList{NotActiveText});
    w->show();
    // Five seconds are set, but the inactive flag alone is enough to keep the timer off.
    EXPECT_FALSE(w->timerRunning());
    EXPECT_EQ(w->windowTitle(), "EasyDent4_F");
    child<QPushButton>(w.get(), "BT_Send_Patient")->click();
    EXPECT_EQ(child<QLabel>(w.get(), "L_Result")->text(), PatientsDoneText + "1");
    EXPECT_EQ(imaging.db.scalar("SELECT name FROM injek WHERE chart = '15'").toString(), "Ali Karimi");
    QPushButton* get = child<QPushButton>(w.get(), "BT_Get_Image");
    // Captions are compared exactly, spelling included. The same button reads "Transfer" once a
    // run has finished.
    EXPECT_EQ(get->text(), "Get Image From EsayDent4");
    get->click();
    EXPECT_EQ(images(), 1);
    EXPECT_EQ(child<QLabel>(w.get(), "L_Result")->text(), PicturesDoneText + "1");
    EXPECT_EQ(child<QLabel>(w.get(), "L_Image_File")->text(), "i20240315_093001_0000.bmp");
    EXPECT_EQ(get->text(), "Transfer");
    // Still the single message from opening: the clicks do not repeat it.
    EXPECT_EQ(told, QStringList{NotActiveText});
}

TEST_P(ImagingWindowTest, TheTimerRunsOnlyWhileTheWindowIsOpen) {
    auto w = open(true, 5);
    EXPECT_TRUE(told.isEmpty());
    w->show();
    ASSERT_TRUE(w->timerRunning());
    // Calls the tick directly instead of waiting five seconds. One tick moves both directions, the
    // picture in and the patient out.
    w->onTimer();
    EXPECT_EQ(images(), 1);
    EXPECT_EQ(db.scalar("SELECT transferred FROM bimaran WHERE code_bimar = 15").toInt(), 1);
    w->reject();
    EXPECT_FALSE(w->timerRunning());
    // At 0 seconds there is no timer, whatever the flag says.
    auto idle = open(true, 0);
    idle->show();
    EXPECT_FALSE(idle->timerRunning());
}

TEST_P(ImagingWindowTest, AFailedConnectionIsToldAndNothingRuns) {
    // Points at a database file that does not exist, so connecting fails although the link is
    // active.
    imaging.settings.database_name = imaging.dir.filePath("missing.db");
    auto w = open(true, 5);
    w->show();
    EXPECT_FALSE(w->timerRunning());
    EXPECT_EQ(told, QStringList{ConnectFailedText});
    child<QPushButton>(w.get(), "BT_Get_Image")->click();
    // The click tries to connect again and reports again, hence the second message.
    EXPECT_EQ(told, (QStringList{ConnectFailedText, ConnectFailedText}));
    EXPECT_EQ(images(), 0);
}

TEST_P(ImagingWindowTest, LeavingAFieldPostsTheSettingsRow) {
    auto w = open(false, 0);
    QLineEdit* count = child<QLineEdit>(w.get(), "E_Count_Img");
    count->setText("7");
    // setText does not emit editingFinished, so the test sends the signal that leaving the field
    // would cause.
    emit count->editingFinished();
    QLineEdit* password = child<QLineEdit>(w.get(), "E_Password");
    password->setText("pw");
    emit password->editingFinished();
    // The field is emptied once posted, so the typed password does not stay in the window; the
    // saved one is read back below.
    EXPECT_TRUE(password->text().isEmpty());
    // Answers in place of the folder dialog, which would otherwise wait for a user.
    TEasyDent4_F::hooks().chooseFolder = [&](QWidget*, const QString&) { return imaging.dir.filePath("out"); };
    child<QPushButton>(w.get(), "BT_Destination_Path")->click();
    const ImagingSettings s = loadImagingSettings(db);
    EXPECT_EQ(s.count_img, 7);
    EXPECT_EQ(s.password, "pw");
    // The chosen folder gains a closing slash, which matters because file names are appended to
    // this path directly.
    EXPECT_EQ(s.destination_path, imaging.dir.filePath("out") + "/");
    // The image bank's menu item and every link button reach the desk by name.
    EXPECT_TRUE(modules::hasHook(patients::imagebank::DentalImagingWindow));
    EXPECT_TRUE(modules::hasHook("Link_Program_Bimar"));
}

}  // namespace
