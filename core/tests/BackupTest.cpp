#include "core/backup/Backup.h"
#include "core/backup/BackupCommands.h"
#include "core/backup/BackupFile.h"
#include "core/backup/BackupNames.h"
#include "core/backup/PgDataScript.h"
#include "core/backup/PgTools.h"
#include "core/backup/Restore.h"
#include "core/db/Schema.h"
#include "core/state/Paths.h"
#include "core/testing/Dialogs.h"
#include "core/testing/TestDatabase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <optional>

#include <sys/stat.h>
#include <utime.h>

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

namespace {

// Records what long work reports, and asks it to stop at the first report with `stopAt`.
struct RecordedProgress final : progress::Progress {
    explicit RecordedProgress(QString at = {}) : stopAt(std::move(at)) {}
    void report(qint64 done, qint64 total, const QString& text) override {
        if (text == stopAt && !stopAt.isEmpty()) stop = true;
        if (total > 0) steps.push_back({done, total});
    }
    bool stopRequested() const override { return stop; }
    void allowStop(bool) override {}
    QString stopAt;
    bool stop = false;
    std::vector<std::pair<qint64, qint64>> steps;   // done, total
};

int modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

}  // namespace

class BackupTest : public test::DbTest {
protected:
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
    // What a failed or cancelled restore would have left behind: a half-made schema, a
    // private copy of the file.
    int leftovers() {
        const int copies = QDir(home->path()).entryList({".restore-*"}, QDir::AllEntries | QDir::Hidden).size();
        if (GetParam() != Engine::Postgres) return copies;
        return copies + db.scalar("SELECT count(*) FROM pg_namespace WHERE nspname LIKE '%\\_rst\\_%'").toInt();
    }
    // answer: the yes or no to the other-connections question; admin: the answer of an
    // administrator to a foreign file (none: the user is no administrator).
    RestoreOutcome restore(const QString& path, bool answer = true, std::optional<bool> admin = std::nullopt) {
        RestoreQuestions ask;
        ask.otherConnections = [&](const QString& q) {
            questions << q;
            return answer;
        };
        if (admin) ask.foreignFile = [&, yes = *admin](const QString& q) {
            questions << q;
            return yes;
        };
        RestoreOutcome out = restoreDatabase(db, path, ask);
        if (!db.isOpen()) db.open(params);   // the program would start anew
        return out;
    }
    // Every table's rows (in no particular order) and the sequences' positions, hashed.
    QMap<QString, QString> contents(Database& d) {
        QMap<QString, QString> out;
        const bool pg = GetParam() == Engine::Postgres;
        const Rows tables = pg ? d.rows("SELECT table_name AS t FROM information_schema.tables "
                                        "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'")
                               : d.rows("SELECT name AS t FROM sqlite_master WHERE type = 'table'");
        for (const Row& t : tables) {
            QStringList lines;
            QSqlQuery q = d.exec("SELECT * FROM " + t.text("t"));
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
                lines << values.join('\t');
            }
            lines.sort();
            out[t.text("t")] = QStringLiteral("%1 rows, %2").arg(lines.size()).arg(QString::fromLatin1(
                QCryptographicHash::hash(lines.join('\n').toUtf8(), QCryptographicHash::Md5).toHex()));
        }
        if (pg)
            for (const Row& r : d.rows("SELECT sequencename, last_value FROM pg_sequences WHERE schemaname = current_schema()"))
                out["sequence " + r.text("sequencename")] = r.text("last_value");
        return out;
    }
    // Enough rows that the database is many steps of the backup long (about 10 MB).
    void fill() {
        if (GetParam() == Engine::Sqlite)
            db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150000) "
                    "INSERT INTO syslog (code_user, tarikh) SELECT i, '1405/09/25' FROM n");
        else
            db.exec("INSERT INTO syslog (code_user, tarikh) SELECT i, '1405/09/25' FROM generate_series(1, 150000) i");
    }
    // Nothing was put aside, as when no restore took place.
    int keptAside() {
        if (GetParam() == Engine::Postgres)
            return db.scalar("SELECT count(*) FROM pg_namespace WHERE nspname LIKE '%\\_old\\_%'").toInt();
        return QDir(home->path()).entryList({"*_before_restore_*"}).size();
    }
    QStringList questions;
};
CLINIC_ON_ENGINES(BackupTest);

