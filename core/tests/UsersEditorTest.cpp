// The users editor's rules: unique names, the last administrator and the logged-in user,
// no working password for a new user, audit rows with every change, stale rows.
#include "core/auth/Login.h"
#include "core/auth/PasswordHash.h"
#include "core/auth/UserColumns.h"
#include "core/testing/TestDatabase.h"
#include "core/users_ui/TF_Users.h"
#include "core/users/UsersEditor.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::users;

namespace {

const QString& bossHash() {
    static const QString h = auth::hashPassword("bosspass");
    return h;
}

class UsersEditorTest : public clinic::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        auth::setConnectHook([](AppState& s) { return s.db && s.db->isOpen(); });
        db.exec("UPDATE settinga SET complexity_password = 0");
        db.exec("INSERT INTO users (code_user, name_user, password, active, admin) VALUES (1, 'boss', ?, 1, 1)",
                {bossHash()});
        state.Program_Code_User = 1;
        state.Program_admin = true;
        state.Program_Login = true;
        state.Program_Tarikh = "1405/09/23";
    }
    void TearDown() override {
        auth::setConnectHook({});
        DbTest::TearDown();
    }
    qint64 addUser(const QString& name, bool admin = false) {
        UserRecord r = editor.newUser();
        r.name_user = name;
        r.setFlag("admin", admin);
        return editor.save(r, true).code_user;
    }
    int auditRows() { return db.scalar("SELECT count(*) FROM List_Del_Edit").toInt(); }
    template <class F> QString refusal(F f) {
        try {
            f();
        } catch (const UserRuleError& e) {
            return e.message();
        }
        return {};
    }
    UsersEditor editor{db, state};
};
CLINIC_ON_ENGINES(UsersEditorTest);

TEST_P(UsersEditorTest, NewUserGetsNextCodeAndNoWorkingPassword) {
    const UserRecord fresh = editor.newUser();
    EXPECT_EQ(fresh.code_user, 2);
    EXPECT_EQ(fresh.name_user, "جديد؟");
    EXPECT_TRUE(fresh.active);
    for (const QString& c : bulkColumns()) EXPECT_FALSE(fresh.flag(c)) << c.toStdString();

    const qint64 code = addUser("Sara");
    EXPECT_EQ(code, 2);
    const UserRecord saved = editor.load(code);
    EXPECT_FALSE(saved.hasPassword);
    for (const char* tried : {"", "جديد؟", "x"})
        EXPECT_EQ(auth::Login_User(state, "Sara", QString::fromUtf8(tried)).status, auth::LoginStatus::WrongCredentials);

    editor.setPassword(code, "sarapass1");
    EXPECT_TRUE(editor.load(code).hasPassword);
    EXPECT_FALSE(db.scalar("SELECT password FROM users WHERE code_user = ?", {code}).toString().contains("sarapass1"));
    EXPECT_TRUE(auth::Login_User(state, "sara", "sarapass1").ok());

    db.exec("DELETE FROM users");
    EXPECT_EQ(editor.newUser().code_user, 1);   // the first user of an empty table
}

TEST_P(UsersEditorTest, NamesAreUniqueWithoutLetterCaseAndNotEmpty) {
    const qint64 sara = addUser("Sara");
    const int audits = auditRows();
    EXPECT_EQ(refusal([&] { addUser("SARA"); }), duplicateNameText());
    EXPECT_EQ(refusal([&] { addUser("  "); }), emptyNameText());
    UserRecord boss = editor.load(1);
    boss.name_user = "sara";
    EXPECT_EQ(refusal([&] { editor.save(boss, false); }), duplicateNameText());
    UserRecord self = editor.load(sara);
    self.name_user = "sara";   // renaming a user to its own name in another case is fine
    EXPECT_EQ(editor.save(self, false).name_user, "sara");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM users").toInt(), 2);
    EXPECT_EQ(auditRows(), audits + 1);
}

