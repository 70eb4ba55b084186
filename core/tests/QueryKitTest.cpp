/*
 * Runs the condition builder, the code and name readers and the lookup combo against a real table,
 * kit_names, filled afresh by the fixture. Builders are judged by the codes they select, not by
 * their SQL text. The tests are parameterised, and the macro at the end instantiates them for the
 * database engines.
 */
#include "core/db/CodeNames.h"
#include "core/db/Conditions.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/lookup/LookupCombo.h"
#include "core/testing/TestDatabase.h"

#include <QApplication>

using namespace clinic;

namespace {

class QueryKitTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The base SetUp has to come first, since db is used here. Three names hold %, _ and a
        // backslash for the LIKE cases; code 1 is the inactive row, and code 2 goes in before 1 so
        // that insertion order cannot pass for sorting.
        schema::ensureTable(db, "kit_names", {"code_x INTEGER NOT NULL", "name_x VARCHAR(50)", "active SMALLINT"});
        db.execute("INSERT INTO kit_names (code_x, name_x, active) VALUES (2, 'b_2', 1), (1, '50%', 0), "
                   "(3, 'a\\c', 1), (4, 'x', 1)");
    }
    // The text of where() is pasted straight after the table name, so it must bring its own WHERE,
    // or nothing when there are no conditions.
    QList<qint64> codesWhere(const Conditions& c) {
        QList<qint64> out;
        for (const Row& r : db.rows("SELECT code_x FROM kit_names" + c.where() + " ORDER BY code_x", c.values()))
            out << r.integer("code_x");
        return out;
    }
};

// Each builder against the rows it must select; wildcards typed in a search are themselves.
TEST_P(QueryKitTest, ConditionsSelectTheRowsTheyDescribe) {
    struct Case { const char* what; Conditions c; QList<qint64> codes; };
    // With only an upper bound of 2, range selects 1 and 2 while exactOrBetween selects 2 alone.
    // Typed bounds are trimmed: " b_2" to "x " takes in b_2 and x, codes 2 and 4.
    const std::vector<Case> cases = {
        {"nothing", Conditions(), {1, 2, 3, 4}},
        {"equal", Conditions().equal("active", 0), {1}},
        {"in", Conditions().in("code_x", QList<qint64>{2, 4}), {2, 4}},
        {"empty in is any", Conditions().in("code_x", QList<qint64>{}), {1, 2, 3, 4}},
        {"like percent", Conditions().like("name_x", "%"), {1}},
        {"like underscore", Conditions().like("name_x", "_"), {2}},
        {"like backslash", Conditions().like("name_x", "\\"), {3}},
        {"blank like is any", Conditions().like("name_x", "  "), {1, 2, 3, 4}},
        {"range", Conditions().range("code_x", 2, 3), {2, 3}},
        {"open range", Conditions().range("code_x", QVariant(), 2), {1, 2}},
        {"both bounds", Conditions().exactOrBetween("code_x", 2, 3), {2, 3}},
        {"one bound alone is that value", Conditions().exactOrBetween("code_x", QVariant(), 2), {2}},
        {"the other bound alone", Conditions().exactOrBetween("code_x", " 3 ", ""), {3}},
        {"typed names with spaces", Conditions().exactOrBetween("name_x", " b_2", "x "), {2, 4}},
        {"no bound is any", Conditions().exactOrBetween("code_x", "", QVariant()), {1, 2, 3, 4}},
        {"add and append", Conditions().add("code_x > ?", {1}).append(Conditions().equal("active", 1)), {2, 3, 4}},
    };
    for (const Case& k : cases) EXPECT_EQ(codesWhere(k.c), k.codes) << k.what;
}

TEST_P(QueryKitTest, CodeNamesReadsOrderedAndRefusesNamesThatAreNotIdentifiers) {
    const CodeNames all = codeNames(db, "kit_names", "code_x", "name_x");
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all.front().code, 1);
    EXPECT_EQ(all.front().name, "50%");
    // Names in descending order are x, b_2, a\c, so code 4 leads.
    const CodeNames active = codeNames(db, "kit_names", "code_x", "name_x", Conditions().equal("active", 1), "name_x DESC");
    ASSERT_EQ(active.size(), 3);
    EXPECT_EQ(active.front().code, 4);
    EXPECT_EQ(codeName(db, "kit_names", "code_x", "name_x", 2), "b_2");
    EXPECT_EQ(codeName(db, "kit_names", "code_x", "name_x", 99), "");
    for (const char* bad : {"kit_names; DROP TABLE kit_names", "kit names", "1kit", ""})
        EXPECT_THROW(codeNames(db, bad, "code_x", "name_x"), DbError) << bad;
    EXPECT_THROW(codeNames(db, "kit_names", "code_x", "name_x", {}, "name_x; DELETE FROM kit_names"), DbError);
    // Four rows still there shows that neither the DROP nor the DELETE ran.
    EXPECT_EQ(codeNames(db, "kit_names", "code_x", "name_x").size(), 4);
}

TEST_P(QueryKitTest, LookupComboKeepsItsCodeAcrossReloadAndShowsAMissingCodesNumber) {
    LookupCombo box(db, "kit_names", "code_x", "name_x", Conditions().equal("active", 1));
    EXPECT_EQ(box.count(), 4);   // the empty choice and three active rows
    EXPECT_EQ(box.code(), 0);
    box.setCode(3);
    db.execute("INSERT INTO kit_names (code_x, name_x, active) VALUES (5, 'new', 1)");
    box.reload();
    EXPECT_EQ(box.code(), 3);
    EXPECT_EQ(box.count(), 5);
    // The filter leaves row 1 out, so the box shows the number and not the name 50%.
    box.setCode(1);              // an inactive code a stored line still holds
    EXPECT_EQ(box.code(), 1);
    EXPECT_EQ(box.currentText(), "1");
    // A table that cannot be read leaves the empty choice alone, and no exception reaches the
    // caller.
    LookupCombo missing(db, "no_such_table", "code_x", "name_x");
    EXPECT_EQ(missing.count(), 1);
}

CLINIC_ON_ENGINES(QueryKitTest);

}  // namespace
