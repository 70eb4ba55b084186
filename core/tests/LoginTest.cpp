// The login's rules and messages, the rights it loads and the restrictions' filters.
#include "core/auth/FirstAdministrator.h"
#include "core/auth/Login.h"
#include "core/auth/PasswordHash.h"
#include "core/auth/Restrictions.h"
#include "core/auth_ui/TF_Password.h"
#include "core/auth/UserColumns.h"
#include "core/connection/Connect_DataBase.h"
#include "core/outside/WebAddress.h"
#include "core/testing/TestDatabase.h"
#include "core/tests/RecordingReportHost.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::auth;

namespace {

// Each test starts with three users: 5 is active, 6 is inactive and 7 is an active administrator.
// Tests log in through Login_User or through the window, then read the result from the shared
// state. That state keeps the last login, so a test that logs in more than once calls clearLogin
// in between.
class LoginTest : public clinic::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The test's own database stands in for the connection file's.
        setConnectHook([](AppState& s) { return s.db && s.db->isOpen(); });
        // The complexity rule starts switched off. The tests about that rule switch it on
        // themselves, so a refusal elsewhere has another cause.
        setComplexity(false);
        addUser(5, "Ali", "secret123", true, false);
        addUser(6, "Reza", "password9", false, false);
        addUser(7, "Boss", "bosspass99", true, true);
    }
    void TearDown() override {
        // The hook is set through a free function and does not belong to the fixture, so it is
        // emptied here or it would stay in place for later tests.
        setConnectHook({});
        DbTest::TearDown();
    }
    void addUser(qint64 code, const QString& name, const QString& password, bool active, bool admin) {
        // Slow hashes are made once per password for the whole program.
        static QHash<QString, QString> hashes;
        // The cache is static, so it outlives the fixture object made for each test. An empty
        // password is not hashed: its row gets empty text, which is how a user without a password
        // is written.
        if (!password.isEmpty() && !hashes.contains(password)) hashes.insert(password, hashPassword(password));
        db.exec("INSERT INTO users (code_user, name_user, password, active, admin) VALUES (?,?,?,?,?)",
                {code, name, password.isEmpty() ? QStringLiteral("") : hashes.value(password), active ? 1 : 0,
                 admin ? 1 : 0});
    }
    // There is no WHERE because settinga is expected to hold a single row; with more rows this
    // would change them all.
    void setComplexity(bool on) { db.exec("UPDATE settinga SET complexity_password = ?", {on ? 1 : 0}); }
    // A refused login must leave all three untouched: the flag, the user code and the rights.
    // Checking only the flag would miss a login that loads the user first and refuses afterwards.
    void expectLoggedOut() {
        EXPECT_FALSE(state.Program_Login);
        EXPECT_EQ(state.Program_Code_User, 0);
        EXPECT_TRUE(state.rights.isEmpty());
    }
};
CLINIC_ON_ENGINES(LoginTest);

TEST_P(LoginTest, NamesCompareWithoutLetterCase) {
    for (const char* name : {"Ali", "ali", "ALI", " ali "}) {
        // Without this, the checks below could pass on what the previous spelling left in the
        // state.
        state.clearLogin();
        const LoginResult r = Login_User(state, QString::fromUtf8(name), "secret123");
        EXPECT_TRUE(r.ok()) << name << " " << r.message.toStdString();
        EXPECT_EQ(state.Program_Code_User, 5);
        // The state takes the name as stored in the users table, not as typed: " ali " still gives
        // "Ali".
        EXPECT_EQ(state.Program_Name_User, "Ali");
        EXPECT_TRUE(state.Program_Login);
    }
}