TEST_P(UsersEditorTest, LastActiveAdministratorAndLoggedInUserAreKept) {
    const qint64 sara = addUser("Sara", true);
    const int audits = auditRows();

    // The logged-in user cannot be deleted or lose the administrator right.
    EXPECT_EQ(refusal([&] { editor.deleteUser(1); }), currentUserDeleteText());
    EXPECT_EQ(refusal([&] { editor.revokeAllRights(1); }), currentUserAdminText());
    UserRecord boss = editor.load(1);
    boss.setFlag("admin", false);
    EXPECT_EQ(refusal([&] { editor.save(boss, false); }), currentUserAdminText());

    // Another administrator can be demoted while one active administrator remains...
    EXPECT_FALSE(editor.revokeAllRights(sara).flag("admin"));
    // ...but the last active administrator cannot be demoted, deactivated or deleted.
    state.Program_Code_User = sara;   // someone else is working now
    EXPECT_EQ(refusal([&] { editor.revokeAllRights(1); }), lastAdministratorText());
    EXPECT_EQ(refusal([&] { editor.toggleActive(1); }), lastAdministratorText());
    EXPECT_EQ(refusal([&] { editor.deleteUser(1); }), lastAdministratorText());
    const UserRecord kept = editor.load(1);
    EXPECT_TRUE(kept.flag("admin"));
    EXPECT_TRUE(kept.active);
    EXPECT_EQ(auditRows(), audits + 1) << "refused changes leave no audit row";

    // With a second active administrator the first may go.
    editor.grantAllRights(sara);
    editor.deleteUser(1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM users WHERE code_user = 1").toInt(), 0);

    // Where no administrator is left anyway (a wiped table), other edits are not blocked.
    db.exec("UPDATE users SET admin = 0");
    const qint64 plain = addUser("Plain");
    EXPECT_TRUE(editor.applyPreset(plain).active);
}

TEST_P(UsersEditorTest, EveryRightsChangeWritesAnAuditRow) {
    const qint64 sara = addUser("Sara");
    Row a = db.first("SELECT * FROM List_Del_Edit ORDER BY id DESC");
    EXPECT_EQ(a.integer("code_system"), kAuditSystemUsers);
    EXPECT_EQ(a.integer("code_user"), 1);
    EXPECT_EQ(a.text("tarikh"), "1405/09/23");

    editor.grantAllRights(sara);
    a = db.first("SELECT * FROM List_Del_Edit ORDER BY id DESC");
    EXPECT_EQ(a.integer("code_amaliat"), 2);
    EXPECT_TRUE(a.text("tozihat").startsWith(QString("code_user=[%1]").arg(sara)));
    EXPECT_TRUE(a.text("tozihat").contains("admin=[0>1]"));

    const int before = auditRows();
    editor.save(editor.load(sara), false);   // nothing changed, nothing recorded
    EXPECT_EQ(auditRows(), before);

    editor.setPassword(sara, "topsecret9");
    a = db.first("SELECT * FROM List_Del_Edit ORDER BY id DESC");
    EXPECT_FALSE(a.text("tozihat").contains("topsecret9"));

    editor.deleteUser(sara);
    a = db.first("SELECT * FROM List_Del_Edit ORDER BY id DESC");
    EXPECT_EQ(a.integer("code_amaliat"), 1);
    EXPECT_EQ(a.integer("id_delete"), sara);
}

TEST_P(UsersEditorTest, BulkCommandsAndCodeLists) {
    const qint64 sara = addUser("Sara");
    UserRecord r = editor.grantAllRights(sara);
    EXPECT_TRUE(r.flag("admin"));
    EXPECT_TRUE(r.flag("ab_insert_darman"));
    EXPECT_FALSE(r.flag("restricted_to_tarikh"));
    EXPECT_FALSE(r.flag("ab_sabt_daem_darman_after_print"));
    r = editor.revokeAllRights(sara);
    EXPECT_FALSE(r.flag("admin"));
    EXPECT_FALSE(r.active);
    r = editor.applyPreset(sara);
    EXPECT_TRUE(r.active);
    for (const QString& c : bulkColumns())
        EXPECT_EQ(r.flag(c), presetColumns().contains(c, Qt::CaseInsensitive)) << c.toStdString();

    r.set("restricted_code_bakhshha", QString("11 ، 12"));
    EXPECT_EQ(editor.save(r, false).text("restricted_code_bakhshha"), "11,12");
    r = editor.load(sara);
    r.set("restricted_code_anbarha", QString("1 or drop"));
    EXPECT_EQ(refusal([&] { editor.save(r, false); }), codeListText());
}

TEST_P(UsersEditorTest, RowChangedElsewhereIsNotOverwritten) {
    const qint64 sara = addUser("Sara");
    UserRecord mine = editor.load(sara);
    auto other = openSecond();
    other->exec("UPDATE users SET ab_print = 1, row_version = row_version + 1 WHERE code_user = ?", {sara});
    mine.setFlag("ab_insert_darman", true);
    EXPECT_THROW(editor.save(mine, false), StaleRowError);
    EXPECT_FALSE(editor.load(sara).flag("ab_insert_darman"));
}

TEST_P(UsersEditorTest, SearchByNameOrCode) {
    for (int i = 2; i <= 12; ++i) addUser(QString("user%1").arg(i));
    addUser("x12y");
    addUser(QString::fromUtf8("علي"));   // stored with the Arabic yeh
    std::vector<UserListRow> found = editor.search("12");
    std::vector<QString> names;
    for (const auto& u : found) names.push_back(u.name_user);
    EXPECT_EQ(names, (std::vector<QString>{"user12", "x12y"}));
    found = editor.search(QString::fromUtf8("علی"));   // typed with the Persian yeh
    ASSERT_EQ(found.size(), 1u);
    found = editor.search("5");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].code_user, 5);
    EXPECT_EQ(editor.search("o'; drop table users; --").size(), 0u);
    EXPECT_EQ(editor.list().size(), 14u);
}

