/*
 * Gives a test a database of its own on SQLite and, when CLINIC_TEST_PG is set, on PostgreSQL too.
 * Set-up finds or builds a migrated template under a lock shared between processes, copies it,
 * opens the copy and points the test's state at it; tear-down closes the connection before it
 * drops the copy. Process ids and a shared counter go into the PostgreSQL names, because test
 * programs may use one server at the same time.
 */
#include "core/testing/TestDatabase.h"
#include "core/db/Schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace clinic::test {

namespace {
// Reads pairs parted by spaces, such as "host=localhost port=5433". Only the first equals sign
// splits, so a value may contain more of them but no space; a part without a key is skipped.
QHash<QString, QString> pgSettings() {
    QHash<QString, QString> out;
    for (const QString& part : qEnvironmentVariable("CLINIC_TEST_PG").split(' ', Qt::SkipEmptyParts)) {
        const int eq = part.indexOf('=');
        if (eq > 0) out.insert(part.left(eq), part.mid(eq + 1));
    }
    return out;
}
QAtomicInt g_seq;
}  // namespace

std::vector<Engine> engines() {
    std::vector<Engine> v{Engine::Sqlite};
    if (!qEnvironmentVariable("CLINIC_TEST_PG").isEmpty()) v.push_back(Engine::Postgres);
    return v;
}

std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
}

// Only makes up the settings and creates nothing. For SQLite that is a new file name in the
// folder, for PostgreSQL a new schema name in the configured database, such as t_4711_3_52017.
ConnectionParams freshParams(Engine e, const QString& folder) {
    ConnectionParams p;
    p.engine = e;
    if (e == Engine::Sqlite) {
        p.sqliteFile = folder + QStringLiteral("/test_%1.db").arg(g_seq.fetchAndAddOrdered(1));
        return p;
    }
    const auto s = pgSettings();
    p.host = s.value("host", "127.0.0.1");
    p.port = s.value("port", "5432").toInt();
    p.database = s.value("dbname", "clinic_test");
    p.user = s.value("user", "postgres");
    p.password = s.value("password");
    p.schema = QStringLiteral("t_%1_%2_%3")
                   .arg(QCoreApplication::applicationPid())
                   .arg(g_seq.fetchAndAddOrdered(1))
                   .arg(QRandomGenerator::global()->generate() % 100000);
    return p;
}

// The settings tell what to drop: a schema name means that schema, and no schema with a database
// named "t_..." means that database. The prefix test spares the templates, whose names begin with
// "tpl_", and a configured database such as clinic_test. An SQLite file needs nothing here, as it
// goes with the test's temporary folder.
void dropFresh(const ConnectionParams& p) {
    if (p.engine != Engine::Postgres) return;
    Database d;
    if (!p.schema.isEmpty()) {
        ConnectionParams q = p;
        q.schema.clear();
        d.open(q);
        d.exec(QStringLiteral("DROP SCHEMA IF EXISTS \"%1\" CASCADE").arg(p.schema));
    } else if (p.database.startsWith("t_")) {
        // PostgreSQL does not drop the database a session is connected to, so this connects to the
        // configured one instead.
        ConnectionParams q = freshParams(Engine::Postgres, {});
        q.schema.clear();
        d.open(q);
        // FORCE ends sessions still open on the database, such as a second connection the test
        // kept.
        d.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(p.database));
    }
}

namespace {
// Migrating the whole schema for every test costs seconds on PostgreSQL. Each test program
// migrates one template database once (per build and per set of registered subsystems)
// and every test starts from a copy of it.
QString templateKey() {
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // Path, build time and subsystems all go into the hash, so a rebuilt program gets a new
    // template name and does not start from an old schema.
    QByteArray seed = exe.absoluteFilePath().toUtf8();
    seed += QByteArray::number(exe.lastModified().toMSecsSinceEpoch());
    seed += schema::registeredSubsystems().join(',').toUtf8();
    // Keeps only characters that are plain in a file name and in an SQL name: "My-Tests" becomes
    // "mytests".
    const QString name = exe.baseName().toLower().remove(QRegularExpression("[^a-z0-9_]"));
    // The build folder is part of the prefix: builds in other folders (other checkouts)
    // share the server, and each drops only its own earlier templates.
    const QString folder = QString::fromLatin1(
        QCryptographicHash::hash(exe.absolutePath().toUtf8(), QCryptographicHash::Md5).toHex().left(6));
    return name + "_" + folder + "_" +
           QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Md5).toHex().left(10));
}

ConnectionParams maintenanceParams() {
    ConnectionParams p = freshParams(Engine::Postgres, {});
    p.schema.clear();
    return p;
}

