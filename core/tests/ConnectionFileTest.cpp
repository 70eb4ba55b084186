// The connection file, the protection of its password and the first run of a workstation.
#include "core/connection/ConnectionFile.h"
#include "core/connection/Connect_DataBase.h"
#include "core/connection/Ramz_Text.h"
#include "core/connection/RunScript.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"
#include "core/testing/TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::connection;

namespace {

// A program folder of its own for each test.
class HomeTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("CLINIC_HOME", home.path().toUtf8()); }
    QString file() const { return paths::configFile(); }
    void writeRaw(const QByteArray& text) {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QStringList lines() {
        QFile f(file());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    }
    QTemporaryDir home;
};

TEST_F(HomeTest, PasswordIsEncryptedAndRoundTrips) {
    ConnectionValues v;
    v.server = QStringLiteral("db.clinic.lan:5433");
    v.windowsLogin = false;
    v.user = QStringLiteral("clinic");
    v.password = QStringLiteral("s3cr'et رمز");
    v.lanName = QStringLiteral("server1");
    v.database = QStringLiteral("Pezvan");
    QString error;
    ASSERT_TRUE(writeConnectionFile(file(), v, &error)) << error.toStdString();

    const QStringList l = lines();
    ASSERT_GE(l.size(), 6);
    EXPECT_EQ(l[1], "0");
    EXPECT_EQ(l[2], "clinic");
    EXPECT_FALSE(l[3].contains("s3cr")) << "the password must never be in the clear";
    EXPECT_TRUE(secrets::looksProtected(l[3]));
    QFile raw(file());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("s3cr'et"));

    const ReadResult r = readConnectionFile(file());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.values.server, v.server);
    EXPECT_FALSE(r.values.windowsLogin);
    EXPECT_EQ(r.values.user, v.user);
    EXPECT_EQ(r.values.password, v.password);
    EXPECT_EQ(r.values.lanName, v.lanName);
    EXPECT_EQ(r.values.database, v.database);

    // The key is the installation's, readable by its owner only.
    const QFileInfo key(paths::installationKeyFile());
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
}

TEST_F(HomeTest, OsAuthenticationWritesMinusOneAndNoCredentials) {
    ConnectionValues v;
    v.windowsLogin = true;
    v.user = QStringLiteral("ignored");
    v.password = QStringLiteral("ignored");
    ASSERT_TRUE(writeConnectionFile(file(), v, nullptr));
    const QStringList l = lines();
    EXPECT_EQ(l[0], ".");
    EXPECT_EQ(l[1], "-1");
    EXPECT_EQ(l[2], "");
    EXPECT_EQ(l[3], "");
    const ReadResult r = readConnectionFile(file());
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.values.windowsLogin);
    EXPECT_TRUE(r.values.password.isEmpty());
}

TEST(ConnectionFile, LineTwoBooleanForms) {
    const struct { const char* text; std::optional<bool> want; } cases[] = {
        {"-1", true}, {"0", false}, {"1", true}, {"True", true}, {"false", false}, {" TRUE ", true},
        {"yes", std::nullopt}, {"", std::nullopt}, {"-1x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseBooleanText(QString::fromUtf8(c.text)), c.want) << c.text;
}

TEST_F(HomeTest, BrokenFilesAreRefusedWithAReason) {
    EXPECT_FALSE(readConnectionFile(file()).ok);   // missing
    const QString good = secrets::protect(QStringLiteral("pw"));
    const struct { QByteArray text; const char* reason; } cases[] = {
        {"\r\n", "شش سطر"},
        {".\r\n-1\r\n\r\n\r\n.\r\n", "شش سطر"},                        // five lines
        {".\r\nyes\r\n\r\n\r\n.\r\nPezvan\r\n", "سطر 2"},
        {".\r\n0\r\nu\r\nplaintext\r\n.\r\nPezvan\r\n", "سطر 4"},     // a password in the clear
        {".\r\n0\r\nu\r\nv1:AAAA\r\n.\r\nPezvan\r\n", "سطر 4"},       // damaged
    };
    for (const auto& c : cases) {
        writeRaw(c.text);
        const ReadResult r = readConnectionFile(file());
        EXPECT_FALSE(r.ok) << c.text.constData();
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.reason))) << r.error.toStdString();
    }
    // Lines after the sixth are ignored; blanks around values are trimmed; LF alone is read too.
    writeRaw(QStringLiteral(" host \n0\n u \n%1\n.\n Pezvan \nextra\n").arg(good).toUtf8());
    const ReadResult r = readConnectionFile(file());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.values.server, "host");
    EXPECT_EQ(r.values.user, "u");
    EXPECT_EQ(r.values.password, "pw");
    EXPECT_EQ(r.values.database, "Pezvan");

    // Another installation's key cannot read the password.
    QFile::remove(paths::installationKeyFile());
    const ReadResult lost = readConnectionFile(file());
    EXPECT_FALSE(lost.ok);
    EXPECT_TRUE(lost.error.contains(QStringLiteral("سطر 4")));
}

