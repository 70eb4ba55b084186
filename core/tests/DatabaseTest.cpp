#include "core/db/CodeAllocator.h"
#include "core/db/Schema.h"
#include "core/testing/TestDatabase.h"

#include <thread>

using namespace clinic;

class DatabaseTest : public test::DbTest {};
CLINIC_ON_ENGINES(DatabaseTest);

TEST_P(DatabaseTest, BoundValuesKeepQuotesAndPersianText) {
    schema::ensureTable(db, "t_names", {"id INTEGER NOT NULL", "name VARCHAR(50)"});
    const QString odd = QStringLiteral("O'Brien; DROP TABLE t_names; -- علی‌رضا");
    db.exec("INSERT INTO t_names (id, name) VALUES (?, ?)", {1, odd});
    EXPECT_EQ(db.scalar("SELECT name FROM t_names WHERE name = ?", {odd}).toString(), odd);
    EXPECT_TRUE(db.tableExists("T_NAMES"));
}

TEST_P(DatabaseTest, ConstraintViolationsAreNotALostConnection) {
    // A refused row must reach the window as an ordinary error, never as a lost
    // connection (which restarts the program).
    schema::ensureTable(db, "t_strict", {"id INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(10) DEFAULT '' NOT NULL"});
    db.exec("INSERT INTO t_strict (id, name) VALUES (?, ?)", {1, "a"});
    const struct { const char* sql; QVariantList params; } cases[] = {
        {"INSERT INTO t_strict (id, name) VALUES (?, ?)", {2, QVariant(QMetaType(QMetaType::QString))}},   // NOT NULL
        {"INSERT INTO t_strict (id, name) VALUES (?, ?)", {1, "b"}},                                       // key taken
    };
    for (const auto& c : cases) {
        try {
            db.exec(c.sql, c.params);
            ADD_FAILURE() << "accepted: " << c.params.value(0).toString().toStdString();
        } catch (const DbError& e) {
            EXPECT_FALSE(e.connectionLost()) << e.what();
        }
    }
    EXPECT_TRUE(db.isOpen());
}

TEST_P(DatabaseTest, EnsureTableAddsMissingColumnsOnly) {
    schema::ensureTable(db, "t_grow", {"id INTEGER NOT NULL", "a VARCHAR(10)"});
    db.exec("INSERT INTO t_grow (id, a) VALUES (1, 'x')");
    schema::ensureTable(db, "t_grow", {"id INTEGER NOT NULL", "a VARCHAR(10)", "b {MONEY} DEFAULT 0 NOT NULL"});
    EXPECT_EQ(db.columns("t_grow"), (QStringList{"id", "a", "b"}));
    EXPECT_EQ(db.scalar("SELECT b FROM t_grow").toDouble(), 0.0);
}

TEST_P(DatabaseTest, TransactionRollsBackUnlessCommittedAndNests) {
    schema::ensureTable(db, "t_tx", {"id INTEGER NOT NULL"});
    {
        Transaction outer(db);
        db.exec("INSERT INTO t_tx (id) VALUES (1)");
        {
            Transaction inner(db);
            db.exec("INSERT INTO t_tx (id) VALUES (2)");
        }  // inner rolled back to its savepoint
        outer.commit();
    }
    {
        Transaction t(db);
        db.exec("INSERT INTO t_tx (id) VALUES (3)");
    }  // never committed
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t_tx").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT id FROM t_tx").toInt(), 1);
}

TEST_P(DatabaseTest, CodesUpAndDownKeepTheirSides) {
    schema::ensureTable(db, "t_codes", {"code INTEGER NOT NULL UNIQUE"});
    auto next = [&](CodeDirection d) {
        Transaction t(db);
        qint64 c = allocateCode(db, {"t_codes", "code", d, d == CodeDirection::Up ? 1 : -1});
        db.exec("INSERT INTO t_codes (code) VALUES (?)", {c});
        t.commit();
        return c;
    };
    EXPECT_EQ(next(CodeDirection::Up), 1);
    EXPECT_EQ(next(CodeDirection::Up), 2);
    EXPECT_EQ(next(CodeDirection::Down), -1);
    EXPECT_EQ(next(CodeDirection::Down), -2);
    EXPECT_EQ(next(CodeDirection::Up), 3);
}

TEST_P(DatabaseTest, TwoConnectionsNeverGetOneCode) {
    schema::ensureTable(db, "t_race", {"code INTEGER NOT NULL UNIQUE", "who INTEGER"});
    constexpr int perWorker = 40;
    auto worker = [this](int who) {
        auto conn = openSecond();
        for (int i = 0; i < perWorker; ++i) {
            withRetry(*conn, [&] {
                qint64 c = allocateCode(*conn, {"t_race", "code"});
                conn->exec("INSERT INTO t_race (code, who) VALUES (?, ?)", {c, who});
            }, 20);
        }
    };
    std::thread a(worker, 1), b(worker, 2);
    a.join();
    b.join();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t_race").toInt(), 2 * perWorker);
    EXPECT_EQ(db.scalar("SELECT count(DISTINCT code) FROM t_race").toInt(), 2 * perWorker);
    EXPECT_EQ(db.scalar("SELECT max(code) FROM t_race").toInt(), 2 * perWorker);
}

TEST_P(DatabaseTest, MigrationsApplyOnceAndAreRecorded) {
    const int before = db.scalar("SELECT count(*) FROM schema_migrations").toInt();
    schema::migrate(db);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM schema_migrations").toInt(), before);
    EXPECT_GT(before, 0);
}

// The server's notices ("... already exists, skipping") stay on the server: a workstation's
// terminal shows none of them at start.
TEST_P(DatabaseTest, ServerNoticesAreNotSentToTheWorkstation) {
    if (db.engine() != Engine::Postgres) GTEST_SKIP() << "PostgreSQL only";
    EXPECT_EQ(db.scalar("SELECT current_setting('client_min_messages')").toString(), "warning");
}