TEST_P(LoginTest, RefusalsAndTheirMessages) {
    // The status and the text are both checked, because an unknown name, a wrong password and an
    // empty password must look the same to the person typing.
    const struct { const char* name; const char* password; LoginStatus want; QString message; } cases[] = {
        {"Ali", "wrong", LoginStatus::WrongCredentials, wrongLoginText()},
        {"nobody", "secret123", LoginStatus::WrongCredentials, wrongLoginText()},
        {"Ali", "", LoginStatus::WrongCredentials, wrongLoginText()},
        {"Reza", "password9", LoginStatus::Inactive, inactiveText()},
        // An inactive user with a wrong password learns nothing about the account.
        {"Reza", "wrong", LoginStatus::WrongCredentials, wrongLoginText()},
    };
    for (const auto& c : cases) {
        state.clearLogin();
        const LoginResult r = Login_User(state, QString::fromUtf8(c.name), QString::fromUtf8(c.password));
        EXPECT_EQ(r.status, c.want) << c.name << "/" << c.password;
        EXPECT_EQ(r.message, c.message);
        expectLoggedOut();
    }
    // The wrong-login message names no user or password.
    EXPECT_FALSE(wrongLoginText().contains("admin", Qt::CaseInsensitive));
    // The literal pins the exact text, with its leading full stop and its Arabic forms of kaf and
    // yeh. Replacing those letters with the Persian forms would fail here.
    EXPECT_EQ(wrongLoginText(), ". نام كاربري ورمز عبور اشتباه مي باشد");
}

TEST_P(LoginTest, ComplexityIsCheckedBeforeAnyStateIsFilled) {
    setComplexity(true);
    // The two users sit on either side of the limit: seven characters are refused and eight are
    // accepted, even when they are all digits.
    addUser(8, "Short", "1234567", true, false);
    addUser(9, "Eight", "12345678", true, false);
    LoginResult r = Login_User(state, "Short", "1234567");
    // The password typed is the right one, so this refusal comes from the complexity rule and not
    // from the credentials.
    EXPECT_EQ(r.status, LoginStatus::WeakPassword);
    EXPECT_EQ(r.message, complexityText());
    expectLoggedOut();
    r = Login_User(state, "Eight", "12345678");
    EXPECT_TRUE(r.ok()) << r.message.toStdString();

    // settinga must hold exactly one row.
    db.exec("INSERT INTO settinga (complexity_password) VALUES (1)");
    // User 9 has just logged in, so the state must be emptied first or expectLoggedOut below would
    // find that earlier login.
    state.clearLogin();
    r = Login_User(state, "Eight", "12345678");
    EXPECT_EQ(r.status, LoginStatus::SettingsBroken);
    EXPECT_EQ(r.message, "table settinga more than one record");
    expectLoggedOut();
}

