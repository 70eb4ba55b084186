// The national health-insurance service inside the program: its settings row with the
// password kept encrypted, the load after login, the routines the patient registry and
// admission call, and the window's buttons and administrators' Config page.
#include "core/app/MenuCommands.h"
#include "core/connection/Ramz_Text.h"
#include "core/module/NamedHooks.h"
#include "core/testing/TestDatabase.h"
#include "core/tests/RecordingReportHost.h"
#include "insurance/national_service/NationalService.h"
#include "insurance/national_service_ui/NationalServiceRegistration.h"
#include "insurance/national_service_ui/Tbimeh_salamat_iranian_f.h"
#include "insurance/tests/NationalServiceFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::nationalservice;
using test::HttpStandinReply;

namespace {

class NationalServiceDeskTest : public test::DbTest {
protected:
    // The order matters: start() fills in the addresses with the server's port, saveSettings
    // writes them to the row, and only then can the load hook read that row through state.db.
    void SetUp() override {
        DbTest::SetUp();
        stand.start();
        state.db = &db;
        saveSettings(db, stand.settings, &stand.settings.password);
        service().resetSession();
        modules::callHook(LoadSettingsHook, state);
    }
    // Session and settings are dropped from the shared service, since they point at this test's
    // server, which goes away with the fixture.
    void TearDown() override {
        service().resetSession();
        service().setSettings({});
        DbTest::TearDown();
    }
    // Reads the column directly, past readSettings, so the tests see the text as it is stored and
    // not the recovered password.
    QString storedPassword() {
        return db.scalar("SELECT password FROM bimeh_salamat_iranian_set WHERE id = ?", {1}).toString();
    }
    // Finds a widget by its object name. A missing one is recorded as a failure that gives the
    // name, and null is returned.
    template <class W>
    W* child(QWidget& w, const char* name) {
        W* c = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    test::ServiceStandin stand;
    test::RecordingReportHost host;
};

}  // namespace

TEST_P(NationalServiceDeskTest, SettingsKeepThePasswordEncryptedAndLoadAfterLogin) {
    const QString stored = storedPassword();
    EXPECT_NE(stored, stand.settings.password);
    EXPECT_FALSE(stored.contains("SECRET"));
    EXPECT_TRUE(secrets::looksProtected(stored));
    const ServiceSettings loaded = service().settings();
    // The stored text differs from the password, yet the service holds the plain one: the load
    // hook has decrypted it.
    EXPECT_EQ(loaded.password, stand.settings.password);
    EXPECT_EQ(loaded.terminalId, "4711");
    EXPECT_EQ(loaded.link_service_prescription_save, stand.server.url("/save"));

    // A save without a new password keeps the stored one.
    ServiceSettings changed = loaded;
    changed.userName = "other";
    // The null pointer means no new password. The one inside changed is not written; the stored
    // text stays and still decrypts below.
    saveSettings(db, changed, nullptr);
    const SettingsRead again = readSettings(db);
    EXPECT_EQ(again.settings.userName, "other");
    EXPECT_EQ(again.settings.password, stand.settings.password);
    EXPECT_TRUE(again.problem.isEmpty());

    // A password stored by another installation cannot be recovered: said, not sent.
    db.exec("UPDATE bimeh_salamat_iranian_set SET password = ? WHERE id = ?", {stored.left(stored.size() - 4) + "AAAA", 1});
    // The last four characters of the stored text were replaced, so it can no longer be decrypted.
    // The reading reports a problem and leaves the password empty, so no garbled value can go out
    // as a password.
    const SettingsRead broken = readSettings(db);
    EXPECT_FALSE(broken.problem.isEmpty());
    EXPECT_TRUE(broken.settings.password.isEmpty());
}

TEST_P(NationalServiceDeskTest, RegistryAndAdmissionRoutinesReturnTheSummaryOrEmptyAfterTheirMessage) {
    bool found = false;
    const QString info =
        modules::callHook(CoverageHook, state, {"0012345678", "09121234567"}, &found).toString();
    // Checked on its own, so that an empty text further down means a failed inquiry and not a hook
    // nobody registered.
    EXPECT_TRUE(found);
    EXPECT_TRUE(info.startsWith(msg::covered())) << info.toStdString();
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();

    const QString summary = modules::callHook(PrescriptionHook, state, {"0012345678", "09121234567"}).toString();
    EXPECT_TRUE(summary.contains("trackingCode = TR-5")) << summary.toStdString();

    // Used up by the next /citizen call; the two hooks above have already run with the standing
    // answer.
    stand.server.queueReplies("/citizen", {HttpStandinReply::json(R"({"resCode":0,"resMessage":"بیمار یافت نشد"})")});
    EXPECT_TRUE(modules::callHook(CoverageHook, state, {"0012345678", "09121234567"}).toString().isEmpty());
    // The whole list is compared, so the prescription hook above must also have stayed silent and
    // the failure is told just once.
    EXPECT_EQ(host.messages, QStringList{"بیمار یافت نشد"});
}

TEST_P(NationalServiceDeskTest, WindowButtonsShowTheirAnswersAndAFailureChangesNothing) {
    Tbimeh_salamat_iranian_f w(state);
    EXPECT_EQ(w.windowTitle(), "بیمه سلامت ایرانیان");
    // click() runs the connected slots before it returns, so the field can be read on the next
    // line. The window need not be shown for this.
    child<QPushButton>(w, "B_token")->click();
    EXPECT_EQ(child<QLineEdit>(w, "E_token")->text(), "TOKEN-1");
    child<QPushButton>(w, "B_sessionId")->click();
    EXPECT_EQ(child<QLineEdit>(w, "E_sessionId")->text(), "SESSION-1");
    child<QPushButton>(w, "B_userinfo")->click();
    EXPECT_EQ(child<QPlainTextEdit>(w, "E_userinfo")->toPlainText(), R"({"roles":[1,2],"user":"centre"})");

    stand.server.setReply("/samad", HttpStandinReply::answer(500, ""));
    // A known text is put in first, so that a field cleared or overwritten by the failed call
    // would be noticed.
    child<QLineEdit>(w, "E_samadCode")->setText("before");
    child<QPushButton>(w, "B_SamadCode")->click();
    EXPECT_EQ(child<QLineEdit>(w, "E_samadCode")->text(), "before");
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages.first().contains("samadCode"));
}