// A right's box carries its hint where the right has one (what the permanent marking does),
// and its column name otherwise, for the administrator who reads the rights in the database.
TEST_P(UsersEditorTest, RightBoxesShowTheirHints) {
    TF_Users w(state);
    const struct {
        const char* column;
        QString tip;
    } cases[] = {
        {"ab_sabt_daem_darman", QStringLiteral("ثبت دائم(عدم حذف و ويرايش پذيرش)")},
        {"ab_sabt_daem_darman_after_print", QStringLiteral("ثبت  دائم اتوماتيك بعد از چاپ")},
        {"ab_print", QStringLiteral("ab_print")},
    };
    for (const auto& c : cases) {
        QCheckBox* box = w.checkBoxes.value(c.column);
        ASSERT_NE(box, nullptr) << c.column;
        EXPECT_EQ(box->toolTip().compare(c.tip, Qt::CaseInsensitive), 0) << c.column << " " << box->toolTip().toStdString();
    }
}

// "Password" works on the row in view: it is no part of the edit panel that browsing greys.
TEST_P(UsersEditorTest, PasswordButtonIsUsableWhileBrowsing) {
    TF_Users w(state);
    QStringList told;
    w.tell = [&](const QString& t) { told << t; };
    w.askNewPassword = [](QString* p) { *p = "fresh-pass-1"; return true; };
    ASSERT_EQ(w.mode(), TF_Users::Mode::Browse);
    ASSERT_TRUE(w.BB_Password->isEnabled());
    const QString before = db.scalar("SELECT password FROM users WHERE code_user=?", {w.currentCode()}).toString();
    QTest::mouseClick(w.BB_Password, Qt::LeftButton);
    EXPECT_NE(db.scalar("SELECT password FROM users WHERE code_user=?", {w.currentCode()}).toString(), before);
    w.insertRow();
    EXPECT_TRUE(w.BB_Password->isEnabled());
    w.cancelRow();
}

TEST_P(UsersEditorTest, WindowInsertsPostsAndDeletes) {
    TF_Users w(state);
    QStringList told;
    w.tell = [&](const QString& t) { told << t; };
    w.ask = [](const QString&) { return true; };
    ASSERT_EQ(w.DBG_Users->rowCount(), 1);
    w.insertRow();
    ASSERT_EQ(w.mode(), TF_Users::Mode::Insert);
    w.DBE_Name_User->setText("Nima");
    w.checkBoxes.value("ab_print")->setChecked(true);
    ASSERT_TRUE(w.postRow());
    EXPECT_EQ(w.DBG_Users->rowCount(), 2);
    const UserRecord nima = editor.load(w.currentCode());
    EXPECT_EQ(nima.name_user, "Nima");
    EXPECT_TRUE(nima.flag("ab_print"));

    // Number boxes read Persian digits and refuse letters with the box's name, never as 0.
    w.first();
    w.editRow();
    w.restrictionBoxes.value("saghf_darsad_takhfif")->setText(QString::fromUtf8("۱۵"));
    ASSERT_TRUE(w.postRow());
    EXPECT_EQ(editor.load(w.currentCode()).integer("saghf_darsad_takhfif"), 15);
    w.editRow();
    w.restrictionBoxes.value("saghf_darsad_takhfif")->setText("1O");
    EXPECT_FALSE(w.postRow());
    EXPECT_TRUE(told.last().contains(QString::fromUtf8("تخفیف")));
    EXPECT_EQ(editor.load(w.currentCode()).integer("saghf_darsad_takhfif"), 15);
    w.cancelRow();

    // A duplicate name is refused with the message and the row stays in insert.
    w.insertRow();
    w.DBE_Name_User->setText("NIMA");
    EXPECT_FALSE(w.postRow());
    EXPECT_EQ(told.last(), duplicateNameText());
    w.cancelRow();

    // The logged-in user's row cannot be deleted.
    w.first();
    ASSERT_EQ(w.currentCode(), 1);
    w.deleteCommand();
    EXPECT_EQ(told.last(), currentUserDeleteText());
    EXPECT_EQ(w.DBG_Users->rowCount(), 2);
}

}  // namespace