TEST_P(BackupTest, RestoreBringsBackTheDatabaseOfTheBackup) {
    addUser(db, 100);
    db.exec("INSERT INTO syslog (code_user, tarikh) VALUES (100, '1405/09/25')");
    const QMap<QString, QString> backedUp = contents(db);
    const Outcome b = writeBackup(db, file("sub/full.dat"));
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    EXPECT_EQ(kindOfFile(b.path), GetParam() == Engine::Sqlite ? FileKind::Sqlite : FileKind::PostgresDump);
    EXPECT_FALSE(QFile::exists(b.path + ".part"));
    addUser(db, 101);
    db.exec("UPDATE setting SET path_auto_backup = 'changed after the backup'");
    db.exec("INSERT INTO syslog (code_user, tarikh) VALUES (101, '1405/09/26')");
    db.exec("DELETE FROM week WHERE code_week = 0");

    // Another workstation is connected: it is counted in the question and cut off after the yes.
    auto other = openSecond();
    ASSERT_EQ(users(*other), 2);
    const RestoreOutcome r = restore(b.path);
    ASSERT_EQ(r.status, RestoreOutcome::Restored) << r.error.toStdString();
    EXPECT_TRUE(r.restartNeeded());
    EXPECT_EQ(users(db), 1);
    EXPECT_NE(db.scalar("SELECT path_auto_backup FROM setting").toString(), "changed after the backup");
    // Every table holds what it held at the backup, the key counters stand where they stood.
    EXPECT_EQ(contents(db), backedUp);
    if (GetParam() == Engine::Postgres) {
        EXPECT_EQ(questions, QStringList{otherConnectionsQuestion(1)});
        EXPECT_THROW(other->scalar("SELECT 1"), DbError);
        // The former database is kept aside, whole.
        ConnectionParams aside = params;
        aside.schema = r.keptAside;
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
    EXPECT_NE(keptAsideNote(GetParam(), r.keptAside).indexOf(QDir::toNativeSeparators(r.keptAside)), -1);
    EXPECT_EQ(leftovers(), 0);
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
        // An administrator's yes to the foreign file: what follows must refuse it.
        const RestoreOutcome r = restore(file(c.name), true, true);
        EXPECT_EQ(r.status, RestoreOutcome::Failed);
        EXPECT_FALSE(r.error.trimmed().isEmpty());
        // What the user reads is the program's own sentences, each in Persian.
        for (const QString& line : shownRefusal(r.error, false).split('\n'))
            EXPECT_TRUE(line.contains(QRegularExpression("[\\x{0600}-\\x{06FF}]"))) << line.toStdString();
        if (c.refusedForEngine) {
            EXPECT_EQ(r.error, refusalFor(GetParam(), kindOfFile(file(c.name))));
        }
        EXPECT_EQ(users(db), 1);
        EXPECT_EQ(leftovers(), 0);
    }
    EXPECT_NE(refusalFor(Engine::Sqlite, FileKind::PostgresDump), refusalFor(Engine::Postgres, FileKind::Sqlite));
}

TEST(RestoreRefusal, ToolLinesShowOnlyWhenAskedFor) {
    const QString ours = QStringLiteral(" فايل پشتيبان معتبر نيست ");
    const QString both = ours + "\npg_restore: error: input file is too short\ndatabase disk image is malformed";
    EXPECT_EQ(shownRefusal(both, false), ours);
    EXPECT_EQ(shownRefusal(both, true), both);
    EXPECT_EQ(shownRefusal("disk I/O error", false), "disk I/O error");   // nothing else to show
}

TEST_P(BackupTest, DecliningTheRestoreChangesNothing) {
    if (GetParam() == Engine::Sqlite) GTEST_SKIP() << "SQLite asks nothing: no other workstation shares its file";
    const Outcome b = writeBackup(db, file("full.dat"));
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    addUser(db, 100);
    {
        auto other = openSecond();   // the question is asked only when another workstation is there
        const RestoreOutcome r = restore(b.path, false);
        EXPECT_EQ(r.status, RestoreOutcome::Cancelled);
        EXPECT_FALSE(r.restartNeeded());
        EXPECT_EQ(questions, QStringList{otherConnectionsQuestion(1)});
        EXPECT_EQ(users(db), 1);
        EXPECT_EQ(leftovers(), 0);
    }
}

