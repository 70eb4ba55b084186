#include "core/table_search_ui/SearchAllTablesTab.h"
#include "core/table_search/TableSearch.h"
#include "core/db/Dialect.h"
#include "core/settings_ui/Prompts.h"
#include "core/testing/TestDatabase.h"

#include <QLineEdit>
#include <QTest>

using namespace clinic;
using namespace clinic::tablesearch;

namespace {

// Two small tables beside the migrated ones; the second with names in mixed case, which
// PostgreSQL reaches only through the catalogue's exact, quoted spelling.
class TableSearchTest : public clinic::test::DbTest {
protected:
    void SetUp() override {
        clinic::test::DbTest::SetUp();
        db.execute(dialect::ddl(db.engine(), "CREATE TABLE ts_one (id INTEGER, note VARCHAR(80), amount {MONEY})"));
        db.execute("CREATE TABLE \"Ts_Two\" (\"Code\" INTEGER, \"Remark\" VARCHAR(80), \"Qty\" SMALLINT)");
        for (const auto& [id, note, amount] : {std::tuple{1, "first zq'x%9 one", "4321.5"},
                                                std::tuple{2, "again ZQ'X%9", "7"},
                                                std::tuple{3, "zqAx99", "0.25"}})
            db.execute("INSERT INTO ts_one (id, note, amount) VALUES (?, ?, ?)", {id, note, QString(amount)});
        db.execute("INSERT INTO \"Ts_Two\" (\"Code\", \"Remark\", \"Qty\") VALUES (?, ?, ?)", {4321, "zq'x%9 and 4321.5", 12});
    }
    void TearDown() override {
        settingswindow::prompts() = saved;
        clinic::test::DbTest::TearDown();
    }
    static QStringList found(const ValueSearchResult& r) {
        QStringList out;
        for (const ValueMatch& m : r.matches) out << m.table + "." + m.column + "=" + m.sample;
        return out;
    }
    settingswindow::Prompts saved = settingswindow::prompts();
};
CLINIC_ON_ENGINES(TableSearchTest);

TEST_P(TableSearchTest, ValueSearchReportsEachColumnOnceWithASample) {
    struct Case { QString text; QStringList expected; };
    const std::vector<Case> cases = {
        // A quote and a per cent sign are searched as typed (bound, % not a wildcard);
        // the second matching row of ts_one.note adds no second report (its sample is the least match).
        {"zq'x%9", {"Ts_Two.Remark=zq'x%9 and 4321.5", "ts_one.note=again ZQ'X%9"}},
        // _ is no wildcard either: "zqAx99" does not match.
        {"zq_x", {}},
        // A number: equal in number columns, contained in text ones.
        {"4321.5", {"Ts_Two.Remark=zq'x%9 and 4321.5", "ts_one.amount=4321.5"}},
        // Persian digits: read as the number 4321 (no text holds them).
        {"۴۳۲۱", {"Ts_Two.Code=4321"}},
        // Not a number: number columns are not compared (PostgreSQL would refuse the cast).
        {"12abc", {}},
    };
    for (const Case& c : cases) {
        QStringList got = found(searchValue(db, c.text));
        QStringList want = c.expected;
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << c.text.toStdString();
    }
}

TEST_P(TableSearchTest, CancelStopsAfterTheTableInHand) {
    int calls = 0, total = 0;
    const ValueSearchResult r = searchValue(db, "zq'x%9", [&](int done, int all) {
        ++calls;
        total = all;
        EXPECT_EQ(done, calls);
        return false;
    });
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(calls, 1);
    EXPECT_GT(total, 2);
    // Run to the end, every table is counted once.
    int last = 0;
    EXPECT_FALSE(searchValue(db, "zq'x%9", [&](int done, int) { last = done; return true; }).cancelled);
    EXPECT_EQ(last, total);
}

TEST_P(TableSearchTest, NameSearchUsesTheCatalogueSpelling) {
    const auto names = [](const std::vector<NameMatch>& m) {
        QStringList out;
        for (const NameMatch& n : m) out << n.table + "." + n.column;
        return out;
    };
    EXPECT_EQ(names(searchName(db, "remar")), QStringList{"Ts_Two.Remark"});
    EXPECT_EQ(names(searchName(db, "ID", {}, "TS_ONE")), QStringList{"ts_one.id"});
    EXPECT_TRUE(searchName(db, "no_such_column_anywhere").empty());
}

TEST_P(TableSearchTest, PageKeepsOrReplacesItsGridsAsTheSearchesAnswer) {
    QStringList told, asked;
    settingswindow::prompts().tell = [&](QWidget*, const QString& t) { told << t; };
    settingswindow::prompts().ask = [&](QWidget*, const QString& q) { asked << q; return false; };
    SearchAllTablesTab tab(state, db);

    tab.E_Field_Value->setText("   ");
    QTest::keyClick(tab.E_Field_Value, Qt::Key_Return);
    EXPECT_TRUE(told.isEmpty() && asked.isEmpty());

    tab.E_Field_Value->setText(" zq'x%9 ");
    QTest::keyClick(tab.E_Field_Value, Qt::Key_Return);
    ASSERT_EQ(tab.valueRows().rowCount(), 2);
    EXPECT_EQ(asked, QStringList{kExportQuestion});

    // Nothing found: a message, the previous rows stay, no export offered.
    tab.E_Field_Value->setText("nothing-like-this");
    QTest::keyClick(tab.E_Field_Value, Qt::Key_Return);
    EXPECT_EQ(told, QStringList{kNotFound + "nothing-like-this"});
    EXPECT_EQ(tab.valueRows().rowCount(), 2);
    EXPECT_EQ(asked.size(), 1);

    // A name search finding nothing still empties its grid and offers the export.
    tab.E_Field_Name->setText("remark");
    QTest::keyClick(tab.E_Field_Name, Qt::Key_Return);
    EXPECT_EQ(tab.nameRows().rowCount(), 1);
    tab.E_Field_Name->setText(" nothing_like_this ");
    QTest::keyClick(tab.E_Field_Name, Qt::Key_Return);
    EXPECT_EQ(tab.nameRows().rowCount(), 0);
    EXPECT_EQ(told.last(), kNotFound + "nothing_like_this");
    EXPECT_EQ(asked.size(), 3);
}

}  // namespace
