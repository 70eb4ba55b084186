/*
 * Writes thousands of rows through BulkInsert and reads them back to prove that nothing changes on
 * the way. Both tests take the same path: create the table, add rows inside a transaction, flush,
 * commit, then query.
 */
#include "core/db/BulkInsert.h"
#include "core/db/Schema.h"
#include "core/money/Money.h"
#include "core/testing/TestDatabase.h"

using namespace clinic;

namespace {

class BulkInsertTest : public test::DbTest {};
CLINIC_ON_ENGINES(BulkInsertTest);

// Texts that could break an array literal or a statement arrive as they were, across the
// batches a long write is split into.
TEST_P(BulkInsertTest, ValuesArriveExactlyAcrossBatches) {
    schema::ensureTable(db, "t_bulk", {"n INTEGER NOT NULL", "amount {MONEY}", "note VARCHAR(100)"});
    // Rows take these six texts in turn by i % 6, so rows 0 to 5 show each text once and row 5002
    // shows index 4 again at the far end of the write.
    const QStringList odd = {QStringLiteral("a \"quoted\", {braced} text"), QStringLiteral("back\\slash"),
                             QStringLiteral("NULL"), QString(""), QStringLiteral("کارکرد بیمه ۱۴۰۲/۰۵/۰۱"),
                             QStringLiteral("O'Brien; DROP TABLE t_bulk; --")};
    const int n = 5003;   // more than one batch on either engine
    {
        Transaction tx(db);
        BulkInsert out(db, "t_bulk", {{"n", BulkInsert::Type::Integer}, {"amount", BulkInsert::Type::Numeric},
                                      {"note", BulkInsert::Type::Text}});
        // Row 7 would take index 1 but gets a null, which must stay distinct from the literal text
        // NULL in row 2.
        for (int i = 0; i < n; ++i)
            out.add({i, Money::parse("1250.5").toVariant(), i == 7 ? QVariant() : QVariant(odd[i % odd.size()])});
        out.flush();
        EXPECT_EQ(out.written(), n);
        tx.commit();
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM t_bulk").toLongLong(), n);
    for (int i : {0, 1, 2, 3, 4, 5, 5002}) {
        const Row r = db.first("SELECT amount, note FROM t_bulk WHERE n=?", {i});
        EXPECT_EQ(r.text("note"), odd[i % odd.size()]) << i;
        EXPECT_EQ(Money::fromVariant(r.value("amount")), Money::parse("1250.5")) << i;
    }
    EXPECT_TRUE(db.first("SELECT note FROM t_bulk WHERE n=7").value("note").isNull());
}

// Constants are bound once a batch yet land in every row, typed as their columns.
TEST_P(BulkInsertTest, ConstantsReachEveryRow) {
    schema::ensureTable(db, "t_bulk_c", {"n INTEGER NOT NULL", "code INTEGER NOT NULL", "tag VARCHAR(40)", "note VARCHAR(40)"});
    const int n = 10003;
    {
        Transaction tx(db);
        // Each add() supplies n and note in this order, while the table itself has code and tag
        // between them, so values must follow the named columns and not the table's layout.
        BulkInsert out(db, "t_bulk_c", {{"n", BulkInsert::Type::Integer}, {"note", BulkInsert::Type::Text}},
                       {{"code", BulkInsert::Type::Integer, 5}, {"tag", BulkInsert::Type::Text, QStringLiteral("ثابت \"x\"")}});
        for (int i = 0; i < n; ++i) out.add({i, QString::number(i)});
        out.flush();
        tx.commit();
    }
    // One query covers all rows: MIN and MAX both at 5 leave no other code, and a note that
    // slipped to a neighbouring row would pull matched below 10003.
    const Row r = db.first("SELECT COUNT(*) AS c, MIN(code) AS lo, MAX(code) AS hi, COUNT(DISTINCT tag) AS tags,"
                           " SUM(CASE WHEN note = CAST(n AS VARCHAR(40)) THEN 1 ELSE 0 END) AS matched FROM t_bulk_c");
    EXPECT_EQ(r.integer("c"), n);
    EXPECT_EQ(r.integer("lo"), 5);
    EXPECT_EQ(r.integer("hi"), 5);
    EXPECT_EQ(r.integer("tags"), 1);
    EXPECT_EQ(r.integer("matched"), n);
    EXPECT_EQ(db.scalar("SELECT tag FROM t_bulk_c WHERE n=10002").toString(), QStringLiteral("ثابت \"x\""));
}

}  // namespace
