// A centre that keeps a portrait of every patient: saving a patient without one asks for it,
// and closing the registry on the patient just registered, still without one, asks again and
// keeps the registry open.
#include "patients/tests/PatientFixture.h"
#include "core/settings/SettingsReaders.h"
#include "patients/PortraitDemand.h"
#include "patients/portrait/Portrait.h"
#include "patients/portrait_ui/PortraitBox.h"
#include "patients/registry_ui/TF_Bimaran.h"
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::portrait;

namespace {

class PortraitDemandTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        state.rights.insert("ab_insert_bimar", 1);
        state.rights.insert("ab_insert_darman", 1);
        TF_Bimaran::setDialogHooks([this](const QString& t) { messages << t; }, [](const QString&) { return true; });
        PortraitBox::setFileChooser([this](QWidget*, const QString&) {
            ++chooserOpened;
            return chosen;
        });
    }
    void TearDown() override {
        PortraitBox::setFileChooser({});
        TF_Bimaran::setDialogHooks({}, {});
        PatientTest::TearDown();
    }
    QString picture() {
        QImage img(QSize(30, 20), QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString path = files.filePath("face.png");
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    }
    // A new patient typed and saved; his code.
    qint64 registerPatient(TF_Bimaran& w) {
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClicks(w.findChild<QLineEdit*>("E_name"), "Nima");
        QTest::keyClicks(w.findChild<QLineEdit*>("E_famil"), "Tehrani");
        QTest::keyClicks(w.findChild<QLineEdit*>("E_pedar"), "Ahmad");
        w.findChild<QCheckBox*>("CB_Exit_After_Save")->setChecked(false);   // closing is tried on its own
        w.addPatient();
        EXPECT_EQ(w.rowState(), RowState::Adding);
        QCoreApplication::processEvents();
        chooseInsurer(w);
        w.savePatient();
        EXPECT_EQ(w.rowState(), RowState::Browsing);
        return db.scalar("SELECT max(code_bimar) FROM bimaran").toLongLong();
    }
    int demands() const { return int(messages.count(PortraitDemandText)); }
    QStringList messages;
    QString chosen;
    int chooserOpened = 0;
    QTemporaryDir files;
};
CLINIC_ON_ENGINES(PortraitDemandTest);

TEST_P(PortraitDemandTest, SavingAndClosingWithoutAPortraitAskForOne) {
    setSetting(db, "settingc", "required_aks_bimar", 1);
    // New patients take the next permanent code, so the one just registered holds the largest.
    setSetting(db, "settingc", "max_or_min_code_bimar", 1);
    TF_Bimaran w(state);
    const qint64 code = registerPatient(w);
    ASSERT_GT(code, 0);
    EXPECT_EQ(demands(), 1);
    EXPECT_EQ(chooserOpened, 1);
    EXPECT_FALSE(Has_Aks_Bimar(db, code));

    // Closing on him without a portrait asks again and keeps the registry open, as long as
    // no picture is chosen; once one is, the registry closes without asking.
    w.reject();
    EXPECT_EQ(demands(), 2);
    EXPECT_EQ(chooserOpened, 2);
    EXPECT_TRUE(w.isVisible());
    chosen = picture();
    w.reject();
    EXPECT_EQ(demands(), 3);
    EXPECT_TRUE(Has_Aks_Bimar(db, code));
    EXPECT_TRUE(w.isVisible());
    w.reject();
    EXPECT_EQ(demands(), 3);
    EXPECT_FALSE(w.isVisible());
}

TEST_P(PortraitDemandTest, NothingIsAskedWithTheSwitchOffOrWithoutTheRight) {
    for (const bool withRight : {true, false}) {
        setSetting(db, "settingc", "required_aks_bimar", withRight ? 0 : 1);
        if (!withRight) {
            state.rights.remove("ab_insert_bimar");
            state.rights.remove("ab_edit_bimar");
        }
        EXPECT_FALSE(portraitDemandedOnSave(db, state, 1)) << withRight;
    }
    state.rights.insert("ab_insert_bimar", 1);
    state.rights.insert("ab_edit_bimar", 1);
    put(1, {{"name", "Ali"}, {"famil", "Karimi"}});
    EXPECT_TRUE(portraitDemandedOnSave(db, state, 1));
    EXPECT_FALSE(portraitDemandedOnClose(db, state, 1, 2, 5)) << "a list of two is not the patient just registered";
    EXPECT_TRUE(portraitDemandedOnClose(db, state, 1, 1, 5));
}

}  // namespace
