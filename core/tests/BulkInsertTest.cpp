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
    const QStringList odd = {QStringLiteral("a \"quoted\", {braced} text"), QStringLiteral("back\\slash"),
                             QStringLiteral("NULL"), QString(""), QStringLiteral("کارکرد بیمه ۱۴۰۲/۰۵/۰۱"),
                             QStringLiteral("O'Brien; DROP TABLE t_bulk; --")};
    const int n = 5003;   // more than one batch on either engine
    {
        Transaction tx(db);
        BulkInsert out(db, "t_bulk", {{"n", BulkInsert::Type::Integer}, {"amount", BulkInsert::Type::Numeric},
                                      {"note", BulkInsert::Type::Text}});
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

}  // namespace
