#include "core/db/Database.h"
#include "core/db/QuotedName.h"
#include "core/testing/TestDatabase.h"

using namespace clinic;

namespace {

class QuotedNameTest : public test::DbTest {};

// A name with a quote, a space or SQL in it reaches exactly that table or column on both
// engines, and never ends the quote to run text of its own.
TEST_P(QuotedNameTest, ANameIsOneIdentifierWhateverItHolds) {
    EXPECT_EQ(quoteIdentifier("plain"), "\"plain\"");
    EXPECT_EQ(quoteIdentifier("a\"b"), "\"a\"\"b\"");
    const QString table = "odd \"t\"; DROP TABLE x --";
    const QString column = "c\"1";
    db.exec("CREATE TABLE " + quoteIdentifier(table) + " (" + quoteIdentifier(column) + " INTEGER)");
    db.exec("INSERT INTO " + quoteIdentifier(table) + " (" + quoteIdentifier(column) + ") VALUES (?)", {7});
    EXPECT_EQ(db.scalar("SELECT " + quoteIdentifier(column) + " FROM " + quoteIdentifier(table)).toInt(), 7);
    EXPECT_EQ(db.columns(table), QStringList{column.toLower()});
    db.exec("DROP TABLE " + quoteIdentifier(table));
}

CLINIC_ON_ENGINES(QuotedNameTest);

}  // namespace
