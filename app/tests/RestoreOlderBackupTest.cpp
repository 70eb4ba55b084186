// A backup made by the program before an update lacks the migration steps the update brought:
// restored, it is brought up by the program's own migrations and the next login works, on
// both engines.
#include "app/AllModules.h"
#include "core/app/PostLogin.h"
#include "core/auth/Login.h"
#include "core/backup/Backup.h"
#include "core/backup/Restore.h"
#include "core/db/SchemaSteps.h"
#include "core/testing/TestDatabase.h"

#include <gtest/gtest.h>

using namespace clinic;

namespace {

// Each case swaps the registered migration sets, which belong to the whole process, for shortened
// ones, so the fixture keeps the full sets in `today` and the parameters of each older database in
// `made` for TearDown.
class RestoreOlderBackupTest : public test::DbTest {
protected:
    void SetUp() override {
        registerAllModules();
        // The full sets are copied before a test can shorten them; a copy taken later could hold a
        // shortened set, and restoreSets would then put that back.
        for (const QString& s : schema::registeredSubsystems()) today.emplace_back(s, schema::registeredSteps(s));
        DbTest::SetUp();
    }
    // A failed ASSERT leaves the test body early, perhaps while short sets or the connect hook are
    // still in place, so both are reset here and not only in the test.
    void TearDown() override {
        restoreSets();
        auth::setConnectHook({});
        for (const ConnectionParams& p : made) test::dropFresh(p);
        DbTest::TearDown();
    }
    void restoreSets() {
        for (const auto& [subsystem, steps] : today) schema::registerMigrations(subsystem, steps);
    }
    std::vector<std::pair<QString, std::vector<Migration>>> today;
    std::vector<ConnectionParams> made;
};
CLINIC_ON_ENGINES(RestoreOlderBackupTest);

TEST_P(RestoreOlderBackupTest, BackupOfAnOlderProgramIsBroughtUpAndTheNextLoginWorks) {
    const QSet<QString> programSteps = schema::registeredStepNames();
    const QString password = QStringLiteral("Older-backup-1");
    struct Case { const char* name; std::function<size_t(size_t)> kept; };
    // With five steps the first case keeps four and the second two; with one step both keep none.
    // The check for zero stops n - 1 from wrapping round, as size_t is unsigned.
    for (const Case& c : {Case{"each set without its newest step", [](size_t n) { return n ? n - 1 : 0; }},
                          Case{"the older half of each set", [](size_t n) { return n / 2; }}}) {
        SCOPED_TRACE(c.name);
        // The database of the program before the update, with a user and a patient of its own.
        for (const auto& [subsystem, steps] : today)
            schema::registerMigrations(subsystem, std::vector<Migration>(steps.begin(), steps.begin() + c.kept(steps.size())));
        made.push_back(test::freshParams(GetParam(), home->path()));
        Database old;
        old.open(made.back());
        schema::migrate(old);
        // The full sets must be back before the restore, or it would have no newer steps to bring
        // the backup up with.
        restoreSets();
        // Clears the code first, so the insert cannot clash with a row the older steps may have
        // made.
        old.exec("DELETE FROM users WHERE code_user = 100");
        old.exec("INSERT INTO users (code_user, name_user, admin, active) VALUES (100, 'older', 1, 1)");
        auth::Save_New_Password(old, 100, password);
        old.exec("UPDATE setting SET version = ?", {backup::programVersion()});
        const int oldSteps = old.scalar("SELECT count(*) FROM schema_migrations").toInt();
        // Proves the backup really lacks steps; otherwise the count after the restore would show
        // nothing.
        ASSERT_LT(oldSteps, programSteps.size());
        const backup::Outcome b = backup::writeBackup(old, home->path() + "/older.dat");
        ASSERT_TRUE(b.ok) << b.error.toStdString();
        old.close();

        backup::RestoreQuestions yes;
        yes.otherConnections = [](const QString&) { return true; };
        const backup::RestoreOutcome r = backup::restoreDatabase(db, b.path, yes);
        // The connection may be closed when the restore returns, and the queries below need it
        // open whatever the outcome.
        if (!db.isOpen()) db.open(params);
        ASSERT_EQ(r.status, backup::RestoreOutcome::Restored) << r.error.toStdString();
        EXPECT_EQ(db.scalar("SELECT count(*) FROM schema_migrations").toInt(), programSteps.size());
        EXPECT_EQ(db.scalar("SELECT name_user FROM users WHERE code_user = 100").toString(), "older");
        EXPECT_EQ(db.scalar("SELECT version FROM setting").toInt(), state.Program_Version);

        // The next login: the user of the backup with its password, then the checks after it.
        AppState next;
        next.db = &db;
        next.Program_Version = state.Program_Version;
        next.Program_Tarikh = next.Program_Tarikh_Shift = "1405/02/10";
        auth::setConnectHook([](AppState&) { return true; });
        const auth::LoginResult login = auth::Login_User(next, "older", password);
        ASSERT_TRUE(login.ok()) << login.message.toStdString();
        QStringList said;
        // Messages are gathered so that a failed run prints them, and so that the next line can
        // look for the old-version text even when the run succeeds.
        EXPECT_TRUE(PostLogin(db, next, {.message = [&](const QString& t) { said << t; }}, {}).run()) << said.join('|').toStdString();
        EXPECT_FALSE(said.contains(PostLogin::oldVersionText()));
    }
}

}  // namespace