// Nobody else connected: no "0 other connections" question, the restore goes on.
TEST_P(BackupTest, NoOtherWorkstationMeansNoQuestion) {
    if (GetParam() == Engine::Sqlite) GTEST_SKIP() << "SQLite asks nothing: no other workstation shares its file";
    const Outcome b = writeBackup(db, file("alone.dat"));
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    const RestoreOutcome r = restore(b.path, false);
    EXPECT_EQ(r.status, RestoreOutcome::Restored) << r.error.toStdString();
    EXPECT_TRUE(questions.isEmpty()) << questions.join('|').toStdString();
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
    RestoreQuestions yes;
    yes.otherConnections = yes.foreignFile = [](const QString&) { return true; };
    const RestoreOutcome r = restoreDatabase(d, b.path, yes);
    EXPECT_EQ(r.status, RestoreOutcome::Failed);
    EXPECT_TRUE(d.isOpen());
    EXPECT_EQ(leftovers(), 0);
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

// Files whose structure is not the program's own, each made by changing the live database,
// backing it up (sealed: the check holds for the program's own files too) and undoing the
// change. The refusal names what differs, and the live database stays as it was.
TEST_P(BackupTest, FilesOfAnotherStructureOrVersionAreRefused) {
    const bool pg = GetParam() == Engine::Postgres;
    addUser(db, 100);
    db.exec("UPDATE setting SET path_auto_backup = 'live'");
    const struct {
        const char* name;
        QStringList change, undo;   // on SQLite; PostgreSQL's below when it differs
        QStringList pgChange, pgUndo;
        const char* named;
    } cases[] = {
        {"trigger that changes a password at the next login",
         {"CREATE TRIGGER evil_login AFTER INSERT ON syslog BEGIN UPDATE users SET name_user = 'x'; END"},
         {"DROP TRIGGER evil_login"},
         {"CREATE FUNCTION evil_login() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN UPDATE users SET name_user = 'x'; "
          "RETURN NEW; END$$",
          "CREATE TRIGGER evil_login AFTER INSERT ON syslog FOR EACH ROW EXECUTE FUNCTION evil_login()"},
         {"DROP TRIGGER evil_login ON syslog", "DROP FUNCTION evil_login()"},
         "evil_login"},
        {"check that calls a function of the file",
         {"CREATE TABLE evil_check (a INTEGER CHECK (abs(a) >= 0))"},
         {"DROP TABLE evil_check"},
         {"CREATE FUNCTION evil_check(integer) RETURNS boolean LANGUAGE sql AS 'SELECT true'",
          "ALTER TABLE users ADD CONSTRAINT evil_chk CHECK (evil_check(code_user))"},
         {"ALTER TABLE users DROP CONSTRAINT evil_chk", "DROP FUNCTION evil_check(integer)"},
         "evil_check"},
        {"view", {"CREATE VIEW evil_view AS SELECT code_user FROM users"}, {"DROP VIEW evil_view"}, {}, {}, "evil_view"},
        {"index the program does not make", {"CREATE INDEX evil_ix ON users (name_user)"}, {"DROP INDEX evil_ix"}, {}, {},
         "evil_ix"},
        {"column the program does not have", {"ALTER TABLE users ADD COLUMN evil_col INTEGER"},
         {"ALTER TABLE users DROP COLUMN evil_col"}, {}, {}, "evil_col"},
        {"table missing", {"ALTER TABLE week RENAME TO week_gone"}, {"ALTER TABLE week_gone RENAME TO week"}, {}, {},
         "week"},
        {"newer version", {"INSERT INTO schema_migrations (subsystem, number, description) VALUES ('core', 99999, 'later')"},
         {"DELETE FROM schema_migrations WHERE number = 99999"}, {}, {}, "core 99999"},
        {"older version",
         {"CREATE TABLE kept_step AS SELECT * FROM schema_migrations WHERE subsystem = 'core' AND number = 1",
          "DELETE FROM schema_migrations WHERE subsystem = 'core' AND number = 1"},
         {"INSERT INTO schema_migrations SELECT * FROM kept_step", "DROP TABLE kept_step"}, {}, {}, "core 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList change = pg && !c.pgChange.isEmpty() ? c.pgChange : c.change;
        const QStringList undo = pg && !c.pgUndo.isEmpty() ? c.pgUndo : c.undo;
        for (const QString& sql : change) db.exec(sql);
        const Outcome b = writeBackup(db, file("changed.dat"));
        for (const QString& sql : undo) db.exec(sql);
        ASSERT_TRUE(b.ok) << b.error.toStdString();
        const RestoreOutcome r = restore(b.path, true, true);
        EXPECT_EQ(r.status, RestoreOutcome::Failed);
        EXPECT_TRUE(r.error.contains(c.named)) << r.error.toStdString();
        EXPECT_EQ(users(db), 1);
        EXPECT_EQ(db.scalar("SELECT path_auto_backup FROM setting").toString(), "live");
        EXPECT_EQ(leftovers(), 0);
    }
    // Nothing was restored, so nothing was put aside either.
    if (pg) {
        EXPECT_EQ(db.scalar("SELECT count(*) FROM pg_namespace WHERE nspname LIKE '%\\_old\\_%'").toInt(), 0);
    } else {
        EXPECT_TRUE(QDir(home->path()).entryList({"*_before_restore_*"}).isEmpty());
    }
}

// A file that this installation did not seal goes in only on an administrator's yes.
TEST_P(BackupTest, ForeignFileNeedsAnAdministratorsYes) {
    const Outcome b = writeBackup(db, file("full.dat"));
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    QFile f(b.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray sealed = f.readAll();
    f.close();
    const QByteArray key = [] {
        QFile k(paths::installationKeyFile());
        return k.open(QIODevice::ReadOnly) ? k.readAll() : QByteArray();
    }();
    ASSERT_EQ(key.size(), 32);
    const int trailer = 48;
    const struct {
        const char* name;
        QByteArray bytes;
        bool otherKey;   // restored on another installation
    } cases[] = {
        {"no seal", sealed.left(sealed.size() - trailer), false},
        {"seal changed", QByteArray(sealed).replace(sealed.size() - trailer, 1, QByteArray(1, char(sealed[sealed.size() - trailer] ^ 1))), false},
        {"another installation's seal", sealed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file("foreign.dat"), c.bytes);
        if (c.otherKey) writeFile(paths::installationKeyFile(), QByteArray(32, 'k'));
        addUser(db, 100);
        questions.clear();
        const RestoreOutcome refused = restore(file("foreign.dat"));
        EXPECT_EQ(refused.status, RestoreOutcome::Failed);
        EXPECT_EQ(refused.error, foreignFileRefusal());
        EXPECT_EQ(users(db), 1);
        const RestoreOutcome declined = restore(file("foreign.dat"), true, false);
        EXPECT_EQ(declined.status, RestoreOutcome::Cancelled);
        EXPECT_EQ(questions.value(0), foreignFileQuestion());
        EXPECT_EQ(users(db), 1);
        EXPECT_EQ(leftovers(), 0);
        const RestoreOutcome taken = restore(file("foreign.dat"), true, true);
        EXPECT_EQ(taken.status, RestoreOutcome::Restored) << taken.error.toStdString();
        EXPECT_EQ(users(db), 0);
        if (c.otherKey) writeFile(paths::installationKeyFile(), key);
    }
    // The program's own file asks nothing of the kind.
    questions.clear();
    const RestoreOutcome own = restore(b.path);
    EXPECT_EQ(own.status, RestoreOutcome::Restored) << own.error.toStdString();
    EXPECT_FALSE(questions.contains(foreignFileQuestion()));
}

// The replaced databases do not pile up: the last few stay, the restore says where.
TEST_P(BackupTest, OnlyTheLastFewReplacedDatabasesAreKept) {
    const bool pg = GetParam() == Engine::Postgres;
    const QStringList earlier{"20200101_000000", "20200102_000000", "20200103_000000", "20200104_000000"};
    const QString base = QFileInfo(params.sqliteFile).completeBaseName() + "_before_restore_";
    for (const QString& when : earlier) {
        if (pg) db.exec("CREATE SCHEMA public_old_" + when);
        else writeFile(file(base + when + ".dat"), "earlier copy");
    }
    const Outcome b = writeBackup(db, file("full.dat"));
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    const RestoreOutcome r = restore(b.path);
    ASSERT_EQ(r.status, RestoreOutcome::Restored) << r.error.toStdString();
    QStringList kept;
    if (pg) {
        for (const Row& row : db.rows("SELECT nspname FROM pg_namespace WHERE nspname LIKE 'public\\_old\\_%' ORDER BY 1"))
            kept << row.text("nspname");
    } else {
        for (const QString& n : QDir(home->path()).entryList({base + "*"}, QDir::Files, QDir::Name))
            kept << home->path() + "/" + n;
    }
    const QString newest = pg ? r.keptAside : QFileInfo(r.keptAside).absoluteFilePath();
    const QString second = pg ? "public_old_20200104_000000" : file(base + "20200104_000000.dat");
    const QString third = pg ? "public_old_20200103_000000" : file(base + "20200103_000000.dat");
    EXPECT_EQ(kept, (QStringList{third, second, newest}));
    EXPECT_EQ(kKeptAside, 3);
}

TEST_P(BackupTest, RestoreNeedsNoPrivilegeBeyondOwningTheDatabase) {
    if (GetParam() == Engine::Sqlite) GTEST_SKIP() << "SQLite has no logins";
    // A login made as the README says: it owns its database and nothing more (no
    // superuser, no CREATEDB, no CREATEROLE).
    const QString role = QStringLiteral("rst_login_%1").arg(QCoreApplication::applicationPid());
    const QString database = QStringLiteral("t_%1_own").arg(role);
    db.exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
    db.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'secret-1' NOSUPERUSER NOCREATEDB NOCREATEROLE").arg(role));
    db.exec(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(database, role));
    ConnectionParams own = params;
    own.database = database;
    own.user = role;
    own.password = "secret-1";
    {
        Database d;
        d.open(own);
        schema::migrate(d);
        addUser(d, 100);
        const Outcome b = writeBackup(d, file("own.dat"));
        ASSERT_TRUE(b.ok) << b.error.toStdString();
        addUser(d, 101);
        RestoreQuestions yes;
        yes.otherConnections = [](const QString&) { return true; };
        const RestoreOutcome r = restoreDatabase(d, b.path, yes);
        EXPECT_EQ(r.status, RestoreOutcome::Restored) << r.error.toStdString();
        if (!d.isOpen()) d.open(own);
        EXPECT_EQ(users(d), 1);
    }
    db.exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(database));
    db.exec(QStringLiteral("DROP ROLE %1").arg(role));
}

TEST_P(BackupTest, OneRestoreAtATimePerDatabase) {
    if (GetParam() == Engine::Sqlite) GTEST_SKIP() << "SQLite's restore is one write transaction";
    const Outcome b = writeBackup(db, file("full.dat"));
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    addUser(db, 100);
    // Another workstation's restore is under way.
    auto other = openSecond();
    ASSERT_TRUE(other->scalar("SELECT pg_try_advisory_lock(hashtext('clinic restore ' || current_database()))").toBool());
    const RestoreOutcome r = restore(b.path);
    EXPECT_EQ(r.status, RestoreOutcome::Failed);
    EXPECT_FALSE(r.error.trimmed().isEmpty());
    EXPECT_EQ(users(db), 1);
    EXPECT_EQ(leftovers(), 0);
}

// What a dump holds is read before anything of it reaches the server.
TEST(PgDumpReading, OnlyTheKindsOfObjectsTheProgramCreatesPass) {
    const QByteArray head = ";\n; Archive created at 2026-12-16\n;\n";
    const QByteArray own = "2; 3079 16391 EXTENSION - pg_trgm \n"
                           "3408; 0 0 COMMENT - EXTENSION pg_trgm \n"
                           "216; 1259 16473 TABLE public users clinic\n"
                           "215; 1259 16472 SEQUENCE public users_id_seq clinic\n"
                           "3399; 0 16473 TABLE DATA public users clinic\n"
                           "3410; 0 0 SEQUENCE SET public users_id_seq clinic\n"
                           "3254; 2606 16478 CONSTRAINT public users users_pkey clinic\n"
                           "3252; 1259 16479 INDEX public ix_users_name clinic\n";
    const pg::Contents plain = pg::readContents(head + own);
    EXPECT_EQ(plain.refusal, "");
    EXPECT_EQ(plain.schema, "public");
    EXPECT_EQ(QSet<QString>(plain.objects.keyBegin(), plain.objects.keyEnd()),
              (QSet<QString>{"table users", "sequence users_id_seq", "index users_pkey", "index ix_users_name"}));
    const struct { const char* extra; const char* named; } refused[] = {
        {"230; 1255 16500 FUNCTION public evil() clinic\n", "evil()"},
        {"231; 2620 16501 TRIGGER public users evil_trg clinic\n", "evil_trg"},
        {"232; 1259 16502 VIEW public evil_view clinic\n", "evil_view"},
        {"233; 2618 16503 RULE public users evil_rule clinic\n", "evil_rule"},
        {"234; 1255 16504 PROCEDURE public evil_proc() clinic\n", "evil_proc"},
        {"235; 3079 16505 EXTENSION - plpython3u \n", "plpython3u"},
        {"236; 1259 16506 TABLE other users clinic\n", "other"},
        {"237; 1247 16507 TYPE public evil_type clinic\n", "evil_type"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.extra);
        const pg::Contents r = pg::readContents(head + own + c.extra);
        EXPECT_TRUE(r.refusal.contains(c.named)) << r.refusal.toStdString();
    }
}

TEST(PgDumpReading, LoadScriptCarriesOnlyRowsOfTheProgramsTables) {
    QTemporaryDir dir;
    pg::ProgramShape shape;
    shape.columns["users"] = QStringList{"code_user", "name_user"};
    shape.columns["schema_migrations"] = QStringList{"subsystem", "number", "description"};
    shape.sequences = {"users_id_seq"};
    const QByteArray head = "--\n-- PostgreSQL database dump\n--\n\n\\restrict abc\n\nSET statement_timeout = 0;\n"
                            "SET client_encoding = 'UTF8';\nSELECT pg_catalog.set_config('search_path', '', false);\n\n";
    const QByteArray rows = "COPY public.users (code_user, name_user) FROM stdin;\n1\tali\\\\b\n2\t\\N\n\\.\n\n"
                            "COPY public.schema_migrations (subsystem, number, description) FROM stdin;\ncore\t1\tfirst\n\\.\n"
                            "SELECT pg_catalog.setval('public.users_id_seq', 2, true);\n\\unrestrict abc\n";
    const struct { const char* name; QByteArray script; const char* refusedFor; } cases[] = {
        {"the program's rows", head + rows, nullptr},
        {"a statement after the rows", head + rows + "ALTER ROLE clinic PASSWORD 'x';\n", "ALTER ROLE"},
        {"a statement after a setting", head + "SET client_encoding = 'UTF8'; DROP TABLE users;\n" + rows, "DROP TABLE"},
        {"rows of another schema", head + "COPY other.users (code_user) FROM stdin;\n\\.\n", "other.users"},
        {"a setting of the search path", head + "SELECT pg_catalog.set_config('search_path', 'evil', false);\n", "evil"},
        {"a row that ends the rows early", head + "COPY public.users (code_user) FROM stdin;\n1\r\n\\.\r\nDROP TABLE x;\n", "\\r"},
        {"rows that never end", head + "COPY public.users (code_user) FROM stdin;\n1\n", "COPY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = dir.filePath("in.sql"), out = dir.filePath("out.sql");
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.script);
        f.close();
        const pg::Loaded l = pg::writeLoadScript(in, out, "public", "public_rst_1", shape);
        if (c.refusedFor) {
            EXPECT_TRUE(l.refusal.contains(c.refusedFor)) << l.refusal.toStdString();
            continue;
        }
        EXPECT_EQ(l.refusal, "");
        EXPECT_EQ(l.steps, QSet<QString>{"core 1"});
        QFile o(out);
        ASSERT_TRUE(o.open(QIODevice::ReadOnly));
        EXPECT_EQ(o.readAll(), QByteArray("TRUNCATE \"public_rst_1\".\"schema_migrations\", \"public_rst_1\".\"users\";\n"
                                          "SET client_encoding = 'UTF8';\n"
                                          "COPY \"public_rst_1\".\"users\" (\"code_user\", \"name_user\") FROM stdin;\n"
                                          "1\tali\\\\b\n2\t\\N\n\\.\n"
                                          "COPY \"public_rst_1\".\"schema_migrations\" (\"subsystem\", \"number\", \"description\") FROM stdin;\n"
                                          "core\t1\tfirst\n\\.\n"
                                          "SELECT pg_catalog.setval('\"public_rst_1\".\"users_id_seq\"', 2, true);\n"));
    }
}

// A file of another program version: an older one is brought to the program's version by
// the restore (the login then lets users in), a newer one is refused before anything is
// written, naming both versions.
TEST_P(BackupTest, FileOfAnotherProgramVersionIsUpgradedOrRefused) {
    const int program = programVersion();
    ASSERT_EQ(program, state.Program_Version);
    addUser(db, 100);
    const struct {
        const char* name;
        int version;
        bool restored;
    } cases[] = {{"older", 13960101, true}, {"same", program, true}, {"newer", 13990101, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("UPDATE setting SET version = ?", {c.version});
        const Outcome b = writeBackup(db, file("version.dat"));
        ASSERT_TRUE(b.ok) << b.error.toStdString();
        db.exec("UPDATE setting SET version = ?", {program});
        addUser(db, 101);
        const QMap<QString, QString> live = contents(db);
        const RestoreOutcome r = restore(b.path, true, true);
        if (c.restored) {
            ASSERT_EQ(r.status, RestoreOutcome::Restored) << r.error.toStdString();
            // What the login compares with the program's own version.
            EXPECT_EQ(db.scalar("SELECT version FROM setting").toInt(), state.Program_Version);
            EXPECT_EQ(db.scalar("SELECT count(*) FROM setting").toInt(), 1);
            EXPECT_EQ(users(db), 1);
        } else {
            EXPECT_EQ(r.status, RestoreOutcome::Failed);
            EXPECT_TRUE(r.error.contains("1399/01/01")) << r.error.toStdString();
            EXPECT_TRUE(r.error.contains("1397/04/18")) << r.error.toStdString();
            EXPECT_EQ(contents(db), live);
            EXPECT_EQ(db.scalar("SELECT version FROM setting").toInt(), program);
            db.exec("DELETE FROM users WHERE code_user = 101");
        }
        EXPECT_EQ(leftovers(), 0);
    }
    EXPECT_EQ(programVersionRefusal(program - 1, program), "");
    EXPECT_EQ(programVersionRefusal(program, program), "");
}

// A backup holds every patient and the users' password hashes: its owner's only wherever
// it is saved, however open the user's umask is, and whatever file it replaces.
TEST_P(BackupTest, BackupsAreTheOwnersOnlyWhereverTheyAreSaved) {
    const mode_t before = ::umask(022);
    QTemporaryDir shared;
    const QString elsewhere = shared.path() + "/shared/b.dat";
    QDir().mkpath(shared.path() + "/shared");
    writeFile(elsewhere, "an older file of that name");
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0644), 0);
    for (const QString& path : {file("inside.dat"), elsewhere}) {
        SCOPED_TRACE(path.toStdString());
        const Outcome b = writeBackup(db, path);
        ASSERT_TRUE(b.ok) << b.error.toStdString();
        EXPECT_EQ(modeOf(b.path), 0600);
    }
    ::umask(before);
}

// The backup goes in steps that report how far it is; stopped, it leaves no file.
TEST_P(BackupTest, BackupReportsItsStepsAndAStopLeavesNoFile) {
    fill();
    const BackupSource source = backupSource(db);
    RecordedProgress watched;
    const Outcome whole = writeBackup(source, file("whole.dat"), watched);
    ASSERT_TRUE(whole.ok) << whole.error.toStdString();
    ASSERT_GE(watched.steps.size(), 2u);
    for (size_t i = 1; i < watched.steps.size(); ++i) EXPECT_GE(watched.steps[i].first, watched.steps[i - 1].first);
    EXPECT_EQ(watched.steps.back().first, watched.steps.back().second);
    EXPECT_LT(watched.steps.front().first, watched.steps.front().second);

    RecordedProgress stopped(QStringLiteral("نسخه پشتيبان"));
    const Outcome b = writeBackup(source, file("stopped.dat"), stopped);
    EXPECT_FALSE(b.ok);
    EXPECT_TRUE(b.stopped);
    EXPECT_FALSE(QFile::exists(file("stopped.dat")));
    EXPECT_FALSE(QFile::exists(file("stopped.dat.part")));
}

// A restore stopped while it loads the rows leaves the live database as it was: nothing
// replaced, nothing put aside, no half-made copy.
TEST_P(BackupTest, StoppedRestoreLeavesTheLiveDatabaseUnchanged) {
    fill();
    const Outcome b = writeBackup(db, file("full.dat"));
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    addUser(db, 100);
    const QMap<QString, QString> live = contents(db);
    RecordedProgress stop(GetParam() == Engine::Sqlite ? QStringLiteral("بازيابي پايگاه داده")
                                                       : QStringLiteral("بارگذاري رديف ها در پايگاه داده"));
    RestoreQuestions yes;
    yes.otherConnections = [](const QString&) { return true; };
    const RestoreOutcome r = restoreDatabase(db, b.path, yes, stop);
    if (!db.isOpen()) db.open(params);
    EXPECT_TRUE(stop.stop);
    EXPECT_EQ(r.status, RestoreOutcome::Cancelled) << r.error.toStdString();
    EXPECT_EQ(r.error, progress::stoppedText());
    EXPECT_EQ(contents(db), live);
    EXPECT_EQ(leftovers(), 0);
    EXPECT_EQ(keptAside(), 0);
}

// The scheduler's backup runs off the window in the backup's box: the window's own events go
// on meanwhile, and the box's Stop leaves no file behind. On PostgreSQL another workstation
// holds a table, so the dump waits until it lets go (or the user stops it); on SQLite, where
// nothing holds a reader, the file is large enough to take many steps.
TEST_P(BackupTest, AutomaticBackupRunsOffTheWindowAndItsStopLeavesNoFile) {
    fill();
    const bool pg = GetParam() == Engine::Postgres;
    if (!pg) {
        db.exec("CREATE TABLE test_bulk (b BLOB)");
        db.exec("INSERT INTO test_bulk (b) VALUES (zeroblob(60000000))");
    }
    QWidget window;
    window.show();
    const struct {
        const char* name;
        bool stop;
    } cases[] = {{"whole", false}, {"stopped", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Database> other = pg ? holdTable("syslog") : nullptr;
        int ticks = 0;
        bool boxSeen = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &window, [&] {
            ++ticks;   // the window thread runs while the backup does
            auto* box = window.findChild<QProgressDialog*>("Backup_Progress");
            if (!box) return;
            boxSeen = true;
            if (c.stop) {
                if (auto* b = box->findChild<QPushButton*>(); b && b->isEnabled()) b->click();
            } else if (box->isVisible()) {
                other.reset();   // the other workstation lets go once the box shows
            }
        });
        watch.start(0);
        QString error;
        const QString name = QStringLiteral("auto_%1.dat").arg(c.name);
        const bool written = Auto_Backup(state, &window, file("auto"), name, &error);
        watch.stop();
        other.reset();
        EXPECT_TRUE(boxSeen);
        EXPECT_GE(ticks, 2);
        EXPECT_EQ(written, !c.stop) << error.toStdString();
        EXPECT_EQ(QFile::exists(file("auto/" + name)), !c.stop);
        EXPECT_FALSE(QFile::exists(file("auto/" + name + ".part")));
        EXPECT_EQ(error, c.stop ? progress::stoppedText() : QString());
    }
}

// A truncated backup of this installation fails its seal: the restore asks the administrator
// whether to go on, and that question is answerable whatever the progress box does (the box
// steps aside while it is up). No: nothing changed, nothing left behind. Yes: the file's own
// checks refuse it, and again nothing is left behind.
TEST_P(BackupTest, TheQuestionOfARestoreIsAnswerableAboveItsProgressBox) {
    const Outcome b = writeBackup(db, file("sealed.dat"));
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    QFile f(b.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    writeFile(file("truncated.dat"), whole.left(whole.size() * 2 / 3));
    addUser(db, 100);
    const QMap<QString, QString> live = contents(db);
    state.Program_admin = true;
    QWidget window;
    window.resize(600, 400);
    window.show();
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        QStringList said;
        bool asked = false, blocked = false, progressShown = false;
        int waited = 0;
        QElapsedTimer reading;
        // The file is typed into the file dialog once it shows, wherever its focus is then.
        const auto files = test::answerFileDialog(file("truncated.dat"));
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, &window, [&] {
            if (auto* box = window.findChild<QProgressDialog*>("Restore_Progress"); box && box->isVisible()) progressShown = true;
            QWidget* top = QApplication::activeModalWidget();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible()) continue;
                if (box->text() != foreignFileQuestion()) {
                    if (box == top) {
                        said << box->text();
                        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                    }
                    continue;
                }
                asked = true;
                // A person reads the question first: the progress box's delay is over by then.
                if (!reading.isValid()) reading.start();
                if (reading.elapsed() < 800) continue;
                if (box == top) {
                    // As the user clicks it: a click on a box under another modal one is lost.
                    QTest::mouseClick(box->button(yes ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
                } else if (++waited > 200) {
                    blocked = true;   // nobody could answer it: the test ends the wait itself
                    box->done(QMessageBox::No);
                }
            }
        });
        user.start(10);
        const bool restored = Restore_DataBase(state, &window);
        user.stop();
        if (!db.isOpen()) db.open(params);
        EXPECT_TRUE(files->answered());
        EXPECT_FALSE(restored);
        EXPECT_TRUE(asked);
        EXPECT_FALSE(blocked) << "the question opened under the progress box";
        EXPECT_EQ(contents(db), live);
        EXPECT_EQ(leftovers(), 0);
        EXPECT_EQ(keptAside(), 0);
        if (yes) {
            ASSERT_EQ(said.size(), 1);
            EXPECT_TRUE(said[0].contains(QStringLiteral("بازيابي انجام نشد")) || said[0].contains(QStringLiteral("سالم")))
                << said[0].toStdString();
        } else {
            EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
        }
        (void)progressShown;
    }
}

