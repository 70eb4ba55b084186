// A click on a column title orders amounts and numbers as figures and the empty cells as one
// group on both engines, whatever form the driver hands the values back in, and a print's
// ORDER BY of the same title sort lists the rows as the grid shows them.
#include "core/grid/PagedListModel.h"
#include "core/grid/ShownList.h"
#include "core/grid/TitleSort.h"
#include "core/grid/TitleSortProxy.h"
#include "core/testing/TestDatabase.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>

using namespace clinic;

namespace {

class TitleSortTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db.execute("CREATE TABLE title_sort_probe (id INTEGER, amount NUMERIC(19,4), note VARCHAR(40))");
        // 1,000,000 reads "1e+06" as a double's text, 400,000 "4e+05": as text they would
        // come before 50,000.
        const struct { int id; QVariant amount; QVariant note; } rows[] = {
            {1, 400000, "b"}, {2, 50000, QVariant()}, {3, 600000, ""},
            {4, QVariant(), "a"}, {5, 0, "c"}, {6, 1000000, QVariant()},
        };
        for (const auto& r : rows)
            db.execute("INSERT INTO title_sort_probe (id, amount, note) VALUES (?,?,?)", {r.id, r.amount, r.note});
    }
    Rows read(const QString& orderBy = "id") {
        return db.rows("SELECT id, amount, note FROM title_sort_probe ORDER BY " + orderBy);
    }
    static std::vector<int> ids(const Rows& rows) {
        std::vector<int> out;
        for (const Row& r : rows) out.push_back(int(r.integer("id")));
        return out;
    }
};
CLINIC_ON_ENGINES(TitleSortTest);

struct Click {
    const char* field;
    bool descending;
    std::vector<int> ids;   // the rows in the order the grid shows them
};
// Empty cells (NULL, then blank) first ascending and last descending; within a group the
// list's own order.
const Click kClicks[] = {
    {"amount", false, {4, 5, 2, 1, 3, 6}},
    {"amount", true, {6, 3, 1, 2, 5, 4}},
    {"note", false, {2, 6, 3, 4, 1, 5}},
    {"note", true, {5, 1, 4, 3, 2, 6}},
};

TEST_P(TitleSortTest, AmountsSortAsFiguresAndEmptyCellsAsOneGroup) {
    for (const Click& c : kClicks) {
        SCOPED_TRACE(std::string(c.field) + (c.descending ? " descending" : " ascending"));
        Rows rows = read();
        ui::sortByTitle(rows, c.field, c.descending);
        EXPECT_EQ(ids(rows), c.ids) << "the shared sort";
    }

    // A widget grid: a first click ascending, a second descending.
    QTableWidget grid(0, 3);
    ui::TitleSort sort(&grid, {"id", "amount", "note"});
    for (const int column : {1, 2}) {
        Rows rows = read();
        sort.clicked(column, rows);
        EXPECT_EQ(ids(rows), kClicks[column == 1 ? 0 : 2].ids) << column;
        sort.clicked(column, rows);
        EXPECT_EQ(ids(rows), kClicks[column == 1 ? 1 : 3].ids) << column;
    }

    // A list view over the paged model, the amounts not declared as money: the result's own
    // column type says they are figures.
    PagedListModel list({"id", "amount", "note"}, {"id", "amount", "note"});
    list.resetRows(read());
    QTableView view;
    auto* proxy = new ui::TitleSortProxy(&list, &view);
    for (const Click& c : kClicks) {
        SCOPED_TRACE(std::string(c.field) + (c.descending ? " descending" : " ascending"));
        proxy->clicked(list.columnOf(c.field));
        std::vector<int> shown;
        for (int r = 0; r < proxy->rowCount(); ++r) shown.push_back(proxy->index(r, 0).data(Qt::EditRole).toInt());
        EXPECT_EQ(shown, c.ids) << "the proxy";
    }
}

TEST_P(TitleSortTest, APrintsOrderByListsTheRowsAsTheGridShowsThem) {
    for (const Click& c : kClicks) {
        SCOPED_TRACE(std::string(c.field) + (c.descending ? " descending" : " ascending"));
        ShownList shown;
        shown.show({}, "id");
        shown.setTitleSort(c.field, c.descending);
        EXPECT_EQ(ids(read(shown.orderBy())), c.ids);
    }
}

// The kind of a column is the column's, never a pair of cells': PostgreSQL read exactly hands
// NUMERIC back as strings, a text column of codes holds figures, a text column with one word
// is text throughout.
TEST(TitleKindTest, TheColumnTypeOrEveryFilledCellDecides) {
    using ui::TitleKind;
    struct Case {
        const char* what;
        QMetaType::Type type;
        QVariantList cells;
        TitleKind kind;
        std::vector<int> ascending;   // positions of the cells, sorted
    };
    const Case cases[] = {
        {"NUMERIC read as strings", QMetaType::Double, {"400000.0000", "50000.0000", QVariant(), "600000.0000"},
         TitleKind::Number, {2, 1, 0, 3}},
        {"doubles whose text is 4e+05", QMetaType::UnknownType, {400000.0, 50000.0, 600000.0}, TitleKind::Number,
         {1, 0, 2}},
        {"codes kept as text, in any digits", QMetaType::QString,
         {"12", QString(QChar(0x06F9)), "", "100"}, TitleKind::Number, {2, 1, 0, 3}},
        {"a word among figures: text", QMetaType::QString, {"12", "9", "x"}, TitleKind::Text, {0, 1, 2}},
        {"dates are text", QMetaType::QString, {"1405/02/10", "1404/12/29"}, TitleKind::Text, {1, 0}},
    };
    for (const Case& c : cases) {
        const TitleKind kind = ui::titleKind(QMetaType(c.type), c.cells);
        EXPECT_EQ(kind, c.kind) << c.what;
        std::vector<int> order(size_t(c.cells.size()));
        for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return ui::TitleKey(c.cells[a], kind) < ui::TitleKey(c.cells[b], kind);
        });
        EXPECT_EQ(order, c.ascending) << c.what;
    }
}

}  // namespace
