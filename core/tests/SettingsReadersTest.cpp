/*
 * Exercises the readers of the one-row settings tables, along with the user-permission and
 * record-count helpers, against a real test database. Each test puts rows in place, calls a
 * reader, then checks both the returned value and two side channels: notices meant for the user
 * and debug trace lines. The fixture redirects both channels into string lists, which keep growing
 * through a test unless it clears them. A broken row count gives a notice and a false or empty
 * result, whereas an unknown table or column name throws DbError.
 */
#include "core/money/Money.h"
#include "core/db/Schema.h"
#include "core/log/Notice.h"
#include "core/log/Trace.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/TestDatabase.h"

using namespace clinic;

namespace {

class SettingsReadersTest : public test::DbTest {
protected:
    // The base set-up runs first because the users table is created through its db. Program_Debug
    // must be on here, since the readers write no trace without it.
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Debug = true;
        notice::setSink([this](const QString& t) { notices << t; });
        // The memo's text lines (without the time line and the closing two-blank line).
        trace::setSink([this](const QStringList& l) { for (int i = 1; i + 1 < l.size(); ++i) traced << l[i]; });
        schema::ensureTable(db, "users", {"code_user INTEGER DEFAULT 0 NOT NULL", "name_user VARCHAR(100)",
                                          "ab_test_right {FLAG} DEFAULT 0 NOT NULL"});
    }
    // Both sinks capture this fixture, so they are emptied before it goes away; a later message
    // would otherwise reach a destroyed object.
    void TearDown() override {
        notice::setSink({});
        trace::setSink({});
        DbTest::TearDown();
    }
    QStringList notices, traced;
};

TEST_P(SettingsReadersTest, EverySettingsTableHoldsExactlyOneRow) {
    for (const QString& t : settings::tables())
        EXPECT_EQ(db.scalar("SELECT count(*) FROM " + t).toInt(), 1) << t.toStdString();
}

TEST_P(SettingsReadersTest, ReadsFlagsAndTextsOfTheOneRow) {
    EXPECT_TRUE(IS_Setting(db, state, "settinga", "complexity_password"));
    EXPECT_FALSE(IS_Setting(db, state, "settingd", "no_select_shift"));
    // The same flag was just read as false, so a true result straight after the write shows that
    // the reader goes back to the table.
    setSetting(db, "settingd", "no_select_shift", 1);
    EXPECT_TRUE(IS_Setting(state, "settingd", "no_select_shift"));   // nothing cached

    setSetting(db, "setting", "onvan", QStringLiteral("درمانگاه نمونه"));
    EXPECT_EQ(Return_Field(db, state, "setting", "onvan"), QStringLiteral("درمانگاه نمونه"));
    EXPECT_EQ(Return_Field(db, state, "setting", "version"), "13970418");
    // An amount reads as plain decimals on both engines (a server's double would give "1e+05").
    setSetting(db, "settingb", "mablagh_takhfif_tavalod", Money::whole(100000).toVariant());
    EXPECT_EQ(settingText(db, "settingb", "mablagh_takhfif_tavalod"), "100000");
    setSetting(db, "settingb", "mablagh_takhfif_tavalod", Money::parse("2500.5").toVariant());
    EXPECT_EQ(settingText(db, "settingb", "mablagh_takhfif_tavalod"), "2500.5");
    EXPECT_TRUE(notices.isEmpty());
    // A set flag is traced as -1 although 1 was stored; an unset one is traced as 0.
    EXPECT_TRUE(traced.contains("IS_Setting Table : settingd  Field :no_select_shift is=-1"));
    EXPECT_TRUE(traced.contains(QStringLiteral("Return_Field Table : setting  Field : onvan is =[درمانگاه نمونه]")));
}

// A NULL in the single row is an ordinary value, unlike a missing row, so it raises no notice.
TEST_P(SettingsReadersTest, NullReadsAsFalseOrEmptyWithoutMessage) {
    schema::ensureColumns(db, "settingb", {"spare_flag {FLAG}", "spare_text VARCHAR(20)"});
    EXPECT_FALSE(IS_Setting(db, state, "settingb", "spare_flag"));
    EXPECT_EQ(Return_Field(db, state, "settingb", "spare_text"), "");
    EXPECT_TRUE(notices.isEmpty());
}