TEST_P(NationalServiceDeskTest, OnlyAdministratorsChangeTheSettingsAndATerminalIdMustBeDigits) {
    // Set before the window is built, because its fields are checked straight after construction.
    // The inner block destroys this window before the administrator's one is made.
    state.Program_admin = false;
    {
        Tbimeh_salamat_iranian_f w(state);
        EXPECT_FALSE(child<QPushButton>(w, "B_Save_Config")->isEnabled());
        EXPECT_FALSE(child<QLineEdit>(w, "terminalId")->isEnabled());
        // The box stays empty although a password is stored, here and for administrators after a
        // save.
        EXPECT_EQ(child<QLineEdit>(w, "password")->text(), "");
    }
    state.Program_admin = true;
    Tbimeh_salamat_iranian_f w(state);
    EXPECT_EQ(child<QLineEdit>(w, "terminalId")->text(), "4711");
    const QString before = storedPassword();

    child<QLineEdit>(w, "terminalId")->setText("47x");
    child<QPushButton>(w, "B_Save_Config")->click();
    // 47x is refused as a whole: the row keeps 4711, and the user gets one message.
    EXPECT_EQ(readSettings(db).settings.terminalId, "4711");
    ASSERT_EQ(host.messages.size(), 1);

    child<QLineEdit>(w, "terminalId")->setText("5000");
    child<QLineEdit>(w, "password")->setText("new-pass");
    child<QPushButton>(w, "B_Save_Config")->click();
    const SettingsRead read = readSettings(db);
    EXPECT_EQ(read.settings.terminalId, "5000");
    EXPECT_EQ(read.settings.password, "new-pass");
    EXPECT_NE(storedPassword(), before);
    EXPECT_FALSE(storedPassword().contains("new-pass"));
    // The running service takes the saved values at once, without the load hook being called
    // again.
    EXPECT_EQ(service().settings().terminalId, "5000");
    EXPECT_EQ(child<QLineEdit>(w, "password")->text(), "");
}

TEST_P(NationalServiceDeskTest, TheMenuItemOpensTheWindow) {
    CommandHost commands;
    commands.message = [this](const QString& t) { host.messages << t; };
    MenuCommands menu(state, commands);
    ASSERT_TRUE(menu.run("N_bimeh_salamat_iranian"));
    // The menu gives back no pointer, so the window is looked for among the visible top-level
    // widgets by its object name.
    QWidget* opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == WindowClass && w->isVisible()) opened = w;
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened->findChild<QPushButton*>("B_SavePrescription"), nullptr);
    // The test disposes of the window itself; left open, it could be found by the same search in a
    // later run.
    delete opened;
}

// TEST_P bodies run only for a suite that is instantiated with parameters, which is done here.
CLINIC_ON_ENGINES(NationalServiceDeskTest);
