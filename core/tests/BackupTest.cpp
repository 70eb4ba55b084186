#include "core/backup/Backup.h"
#include "core/backup/BackupFile.h"
#include "core/backup/BackupNames.h"
#include "core/backup/PgTools.h"
#include "core/backup/Restore.h"
#include "core/testing/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace clinic;
using namespace clinic::backup;

TEST(BackupNames, DialogAndAutomaticNames) {
    const QDateTime afternoon(QDate(2021, 11, 28), QTime(14, 5));
    const QDateTime morning(QDate(2021, 3, 4), QTime(9, 5));
    EXPECT_EQ(dialogFileName("Pezvan", afternoon), "Pezvan_2021_11_28_14_5");
    EXPECT_EQ(dialogFileName("Pezvan", morning), "Pezvan_2021_3_4_9_5");
    // Zero-padded, so a folder of automatic backups sorts by time; unsafe characters of a
    // computer name never reach the file system as separators.
    EXPECT_EQ(autoBackupFileName("Pezvan", morning, 7, "WS-1"), "Pezvan_20210304_0905_7_WS-1.dat");
    EXPECT_EQ(autoBackupFileName("Pezvan", afternoon, 999, "../desk:2 a"), "Pezvan_20211128_1405_999_.._desk_2_a.dat");
    EXPECT_FALSE(autoBackupFileName("a/b", morning, 0, "c\\d").contains('/'));
    const struct { const char* typed; const char* saved; } suffixes[] = {
        {"/b/Pezvan_2021_11_28_14_5", "/b/Pezvan_2021_11_28_14_5.dat"},
        {"/b/x.dat", "/b/x.dat"},
        {"/b/x.DAT", "/b/x.DAT"},
        {"/b/x.bak", "/b/x.bak.dat"},
    };
    for (const auto& c : suffixes) EXPECT_EQ(withDatSuffix(c.typed), c.saved) << c.typed;
}

TEST(BackupNames, PasswordFileEscapesItsSeparators) {
    EXPECT_EQ(pg::passwordFileLine("a:b\\c"), QByteArray("*:*:*:*:a\\:b\\\\c\n"));
}

class BackupTest : public test::DbTest {
protected:
    void TearDown() override {
        // A PostgreSQL restore keeps the former database under another name: not ours to keep.
        if (!keptAside.isEmpty() && GetParam() == Engine::Postgres) {
            ConnectionParams aside = params;
            aside.database = keptAside;
            test::dropFresh(aside);
        }
        DbTest::TearDown();
    }
    QString file(const QString& name) const { return home->path() + "/" + name; }
    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void addUser(Database& d, int code) {
        d.exec("INSERT INTO users (code_user, name_user) VALUES (?, ?)", {code, QStringLiteral("user%1").arg(code)});
    }
    int users(Database& d) { return d.scalar("SELECT count(*) FROM users WHERE code_user >= 100").toInt(); }
    // Databases a failed or cancelled restore would have left behind.
    int leftoverDatabases() {
        if (GetParam() != Engine::Postgres) return 0;
        return db.scalar("SELECT count(*) FROM pg_database WHERE datname LIKE ?", {params.database + "_rst_%"}).toInt();
    }
    RestoreOutcome restore(const QString& path, bool answer = true) {
        RestoreOutcome out = restoreDatabase(db, path, [&](const QString& q) {
            questions << q;
            return answer;
        });
        keptAside = out.keptAside;
        if (!db.isOpen()) db.open(params);   // the program would start anew
        return out;
    }
    QStringList questions;
    QString keptAside;
};
CLINIC_ON_ENGINES(BackupTest);

TEST_P(BackupTest, RestoreBringsBackTheDatabaseOfTheBackup) {
    addUser(db, 100);
    const Outcome b = writeBackup(db, file("sub/full.dat"));
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    EXPECT_EQ(kindOfFile(b.path), GetParam() == Engine::Sqlite ? FileKind::Sqlite : FileKind::PostgresDump);
    EXPECT_FALSE(QFile::exists(b.path + ".part"));
    addUser(db, 101);
    db.exec("UPDATE setting SET path_auto_backup = 'changed after the backup'");

    // Another workstation is connected: it is counted in the question and cut off after the yes.
    auto other = openSecond();
    ASSERT_EQ(users(*other), 2);
    const RestoreOutcome r = restore(b.path);
    ASSERT_EQ(r.status, RestoreOutcome::Restored) << r.error.toStdString();
    EXPECT_TRUE(r.restartNeeded());
    EXPECT_EQ(users(db), 1);
    EXPECT_NE(db.scalar("SELECT path_auto_backup FROM setting").toString(), "changed after the backup");
    if (GetParam() == Engine::Postgres) {
        EXPECT_EQ(questions, QStringList{otherConnectionsQuestion(1)});
        EXPECT_THROW(other->scalar("SELECT 1"), DbError);
        // The former database is kept aside, whole.
        ConnectionParams aside = params;
        aside.database = r.keptAside;
        Database old;
        old.open(aside);
        EXPECT_EQ(users(old), 2);
    } else {
        EXPECT_TRUE(questions.isEmpty());
        EXPECT_EQ(users(*other), 1);
        // The safety copy holds the database as it was before the restore.
        ConnectionParams safety;
        safety.sqliteFile = r.keptAside;
        Database old;
        old.open(safety);
        EXPECT_EQ(users(old), 2);
    }
    EXPECT_EQ(leftoverDatabases(), 0);
}

