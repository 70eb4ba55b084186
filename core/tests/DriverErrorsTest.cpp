// The database's refusals reach the user as Persian sentences; the driver's own text is kept
// for the log.
#include "core/auth/Login.h"
#include "core/connection/ConnectionFile.h"
#include "core/connection/Connect_DataBase.h"
#include "core/db/CodeAllocator.h"
#include "core/db/DriverErrors.h"
#include "core/db/Schema.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"
#include "core/testing/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;

namespace {

// Serves as the sign of untranslated text: a driver's English or a table name has Latin letters, a
// purely Persian sentence has none.
bool hasLatinLetters(const QString& text) { return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))); }

// A file that does not open reads as empty text, so a search in it fails the expectation instead
// of stopping the test.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class DriverErrorsTest : public test::DbTest {};
CLINIC_ON_ENGINES(DriverErrorsTest);

TEST_P(DriverErrorsTest, RefusedRowsAreToldInPersianAndKeepTheDriversText) {
    // The parent table comes first because t_child refers to it.
    schema::ensureTable(db, "t_parent", {"id INTEGER NOT NULL PRIMARY KEY"});
    schema::ensureTable(db, "t_child", {"id INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(10) NOT NULL",
                                        "parent INTEGER REFERENCES t_parent (id)"});
    db.exec("INSERT INTO t_parent (id) VALUES (?)", {1});
    db.exec("INSERT INTO t_child (id, name, parent) VALUES (?, ?, ?)", {1, "a", 1});
    // A null of type string reaches the database as NULL. An empty string would not do, since it
    // may satisfy NOT NULL.
    const QVariant nullText{QMetaType(QMetaType::QString)};
    // Each statement breaks one constraint against the two seeded rows: id 1 is taken, name is
    // null, parent 99 does not exist, and parent 1 is still used by child 1. A refused statement
    // changes nothing, so every case meets the same data.
    const struct {
        const char* what;
        const char* sql;
        QVariantList params;
        bool duplicate;
    } cases[] = {
        {"key taken", "INSERT INTO t_child (id, name, parent) VALUES (?, ?, ?)", {1, "b", 1}, true},
        {"required column empty", "INSERT INTO t_child (id, name, parent) VALUES (?, ?, ?)", {2, nullText, 1}, false},
        {"no such parent", "INSERT INTO t_child (id, name, parent) VALUES (?, ?, ?)", {3, "c", 99}, false},
        {"parent still used", "DELETE FROM t_parent WHERE id = ?", {1}, false},
    };
    for (const auto& c : cases) {
        try {
            db.exec(c.sql, c.params);
            ADD_FAILURE() << "accepted: " << c.what;
        } catch (const DbError& e) {
            EXPECT_FALSE(hasLatinLetters(e.message())) << c.what << ": " << e.message().toStdString();
            EXPECT_NE(e.detail(), e.message()) << c.what;
            // Checked for all four cases, so another constraint's refusal must not pass for a
            // taken key.
            EXPECT_EQ(isUniqueViolation(e), c.duplicate) << c.what << ": " << e.detail().toStdString();
        }
    }
}

TEST_P(DriverErrorsTest, AnUnknownRefusalIsToldInGeneralAndLogged) {
    try {
        // No constraint is involved here, so the refusal has no sentence of its own and falls back
        // to the general one. The table's name then has to be found in the log.
        db.exec("SELECT no_such_column FROM t_missing_table");
        ADD_FAILURE() << "accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), drivererrors::generalText());
        EXPECT_TRUE(readAll(paths::debugFolder() + "errors.log").contains("t_missing_table"));
    }
}

// A damaged embedded database file: the login says so in Persian, names the file and says
// to restore a backup; the driver's English stays out of the message.
TEST(DriverErrorsSqlite, ADamagedDatabaseFileIsNamedAtLogin) {
    const struct {
        const char* what;
        bool keepHeader;   // a page torn inside a real database, or a file that never was one
    } cases[] = {{"torn pages", true}, {"not a database", false}};
    for (const auto& c : cases) {
        QTemporaryDir home;
        // Set before the paths are asked for, since the data folder lies under this home.
        qputenv("CLINIC_HOME", home.path().toUtf8());
        QDir().mkpath(paths::dataFolder());
        const QString file = paths::dataFolder() + "Pezvan.db";
        {
            // The inner scope creates a real database with default connection values and closes it
            // before its bytes are overwritten.
            Database made;
            QString why;
            ASSERT_TRUE(connection::Connect_DataBase(made, connection::ConnectionValues{}, &why)) << why.toStdString();
            made.close();
        }
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            const qint64 size = f.size();
            // Makes sure that a database of some size was written, so that there are pages to
            // damage.
            ASSERT_GT(size, 8192);
            // SQLite's file header is 100 bytes long. With it kept, the file still passes for a
            // database and fails on its pages; without it, the file is not recognised at all.
            // These are two different driver errors, and the login must handle both alike.
            const qint64 from = c.keepHeader ? 100 : 0;   // past the header the first page's tree begins
            f.seek(from);
            f.write(QByteArray(size - from, '\x5a'));
        }
        AppState state;
        Database db;
        state.db = &db;
        // The database object is handed over unopened, with only the connection values in the
        // state, so checkUser has to connect by itself and meets the damage there. The password
        // plays no part in the result.
        connection::toState(state, connection::ConnectionValues{});
        const auth::LoginResult r = auth::checkUser(state, "admin", "whatever");
        EXPECT_EQ(r.status, auth::LoginStatus::NoConnection) << c.what;
        EXPECT_TRUE(r.message.contains("Pezvan.db")) << c.what << ": " << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QStringLiteral("پشتیبان"))) << c.what;
        // These are SQLite's own English phrases for the two kinds of damage.
        EXPECT_FALSE(r.message.contains("malformed") || r.message.contains("not a database")) << c.what;
        qunsetenv("CLINIC_HOME");
    }
}

}  // namespace