// A restore that died in the middle (the program killed) left its private copy: the next
// connection removes it, and the half-made schema on PostgreSQL, but never the folder of a
// restore still running.
TEST_P(BackupTest, TheNextStartRemovesWhatADeadRestoreLeft) {
    // Beside the SQLite file; in the temporary folder for a PostgreSQL dump.
    const bool pg = GetParam() == Engine::Postgres;
    const QString tag = QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
    const auto place = [&](const QString& name) {
        return pg ? QDir::temp().filePath("clinic-restore-" + name + tag) : file(".restore-" + name + tag);
    };
    const QString dead = place("dead"), unlocked = place("old"), running = place("live");
    for (const QString& d : {dead, unlocked, running}) {
        ASSERT_TRUE(QDir().mkpath(d));
        writeFile(d + "/backup.db", QByteArray(1000, 'x'));
    }
    // The lock of a process that no longer runs: this process's lock with another number.
    {
        QLockFile mine(file("model.lock"));
        ASSERT_TRUE(mine.tryLock(0));
        QFile model(file("model.lock"));
        ASSERT_TRUE(model.open(QIODevice::ReadOnly));
        QByteArray info = model.readAll();
        writeFile(dead + "/restore.lock", "999999" + info.mid(info.indexOf('\n')));
    }
    const QByteArray hour = QByteArray::number(QDateTime::currentDateTime().addSecs(-3600).toSecsSinceEpoch());
    struct utimbuf old{hour.toLong(), hour.toLong()};
    ASSERT_EQ(::utime(QFile::encodeName(unlocked).constData(), &old), 0);
    QLockFile held(running + "/restore.lock");
    ASSERT_TRUE(held.tryLock(0));
    const QString live = pg ? db.scalar("SELECT current_schema()").toString() : QString();
    if (pg) db.exec(QStringLiteral("CREATE SCHEMA \"%1_rst_20200101_000000\"").arg(live));
    if (pg) db.exec(QStringLiteral("CREATE TABLE \"%1_rst_20200101_000000\".users (x INTEGER)").arg(live));

    removeLeftovers(db);
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_FALSE(QFileInfo::exists(unlocked));
    EXPECT_TRUE(QFileInfo::exists(running + "/backup.db")) << "a restore running keeps its copy";
    if (pg) {
        EXPECT_EQ(db.scalar("SELECT count(*) FROM pg_namespace WHERE nspname LIKE '%\\_rst\\_%'").toInt(), 0);
    }
    held.unlock();
    QDir(running).removeRecursively();
    EXPECT_EQ(leftovers(), 0);
}