TEST_P(BackupTest, RefusedOrFailedRestoreLeavesTheDatabaseAsItWas) {
    addUser(db, 100);
    const bool sqlite = GetParam() == Engine::Sqlite;
    const QByteArray sqliteHead("SQLite format 3\0", 16), pgHead("PGDMP\1\14\0", 8);
    const QByteArray junk(4096, 'x');
    // SQLite that is not a backup of this program: a valid file without the setting table.
    {
        ConnectionParams foreign;
        foreign.sqliteFile = file("foreign.dat");
        Database f;
        f.open(foreign);
        f.exec("CREATE TABLE other (a INTEGER)");
        f.exec("PRAGMA journal_mode=DELETE");
    }
    const struct { const char* name; QByteArray bytes; bool refusedForEngine; } cases[] = {
        {"other-engine.dat", (sqlite ? pgHead : sqliteHead) + junk, true},
        {"unknown.dat", "not a backup at all", true},
        {"damaged.dat", (sqlite ? sqliteHead : pgHead) + junk, false},
        {"foreign.dat", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.isEmpty()) writeFile(file(c.name), c.bytes);
        const RestoreOutcome r = restore(file(c.name));
        EXPECT_EQ(r.status, RestoreOutcome::Failed);
        EXPECT_FALSE(r.error.trimmed().isEmpty());
        if (c.refusedForEngine) {
            EXPECT_EQ(r.error, refusalFor(GetParam(), kindOfFile(file(c.name))));
        }
        EXPECT_EQ(users(db), 1);
        EXPECT_EQ(leftoverDatabases(), 0);
    }
    EXPECT_NE(refusalFor(Engine::Sqlite, FileKind::PostgresDump), refusalFor(Engine::Postgres, FileKind::Sqlite));
}

TEST_P(BackupTest, DecliningTheRestoreChangesNothing) {
    if (GetParam() == Engine::Sqlite) GTEST_SKIP() << "SQLite asks nothing: no other workstation shares its file";
    const Outcome b = writeBackup(db, file("full.dat"));
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    addUser(db, 100);
    const RestoreOutcome r = restore(b.path, false);
    EXPECT_EQ(r.status, RestoreOutcome::Cancelled);
    EXPECT_FALSE(r.restartNeeded());
    EXPECT_EQ(questions, QStringList{otherConnectionsQuestion(0)});
    EXPECT_EQ(users(db), 1);
    EXPECT_EQ(leftoverDatabases(), 0);
}

TEST_P(BackupTest, ConnectionConfinedToASchemaRestoresNothing) {
    if (GetParam() == Engine::Sqlite) GTEST_SKIP() << "SQLite files hold no schemas";
    // Such a connection shares its database with other schemas: replacing the database
    // would take them too.
    const Outcome b = writeBackup(db, file("full.dat"));
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    ConnectionParams confined = params;
    confined.schema = "confined";
    Database d;
    d.open(confined);
    const RestoreOutcome r = restoreDatabase(d, b.path, [](const QString&) { return true; });
    EXPECT_EQ(r.status, RestoreOutcome::Failed);
    EXPECT_TRUE(d.isOpen());
    EXPECT_EQ(leftoverDatabases(), 0);
}

TEST_P(BackupTest, FailedBackupIsNoSuccessAndLeavesNoFile) {
    // The copy is written beside the target first; a folder in its way makes the engine fail.
    QDir().mkpath(file("blocked.dat.part"));
    const Outcome b = writeBackup(db, file("blocked.dat"));
    EXPECT_FALSE(b.ok);
    EXPECT_FALSE(b.error.isEmpty());
    EXPECT_FALSE(QFile::exists(file("blocked.dat")));
    if (GetParam() == Engine::Postgres) {
        // The tool's own words reach the user: here the server's refusal of the role.
        ConnectionParams p = params;
        p.user = "no_such_backup_role";
        const QString error = pg::dump(p, file("wrong.dat"));
        EXPECT_TRUE(error.contains("no_such_backup_role")) << error.toStdString();
        EXPECT_FALSE(QFile::exists(file("wrong.dat")));
        EXPECT_FALSE(QFile::exists(file("wrong.dat.part")));
    }
}

TEST_P(BackupTest, AutomaticBackupWritesIntoTheConfiguredFolder) {
    db.exec("UPDATE setting SET path_auto_backup = ?", {file("auto")});
    state.Program_DataBase = "Pezvan";
    state.Computer_Name = "desk1";
    const QDateTime at(QDate(2026, 1, 2), QTime(3, 4));
    const Outcome b = writeAutoBackup(db, state, at, 42);
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    EXPECT_EQ(b.path, QDir(file("auto")).filePath("Pezvan_20260102_0304_42_desk1.dat"));
    EXPECT_NE(kindOfFile(b.path), FileKind::Unknown);
}

TEST_P(BackupTest, OnlyBackupFilesMayBeDeleted) {
    const Outcome b = writeBackup(db, file("full.dat"));
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    writeFile(file("notes.dat"), "text");
    EXPECT_EQ(refusalToDelete(db.params(), b.path), "");
    EXPECT_NE(refusalToDelete(db.params(), file("notes.dat")), "");
    EXPECT_NE(refusalToDelete(db.params(), file("missing.dat")), "");
    if (GetParam() == Engine::Sqlite) {
        EXPECT_NE(refusalToDelete(db.params(), params.sqliteFile), "");
    }
}