TEST(LoginText, OddInputIsRefused) {
    // True means refused. Words such as script and html are found in either letter case and inside
    // longer text, as "myHtmlx" shows, while Persian letters and digits pass.
    const struct { const char* text; bool refused; } cases[] = {
        {"ali", false}, {" ali ", true} /* blanks count as passed; the window trims first */, {"a'b", true}, {"SCRIPT", true}, {"myHtmlx", true}, {"x(y", true},
        {"x)", true}, {"a\"b", true}, {"a b", true}, {"رمز۱۲۳", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Check_Unsafe_Text(QString::fromUtf8(c.text)), c.refused) << c.text;
}

TEST_P(LoginTest, RightsAndRestrictionsAreLoaded) {
    // The row mixes yes/no rights, single numbers, lists of codes kept as text, and code_shobeh,
    // which is read back from a field of its own.
    db.exec("UPDATE users SET AB_Insert_Darman = 1, ab_Recive_SMS = 1, restricted_code_bakhsh = 3, "
            "restricted_code_bakhshha = '11,12', restricted_code_anbarha = '4', code_shobeh = 2, "
            "saghf_darsad_takhfif = 15 WHERE code_user = 5");
    ASSERT_TRUE(Login_User(state, "ali", "secret123").ok());
    // A right is found whatever the letter case of the name asked for, so callers may spell it
    // like the column or in lower case.
    EXPECT_TRUE(state.right("ab_insert_darman"));
    EXPECT_TRUE(state.right("AB_Insert_Darman"));
    EXPECT_TRUE(state.right("ab_Recive_SMS"));
    EXPECT_FALSE(state.right("AB_Edit_Darman"));
    EXPECT_FALSE(state.right("admin"));
    EXPECT_FALSE(state.Program_admin);
    EXPECT_EQ(state.restriction("restricted_code_bakhsh"), 3);
    EXPECT_EQ(state.restriction("saghf_darsad_takhfif"), 15);
    EXPECT_EQ(state.restrictionText("restricted_code_bakhshha"), "11,12");
    EXPECT_EQ(state.Program_code_shobeh, 2);
    // Keys in rights are lower case. Every login column must have one, even where its value is
    // zero, so a column added to the list but not loaded fails here.
    for (const users::UserColumn& c : users::loginColumns())
        EXPECT_TRUE(state.rights.contains(c.name.toLower())) << c.name.toStdString();
    // Only the hash is kept, and it checks the typed password (the program lock uses it).
    EXPECT_TRUE(state.Program_Password_Hash.startsWith("$argon2"));
    EXPECT_TRUE(verifyPassword("secret123", state.Program_Password_Hash));

    state.clearLogin();
    ASSERT_TRUE(Login_User(state, "boss", "bosspass99").ok());
    EXPECT_TRUE(state.Program_admin);
    EXPECT_TRUE(state.right("admin"));
}

TEST_P(LoginTest, NoPasswordReachesTheTraceOrTheTable) {
    QStringList traced;
    // The hook receives the statement's SQL text. A name or password pasted into the statement
    // instead of bound would show up there.
    db.setTraceHook([&](const QString& sql) { traced << sql; });
    ASSERT_TRUE(Login_User(state, "Ali", "secret123").ok());
    Save_New_Password(db, 5, "newsecret55");
    // The hook writes to the local list by reference, so it is removed before the list is examined
    // and goes out of scope.
    db.setTraceHook({});
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(traced.isEmpty());
    for (const QString& t : traced) {
        // Both the old and the new password contain "secret", so one search covers the login and
        // the password change.
        EXPECT_FALSE(t.contains("secret")) << t.toStdString();
        EXPECT_FALSE(t.contains("Ali")) << t.toStdString();
    }
    const QString stored = db.scalar("SELECT password FROM users WHERE code_user = 5").toString();
    EXPECT_FALSE(stored.contains("newsecret55"));
    state.clearLogin();
    EXPECT_FALSE(Login_User(state, "Ali", "secret123").ok());
    EXPECT_TRUE(Login_User(state, "Ali", "newsecret55").ok());
}

TEST_P(LoginTest, DebugSwitchOnlyForAdministrators) {
    ASSERT_TRUE(Login_User(state, "Ali", "secret123").ok());
    applyDebugRequest(state, true);
    EXPECT_FALSE(state.Program_Debug);
    state.clearLogin();
    ASSERT_TRUE(Login_User(state, "Boss", "bosspass99").ok());
    // Being an administrator is not enough: debug stays off until it is also asked for.
    applyDebugRequest(state, false);
    EXPECT_FALSE(state.Program_Debug);
    applyDebugRequest(state, true);
    EXPECT_TRUE(state.Program_Debug);
}

TEST_P(LoginTest, FirstAdministratorSetsAPasswordOnlyOnANewDatabase) {
    // The fixture's users all have passwords, and one such user is enough to make the database no
    // longer new.
    db.exec("DELETE FROM users");
    ensureFirstAdministrator(db);
    setComplexity(true);
    LoginResult r = checkUser(state, "ADMIN", "");
    ASSERT_EQ(r.status, LoginStatus::FirstPasswordNeeded);
    // While no password is set, any typed password gets the same answer and nobody is logged in.
    EXPECT_EQ(Login_User(state, "admin", "anything").status, LoginStatus::FirstPasswordNeeded);
    expectLoggedOut();

    // None of these four refusals may store a password, or the valid attempt after them would be
    // turned away. "short" fails on length, while "bad pass word" is long enough and fails on its
    // blanks.
    EXPECT_EQ(setFirstPassword(state, "admin", "").status, LoginStatus::WeakPassword);
    EXPECT_EQ(setFirstPassword(state, "admin", "short").message, complexityText());
    EXPECT_EQ(setFirstPassword(state, "admin", "bad pass word").message, unsafeText());
    EXPECT_EQ(setFirstPassword(state, "nobody", "longenough1").status, LoginStatus::WrongCredentials);
    ASSERT_TRUE(setFirstPassword(state, "admin", "longenough1").ok());

    r = Login_User(state, "admin", "longenough1");
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_TRUE(state.Program_admin);
    EXPECT_TRUE(state.right("ab_insert_darman"));
    EXPECT_TRUE(state.right("show_paziresh"));   // the first administrator can open admission
    // The first administrator is given the rights but not this restriction, which would narrow
    // what he can do.
    EXPECT_FALSE(state.right("restricted_to_tarikh"));

    // Once any user has a password, a row without one gives no way in.
    state.clearLogin();
    EXPECT_EQ(setFirstPassword(state, "admin", "takeover123").status, LoginStatus::WrongCredentials);
    // This user is active and an administrator, so the missing password is the only thing that can
    // refuse him.
    addUser(20, "Second", "", true, true);
    EXPECT_EQ(checkUser(state, "Second", "").status, LoginStatus::WrongCredentials);
    EXPECT_EQ(Login_User(state, "Second", "x").status, LoginStatus::WrongCredentials);
}

TEST_P(LoginTest, SyslogRowPerLogin) {
    Add_Record_Syslog(db, 5, "1405/09/23");
    const Row r = db.first("SELECT code_user, tarikh, computer_name FROM syslog");
    EXPECT_EQ(r.integer("code_user"), 5);
    EXPECT_EQ(r.text("tarikh"), "1405/09/23");
    EXPECT_EQ(r.text("computer_name"), "");
}

TEST_P(LoginTest, RestrictionFiltersBindTheirCodes) {
    db.exec("CREATE TABLE t_dep (code_bakhsh INTEGER)");
    for (int c : {3, 11, 12, 13}) db.exec("INSERT INTO t_dep VALUES (?)", {c});
    // The filter's text begins with " and ", so it needs a condition before it. 1 > 0 serves as
    // one, and an empty filter then counts all four rows.
    auto count = [&](const RestrictionFilter& f) {
        return db.scalar("SELECT count(*) FROM t_dep WHERE 1 > 0" + f.where, f.params).toInt();
    };
    // A single code wins over the list: 3 with "11,12" finds one row. Latin or Persian commas and
    // blanks separate codes, and old condition text still yields its codes 11 and 12. A list that
    // is filled in but cannot be read matches no row instead of lifting the restriction.
    const struct { qint64 one; const char* list; int rows; } cases[] = {
        {0, "", 4}, {3, "11,12", 1}, {0, "11,12", 2}, {0, "11 ، 12 13", 3},
        {0, "code_bakhsh=11 or code_bakhsh=12", 2}, {0, "11) or (1=1", 0}, {0, "abc", 0},
    };
    for (const auto& c : cases) {
        state.rights.insert("restricted_code_bakhsh", c.one);
        state.rights.insert("restricted_code_bakhshha", QString::fromUtf8(c.list));
        const RestrictionFilter f = departmentFilter(state);
        EXPECT_EQ(count(f), c.rows) << c.one << " " << c.list;
        // The same filter handed over as conditions must find the same rows. Here where() supplies
        // the WHERE itself, so it must also work when there is no restriction.
        const Conditions asConditions = f.conditions();
        EXPECT_EQ(db.scalar("SELECT count(*) FROM t_dep" + asConditions.where(), asConditions.values()).toInt(), c.rows)
            << "as conditions: " << c.one << " " << c.list;
        EXPECT_FALSE(f.where.contains("11")) << "codes are bound, never pasted";
    }
    state.rights.insert("restricted_code_anbarha", QString("1,12"));
    const RestrictionFilter s = storeFilter(state, "code_anbar");
    // The caller names the column, and the codes are bound as 64-bit numbers in the order of the
    // list, with one placeholder for each.
    EXPECT_EQ(s.where, " and code_anbar IN (?,?)");
    EXPECT_EQ(s.params, (QVariantList{qint64(1), qint64(12)}));
}

TEST_P(LoginTest, LoginWindowRefusesOddInputAndLogsIn) {
    TF_Password w(state);
    QStringList told;
    // Messages are collected instead of shown, so told.value(n) is the answer to the n-th refused
    // attempt, counted from zero.
    w.tell = [&](const QString& t) { told << t; };
    w.E_User_Name->setText("a'b");
    w.E_Password->setText("x");
    EXPECT_FALSE(w.okCommand());
    // The text check comes before the credentials: this name would otherwise get the wrong-login
    // message.
    EXPECT_EQ(told.value(0), unsafeText());
    w.E_User_Name->setText("ali");
    w.E_Password->setText("nope");
    EXPECT_FALSE(w.okCommand());
    EXPECT_EQ(told.value(1), wrongLoginText());
    // The window trims the password before checking it. Untrimmed, the blanks around it would be
    // refused as unsafe text.
    w.E_Password->setText(" secret123 ");
    EXPECT_TRUE(w.okCommand());
    EXPECT_TRUE(state.Program_Login);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_P(LoginTest, LoginWindowAsksTheFirstAdministratorForAPassword) {
    db.exec("DELETE FROM users");
    ensureFirstAdministrator(db);
    TF_Password w(state);
    QStringList told;
    w.tell = [&](const QString& t) { told << t; };
    // Takes the place of the prompt for a new password: the text goes out through the pointer, and
    // true means that one was entered.
    w.askNewPassword = [](QString* pw) { *pw = "firstpass1"; return true; };
    w.E_User_Name->setText("admin");
    // One press of OK covers the whole path: the message, the prompt, storing the password and
    // logging in. The password field was left empty.
    EXPECT_TRUE(w.okCommand());
    EXPECT_EQ(told.value(0), firstPasswordText());
    EXPECT_TRUE(state.Program_admin);
    state.clearLogin();
    // A fresh login shows that the password reached the database and not only the state.
    EXPECT_TRUE(Login_User(state, "admin", "firstpass1").ok());
}

// A click on "User Name :" opens the support download of the archive file, one on
// "Password :" that of the program file; neither asks for the debug switch, as a click on the
// rest of the group box does.
TEST_P(LoginTest, LabelsOpenTheSupportDownloads) {
    TF_Password w(state);
    QStringList opened;
    // Addresses are recorded instead of opened, in the order of the clicks.
    w.openAddress = [&](const QString& a) { opened << a; };
    w.show();
    QTest::mouseClick(w.L_User_Name, Qt::LeftButton);
    QTest::mouseClick(w.L_Password, Qt::LeftButton);
    EXPECT_EQ(opened, (QStringList{outside::supportArchiveAddress(), outside::supportProgramAddress()}));
    EXPECT_FALSE(w.debugRequested());
    EXPECT_EQ(w.GroupBox_Login->title(), "[  Login   ]");
    // The point lies near the box's top left corner; without one the click would land in the
    // centre.
    QTest::mouseClick(w.GroupBox_Login, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w.debugRequested()) << "the group box itself still asks for it";
    EXPECT_EQ(opened.size(), 2);
}

// The pop-up's "Help" opens the help videos, maximised and modal, before anyone logs in.
TEST_P(LoginTest, HelpOpensTheHelpVideos) {
    TF_Password w(state);
    w.show();
    QAction* help = nullptr;
    for (QAction* a : w.PopupMenu->actions())
        if (a->text() == "Help") help = a;
    ASSERT_NE(help, nullptr);
    QString opened;
    bool maximised = false;
    // This must be queued before the trigger, because a modal window holds the trigger until it is
    // closed. The timer fires inside the window's own event loop, notes its name and size, and
    // closes it so the test can go on. If no window opens, the name stays empty and the check
    // below fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            opened = m->objectName();
            maximised = m->isMaximized();
            m->close();
        }
    });
    help->trigger();
    EXPECT_EQ(opened, "TF_Movie_Help");
    EXPECT_TRUE(maximised);
}

// An installation built without an address says so instead of opening nothing in silence.
TEST(WebAddress, AMissingAddressIsSaid) {
    test::RecordingReportHost host;
    // An address of blanks alone counts as missing: the call returns false and leaves exactly one
    // message with the host.
    EXPECT_FALSE(outside::openAddress("  "));
    EXPECT_EQ(host.messages, QStringList{outside::noAddressText()});
}

}  // namespace