ConnectionParams clonedSqlite(const QString& folder) {
    const QString tpl = QDir::tempPath() + "/clinic-tpl-" + templateKey() + ".db";
    {
        QLockFile lock(tpl + ".lock");
        // Zero turns off expiry by age, so a waiting process does not take the lock over just
        // because a migration is slow.
        lock.setStaleLockTime(0);
        lock.lock();
        if (!QFile::exists(tpl)) {
            // The template is built under another name and renamed when complete, so a migration
            // that breaks off leaves nothing that looks like a finished template. Its leftover is
            // removed on the next try.
            const QString tmp = tpl + ".tmp";
            QFile::remove(tmp);
            {
                Database d;
                ConnectionParams p;
                p.sqliteFile = tmp;
                d.open(p);
                schema::migrate(d);
                // Only the main file is copied later, so the write-ahead log has to be emptied
                // into it and switched off first.
                d.exec("PRAGMA wal_checkpoint(TRUNCATE)");
                d.exec("PRAGMA journal_mode=DELETE");
            }
            QFile::rename(tmp, tpl);
        }
    }
    ConnectionParams p = freshParams(Engine::Sqlite, folder);
    QFile::copy(tpl, p.sqliteFile);
    // The copy takes over the template's permissions, and the test must be able to write to it.
    QFile::setPermissions(p.sqliteFile, QFile::ReadOwner | QFile::WriteOwner);
    return p;
}

ConnectionParams clonedPostgres() {
    const QString key = templateKey();
    const QString tpl = "tpl_" + key;
    Database admin;
    admin.open(maintenanceParams());
    // The lock belongs to this session, so the same connection must release it. It makes other
    // programs that want this template wait, and they then find it in the count below.
    admin.exec("SELECT pg_advisory_lock(hashtext(?))", {tpl});
    if (admin.scalar("SELECT count(*) FROM pg_database WHERE datname=?", {tpl}).toInt() == 0) {
        const QString tmp = tpl + "_tmp";
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(tmp));
        admin.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(tmp));
        {
            // The block closes this connection before the rename, which PostgreSQL refuses while a
            // session is on the database.
            Database d;
            ConnectionParams p = maintenanceParams();
            p.database = tmp;
            d.open(p);
            schema::migrate(d);
        }
        admin.exec(QStringLiteral("ALTER DATABASE \"%1\" RENAME TO \"%2\"").arg(tmp, tpl));
        // Templates of earlier builds of this program are of no more use.
        const QString prefix = "tpl_" + key.section('_', 0, -2) + "_";
        // For the key mytests_a1b2c3_0123456789 the prefix is tpl_mytests_a1b2c3_, which leaves
        // out the hash that changes from build to build. The current template is excluded by name.
        for (const Row& r : admin.rows("SELECT datname FROM pg_database WHERE datname LIKE ? AND datname <> ?",
                                       {prefix + "%", tpl})) {
            try {
                admin.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(r.text("datname")));
            } catch (const DbError&) {
                // in use by a test still running: left for a later run
            }
        }
    }
    admin.exec("SELECT pg_advisory_unlock(hashtext(?))", {tpl});
    ConnectionParams p = maintenanceParams();
    // dropFresh recognizes the copy by this "t_" and by the empty schema, so the two must change
    // together.
    p.database = QStringLiteral("t_%1_%2_%3")
                     .arg(QCoreApplication::applicationPid())
                     .arg(g_seq.fetchAndAddOrdered(1))
                     .arg(QRandomGenerator::global()->generate() % 100000);
    // PostgreSQL copies a template only while no other session is connected to it, so tests must
    // work on copies and not open the template.
    admin.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(p.database, tpl));
    return p;
}
}  // namespace

void DbTest::SetUp() {
    // The folder comes first, because CLINIC_HOME, the SQLite copy and the program path all lie in
    // it.
    home = std::make_unique<QTemporaryDir>();
    qputenv("CLINIC_HOME", home->path().toUtf8());
    params = GetParam() == Engine::Sqlite ? clonedSqlite(home->path()) : clonedPostgres();
    db.open(params);
    schema::migrate(db);
    state.db = &db;
    state.Program_Path = home->path() + "/";
}

void DbTest::TearDown() {
    db.close();
    dropFresh(params);
}

std::unique_ptr<Database> DbTest::openSecond() {
    auto d = std::make_unique<Database>();
    d->open(params);
    return d;
}

// The lock lasts as long as the transaction, which is left open on purpose: the table stays
// blocked until the caller ends it or lets the returned connection go. LOCK TABLE is PostgreSQL's
// statement and SQLite has none, so this serves tests on PostgreSQL only. The table name goes into
// the SQL as it is.
std::unique_ptr<Database> DbTest::holdTable(const QString& table) {
    std::unique_ptr<Database> other = openSecond();
    other->exec("BEGIN");
    other->exec("LOCK TABLE " + table + " IN ACCESS EXCLUSIVE MODE");
    return other;
}

}  // namespace clinic::test