TEST_P(SettingsReadersTest, BrokenOneRowRuleGivesMessageAndFalseOrEmpty) {
    db.execute("INSERT INTO settingc (active_takhfif_eid) VALUES (1)");
    // Both rows now hold 1, so a reader that simply took the first row would return true. False
    // can only come from noticing the second row.
    db.execute("UPDATE settingc SET active_takhfif_eid = 1");
    EXPECT_FALSE(IS_Setting(db, state, "settingc", "active_takhfif_eid"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], "function IS_Setting  No Table Or No Record  For  settingc  Field : active_takhfif_eid"
                          " or more than one record ");
    EXPECT_TRUE(traced.last().endsWith(" is=0"));

    traced.clear();
    db.execute("DELETE FROM settingd");
    EXPECT_EQ(Return_Field(db, state, "settingd", "no_select_shift"), "");
    // The list still holds the IS_Setting notice from above, hence two. With no row at all,
    // Return_Field traces a "No Return_Field" line and then its usual line with an empty value.
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[1], "function Return_Field  No Table Or No Record  For  settingd  Field : no_select_shift");
    EXPECT_TRUE(traced.contains("No Return_Field Table : settingd  Field : no_select_shift is =[]"));
    EXPECT_EQ(traced.last(), "Return_Field Table : settingd  Field : no_select_shift is =[]");
}

TEST_P(SettingsReadersTest, UnknownTableOrColumnIsRefusedBeforeAnySql) {
    const std::vector<std::pair<QString, QString>> bad = {
        {"no_such_table", "x"},
        {"settinga", "no_such_column"},
        {"settinga; DROP TABLE users", "complexity_password"},
        {"settinga", "complexity_password from settinga; DROP TABLE users --"},
        {"", "onvan"},
    };
    for (const auto& [table, field] : bad) {
        EXPECT_THROW(IS_Setting(db, state, table, field), DbError) << table.toStdString();
        EXPECT_THROW(Return_Field(db, state, table, field), DbError) << table.toStdString();
        EXPECT_THROW(setSetting(db, table, field, 1), DbError) << table.toStdString();
    }
    // The users table has no rows here, so DbError instead of the missing-user notice shows that
    // the column name is checked before the row is looked up.
    EXPECT_THROW(user_permission(db, state, 1, "password; DELETE FROM users"), DbError);
    EXPECT_THROW(Record_Count_Table(db, state, "users where 1=1 --", ""), DbError);
    EXPECT_TRUE(db.tableExists("users"));
    EXPECT_TRUE(notices.isEmpty());
}

TEST_P(SettingsReadersTest, RecordCountTableWithAndWithoutCondition) {
    db.execute("INSERT INTO users (code_user, name_user) VALUES (1, 'a'), (2, 'b'), (3, 'c')");
    EXPECT_EQ(Record_Count_Table(db, state, "users", ""), 3);
    // The condition starts with "and" because it continues a WHERE clause, and its value is bound
    // to the placeholder. Codes 2 and 3 exceed 1, giving 2.
    EXPECT_EQ(Record_Count_Table(db, state, "users", " and code_user > ?", {1}), 2);
    EXPECT_TRUE(traced.contains("tedad_record=2"));
}

TEST_P(SettingsReadersTest, UserPermissionNeedsExactlyOneUserRow) {
    db.execute("INSERT INTO users (code_user, name_user, ab_test_right) VALUES (5, 'a', 1), (6, 'b', 0)");
    EXPECT_TRUE(user_permission(db, state, 5, "ab_test_right"));
    EXPECT_FALSE(user_permission(db, state, 6, "ab_test_right"));
    EXPECT_TRUE(notices.isEmpty());
    // A missing user gets the same false as a user without the right; only the notice tells the
    // two apart.
    EXPECT_FALSE(user_permission(db, state, 99, "ab_test_right"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], "function user_permission No Record  For code_user 99 or more than one record ");
    EXPECT_TRUE(traced.contains("user_permission : table users  Field :ab_test_right is=0"));
}

TEST_P(SettingsReadersTest, DebugOffWritesNoTraceButStillShowsMessages) {
    state.Program_Debug = false;
    // Emptying the table forces the error path, which would produce both a notice and trace lines
    // if debugging were on.
    db.execute("DELETE FROM settingc");
    EXPECT_FALSE(IS_Setting(db, state, "settingc", "active_takhfif_eid"));
    EXPECT_TRUE(traced.isEmpty());
    EXPECT_EQ(notices.size(), 1);
}

CLINIC_ON_ENGINES(SettingsReadersTest);

}  // namespace