TEST_F(HomeTest, RamzTextProtectsWithRandomNonceAndKeepsEmpty) {
    EXPECT_EQ(Ramz_Text(QString(), 1), QString());
    EXPECT_EQ(Ramz_Text(QString(), 0), QString());
    const QString a = Ramz_Text(QStringLiteral("mail-pass"), 1);
    const QString b = Ramz_Text(QStringLiteral("mail-pass"), 1);
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains(QLatin1String("mail-pass")));
    EXPECT_EQ(Ramz_Text(a, 0), "mail-pass");
    EXPECT_EQ(Ramz_Text(b, 2), "mail-pass");   // any mode but 1 recovers
    EXPECT_THROW(Ramz_Text(QStringLiteral("mail-pass"), 0), SecretError);
}

TEST_F(HomeTest, ValuesNameTheEngine) {
    ConnectionValues v;
    ConnectionParams p;
    QString error;
    for (const char* embedded : {".", ""}) {
        v.server = QString::fromUtf8(embedded);
        ASSERT_TRUE(toParams(v, &p, &error));
        EXPECT_EQ(p.engine, Engine::Sqlite);
        EXPECT_EQ(p.sqliteFile, paths::dataFolder() + "Pezvan.db");
    }
    v.server = QStringLiteral("10.0.0.5:5433");
    v.windowsLogin = false;
    v.user = QStringLiteral("u");
    ASSERT_TRUE(toParams(v, &p, &error));
    EXPECT_EQ(p.engine, Engine::Postgres);
    EXPECT_EQ(p.host, "10.0.0.5");
    EXPECT_EQ(p.port, 5433);
    EXPECT_EQ(p.user, "u");
    // The port after a colon, or after a comma as many database tools take it.
    struct Server {
        const char* typed;
        bool ok;
        const char* host;
        int port;
    };
    for (const Server& s : {Server{"10.0.0.5,5433", true, "10.0.0.5", 5433}, Server{"db.local , 55432", true, "db.local", 55432},
                            Server{"db.local", true, "db.local", 5432}, Server{"host:port", false, "", 0},
                            Server{"host,port", false, "", 0}, Server{"host,", false, "", 0}, Server{",5433", false, "", 0},
                            Server{"host,70000", false, "", 0},
                            // typed in Persian or Arabic-Indic digits: the same server
                            Server{"۱۰.۰.۰.۵:۵۴۳۳", true, "10.0.0.5", 5433}, Server{"db.local,٥٥٤٣٢", true, "db.local", 55432}}) {
        v.server = QString::fromUtf8(s.typed);
        p = ConnectionParams();
        EXPECT_EQ(toParams(v, &p, &error), s.ok) << s.typed;
        if (!s.ok) continue;
        EXPECT_EQ(p.host, s.host) << s.typed;
        EXPECT_EQ(p.port, s.port) << s.typed;
    }
    v.server = QStringLiteral(".");
    for (const char* bad : {"../evil", "a/b", "", ".."}) {
        v.database = QString::fromUtf8(bad);
        EXPECT_FALSE(toParams(v, &p, &error)) << bad;
    }
}

