// Statements with values are prepared once per connection and kept: what a kept statement
// must never do is hand back another run's rows, hold a reader's snapshot, outlive a table
// change or break when it fails once.
#include "core/db/Schema.h"
#include "core/testing/TestDatabase.h"

using namespace clinic;

class KeptStatementsTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        schema::ensureTable(db, "t_kept", {"id INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(20)"});
        for (int i = 1; i <= 5; ++i) db.exec("INSERT INTO t_kept (id, name) VALUES (?, ?)", {i, QString("n%1").arg(i)});
    }
    QStringList names(const Rows& rows) {
        QStringList out;
        for (const Row& r : rows) out << r.text("name");
        return out;
    }
};
CLINIC_ON_ENGINES(KeptStatementsTest);

TEST_P(KeptStatementsTest, RepeatedAndNestedRunsReadTheirOwnRows) {
    const QString sql = "SELECT id, name FROM t_kept WHERE id >= ? ORDER BY id";
    EXPECT_EQ(names(db.rows(sql, {4})), (QStringList{"n4", "n5"}));
    EXPECT_EQ(names(db.rows(sql, {5})), (QStringList{"n5"}));
    EXPECT_EQ(db.first(sql, {2}).text("name"), "n2");
    EXPECT_EQ(db.scalar("SELECT name FROM t_kept WHERE id >= ? ORDER BY id", {3}).toString(), "n3");
    // A caller still reading the statement's rows while the same statement runs again.
    QSqlQuery outer = db.exec(sql, {1});
    QStringList seen;
    while (outer.next()) {
        seen << outer.value(1).toString();
        EXPECT_EQ(db.rows(sql, {outer.value(0).toInt()}).size(), size_t(6 - outer.value(0).toInt()));
    }
    EXPECT_EQ(seen, (QStringList{"n1", "n2", "n3", "n4", "n5"}));
    if (GetParam() == Engine::Postgres) {
        // One statement on the server for the repeated text: a repeat is one round trip.
        const qint64 before = db.scalar("SELECT count(*) FROM pg_prepared_statements").toLongLong();
        for (int i = 0; i < 5; ++i) db.rows("SELECT name FROM t_kept WHERE id = ?", {i});
        EXPECT_EQ(db.scalar("SELECT count(*) FROM pg_prepared_statements").toLongLong(), before + 1);
    }
}

TEST_P(KeptStatementsTest, AFailedRunAndATableChangeLeaveTheStatementUsable) {
    const QString insert = "INSERT INTO t_kept (id, name) VALUES (?, ?)";
    EXPECT_THROW(db.exec(insert, {1, "again"}), DbError);
    db.exec(insert, {6, "n6"});
    EXPECT_EQ(db.execute("UPDATE t_kept SET name=? WHERE id > ?", {"x", 4}), 2);
    const QString all = "SELECT * FROM t_kept WHERE id = ?";
    EXPECT_FALSE(db.first(all, {6}).has("extra"));
    schema::ensureTable(db, "t_kept", {"id INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(20)", "extra VARCHAR(5) DEFAULT 'e'"});
    const Row r = db.first(all, {6});
    EXPECT_EQ(r.text("extra"), "e");
    EXPECT_EQ(r.text("name"), "x");
    // More distinct statements than are kept: the oldest go, every one still answers.
    for (int i = 0; i < Database::statementCacheSize + 10; ++i)
        EXPECT_EQ(db.scalar(QString("SELECT count(*) + %1 FROM t_kept WHERE id > ?").arg(i), {0}).toInt(), 6 + i);
    EXPECT_LE(db.cachedStatements(), Database::statementCacheSize);
}

// A kept statement whose first row only was read must not keep the reader's snapshot: a
// later read sees what another workstation wrote meanwhile.
TEST_P(KeptStatementsTest, AStatementReadInPartHoldsNoSnapshot) {
    EXPECT_EQ(db.first("SELECT name FROM t_kept WHERE id >= ? ORDER BY id", {1}).text("name"), "n1");
    auto other = openSecond();
    other->exec("UPDATE t_kept SET name=? WHERE id=?", {"theirs", 5});
    EXPECT_EQ(db.scalar("SELECT name FROM t_kept WHERE id = 5").toString(), "theirs");
    EXPECT_EQ(db.first("SELECT name FROM t_kept WHERE id >= ? ORDER BY id", {5}).text("name"), "theirs");
}

// What the catalogue said of a table and its columns is kept for the connection, and
// forgotten when the connection changes the schema or a transaction that may have changed it
// is rolled back.
TEST_P(KeptStatementsTest, CatalogueAnswersAreKeptUntilTheSchemaChanges) {
    int statements = 0;
    db.setTraceHook([&](const QString&) { ++statements; });
    EXPECT_TRUE(db.tableExists("T_KEPT"));
    EXPECT_EQ(db.columns("t_kept"), (QStringList{"id", "name"}));
    EXPECT_FALSE(db.tableExists("t_later"));
    statements = 0;
    EXPECT_TRUE(db.tableExists("t_kept"));
    EXPECT_EQ(db.columns("T_Kept"), (QStringList{"id", "name"}));
    EXPECT_FALSE(db.tableExists("t_later"));
    EXPECT_EQ(statements, 0) << "asked once per connection";

    db.exec("ALTER TABLE t_kept ADD COLUMN note VARCHAR(20)");
    EXPECT_EQ(db.columns("t_kept"), (QStringList{"id", "name", "note"}));
    db.exec("CREATE TABLE t_later (id INTEGER)");
    EXPECT_TRUE(db.tableExists("t_later"));
    {
        Transaction tx(db);
        db.exec("DROP TABLE t_later");
        EXPECT_FALSE(db.tableExists("t_later"));
    }
    EXPECT_TRUE(db.tableExists("t_later")) << "the drop was rolled back";
    db.close();
    db.open(params);
    db.setTraceHook([&](const QString&) { ++statements; });
    statements = 0;
    EXPECT_TRUE(db.tableExists("t_later"));
    EXPECT_EQ(statements, 1) << "a new connection asks again";
    db.setTraceHook({});
}