TEST_F(HomeTest, FirstRunCreatesFileAndEmbeddedDatabase) {
    AppState state;
    Database db;
    QString error;
    ASSERT_TRUE(openFromConfigFile(state, db, &error)) << error.toStdString();
    const QStringList l = lines();
    EXPECT_EQ(l.mid(0, 6), (QStringList{".", "-1", "", "", ".", "Pezvan"}));
    EXPECT_TRUE(QFileInfo::exists(paths::dataFolder() + "Pezvan.db"));
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(state.db, &db);
    EXPECT_EQ(state.Program_DataBase, "Pezvan");
    EXPECT_TRUE(state.Program_Server_Windows_Login);
    // The first administrator exists, without a password.
    const Rows users = db.rows("SELECT name_user, password, admin, active FROM users");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].text("name_user"), "admin");
    EXPECT_EQ(users[0].text("password"), "");
    EXPECT_TRUE(users[0].flag("admin"));
    EXPECT_TRUE(users[0].flag("active"));

    // A second start reads the file and finds the same database.
    db.exec("UPDATE users SET name_user = 'boss'");
    db.close();
    AppState again;
    ASSERT_TRUE(openFromConfigFile(again, db, &error));
    EXPECT_EQ(db.scalar("SELECT name_user FROM users").toString(), "boss");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM users").toInt(), 1);

    // A broken file is reported and leaves no values to connect with.
    writeRaw(".\r\nmaybe\r\n\r\n\r\n.\r\nPezvan\r\n");
    AppState broken;
    EXPECT_FALSE(openFromConfigFile(broken, db, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("سطر 2")));
    EXPECT_TRUE(broken.Program_DataBase.isEmpty());
    ConnectionParams p;
    EXPECT_FALSE(toParams(fromState(broken), &p, nullptr));
}

TEST(RunScript, SplitsAtSemicolonsOutsideQuotesAndComments) {
    const QStringList s = splitSqlStatements(
        "-- set up\nCREATE TABLE t (a VARCHAR(20));\nINSERT INTO t VALUES ('x;y'); /* c; */\n"
        "INSERT INTO t VALUES ('it''s');\n-- done\n");
    ASSERT_EQ(s.size(), 3);
    EXPECT_TRUE(s[1].contains("'x;y'"));
    EXPECT_TRUE(s[2].contains("'it''s'"));
}

class DatabasePreparation : public clinic::test::DbTest {};
CLINIC_ON_ENGINES(DatabasePreparation);

TEST_P(DatabasePreparation, EmptyDatabaseGetsTablesAndFirstAdministrator) {
    // A database without the program's tables, as "Attach DataBase " finds it.
    Database fresh;
    const ConnectionParams p = clinic::test::freshParams(GetParam(), home->path());
    fresh.open(p);
    EXPECT_FALSE(hasProgramTables(fresh));
    prepareDatabase(fresh);
    EXPECT_TRUE(hasProgramTables(fresh));
    EXPECT_EQ(fresh.scalar("SELECT count(*) FROM users WHERE admin <> 0 AND password = ''").toInt(), 1);
    prepareDatabase(fresh);   // an up-to-date database is left unchanged
    EXPECT_EQ(fresh.scalar("SELECT count(*) FROM users").toInt(), 1);

    runScript(fresh, "CREATE TABLE script_t (a VARCHAR(20));\nINSERT INTO script_t VALUES ('x;y');\n"
                     "INSERT INTO script_t VALUES ('z');");
    EXPECT_EQ(fresh.scalar("SELECT count(*) FROM script_t").toInt(), 2);
    fresh.close();
    clinic::test::dropFresh(p);
}

}  // namespace
