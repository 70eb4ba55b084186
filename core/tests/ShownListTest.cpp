#include "core/display/ShownListRow.h"
#include "core/grid/ShownList.h"

#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace clinic;

namespace {

// A grid's keys in row order; read() replaces them as a reload would.
struct KeyedRows {
    QList<qint64> keys;
    ShownList::Rows rows() {
        return {[this](qint64 k) { return int(keys.indexOf(k)); },
                [this](int r) -> std::optional<qint64> {
                    if (r < 0 || r >= keys.size()) return std::nullopt;
                    return keys[r];
                }};
    }
};

// After a reload the list lands on the kept key wherever it moved, on the row that followed a
// row gone (the one before it at the end), and on none when nothing is left to land on —
// never on row 0 by default.
TEST(ShownListTest, AReloadLandsOnTheKeptRowItsNeighbourOrNone) {
    struct Case {
        const char* what;
        QList<qint64> before;
        std::optional<qint64> key;
        QList<qint64> after;
        int row;
        std::optional<qint64> keyAfter;
    };
    const Case cases[] = {
        {"kept row moved", {-91, -92, -93}, -92, {-93, -91, -92}, 2, -92},
        {"kept row gone: the next", {-91, -92, -93}, -92, {-91, -93}, 1, -93},
        {"last row gone: the one before", {-91, -92, -93}, -93, {-91, -92}, 1, -92},
        {"row and both neighbours gone", {-91, -92, -93}, -92, {-95}, -1, std::nullopt},
        {"list empty", {-91}, -91, {}, -1, std::nullopt},
        {"no current row stays none", {-91, -92}, std::nullopt, {-91, -92}, -1, std::nullopt},
        {"a written key outside the old list, listed now", {-91}, 7, {-91, 7}, 1, 7},
    };
    for (const Case& c : cases) {
        KeyedRows g{c.before};
        ShownList l;
        l.show(Conditions().equal("m.code", 1), "m.code");
        l.setKey(c.key);
        const int row = l.reload(g.rows(), [&] { g.keys = c.after; });
        EXPECT_EQ(row, c.row) << c.what;
        EXPECT_EQ(l.key(), c.keyAfter) << c.what;
    }
}

// After the window's own write the list lands on the written row; a row written outside the
// list's conditions (or a write refused) leaves the user on the row he was on, not on none.
TEST(ShownListTest, AfterAWriteTheWrittenRowOrTheOneTheUserWasOn) {
    struct Case {
        const char* what;
        std::optional<qint64> was, written;
        QList<qint64> after;
        int row;
        std::optional<qint64> keyAfter;
    };
    const Case cases[] = {
        {"written row listed", -91, 7, {-91, 7}, 1, 7},
        {"written outside the list: stays", -92, 7, {-91, -92}, 1, -92},
        {"nothing written: a plain reload", -92, std::nullopt, {-92, -91}, 0, -92},
        {"written outside, no row before: none", std::nullopt, 7, {-91}, -1, std::nullopt},
        {"written row gone, as the row the user was on: none", 7, 7, {-91}, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        KeyedRows g{{-91, -92}};
        ShownList l;
        l.setKey(c.was);
        const int row = l.reloadAfterWrite(c.written, g.rows(), [&] { g.keys = c.after; });
        EXPECT_EQ(row, c.row) << c.what;
        EXPECT_EQ(l.key(), c.keyAfter) << c.what;
    }
}

// A change that walked every listed row leaves the list on its first row as read again,
// whatever row the user was on and wherever that row went; an empty list lands on none.
TEST(ShownListTest, AfterABulkChangeTheFirstRowOrNone) {
    struct Case {
        const char* what;
        std::optional<qint64> was;
        QList<qint64> after;
        int row;
        std::optional<qint64> keyAfter;
    };
    const Case cases[] = {
        {"the user's row still listed", -92, {-91, -92, -93}, 0, -91},
        {"the order changed", -91, {-93, -91, -92}, 0, -93},
        {"no row before", std::nullopt, {-92, -91}, 0, -92},
        {"list emptied", -91, {}, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        KeyedRows g{{-91, -92, -93}};
        ShownList l;
        l.setKey(c.was);
        const int row = l.reloadOnFirst(g.rows(), [&] { g.keys = c.after; });
        EXPECT_EQ(row, c.row) << c.what;
        EXPECT_EQ(l.key(), c.keyAfter) << c.what;
    }
}

// What is shown stays together: a new list drops the title sort and the separate sums, a
// title sort goes before the window's order, a one-person list keeps its person.
TEST(ShownListTest, ANewListResetsItsOrderAndSums) {
    ShownList l;
    Conditions search;
    search.like("m.sharh", "x");
    l.show(search, "m.tarikh, m.code");
    EXPECT_EQ(l.orderBy(), "m.tarikh, m.code");
    l.setTitleSort("m.r_bed", true);
    EXPECT_EQ(l.orderBy(), "m.r_bed DESC NULLS LAST, m.tarikh, m.code");   // empty cells last, as the grid
    Conditions day;
    day.equal("m.tarikh", "1403/05/01");
    l.setSumConditions(day);
    EXPECT_EQ(l.sumConditions().values(), day.values());
    EXPECT_EQ(l.conditions().values(), search.values()) << "the rows stay the search's";
    EXPECT_TRUE(l.isShowing(search, "m.tarikh, m.code"));
    EXPECT_FALSE(l.isShowing(day, "m.tarikh, m.code"));

    l.setKey(5);
    l.show(day, "m.code", ShownList::Kind::OnePerson, 101, "1400/01/01");
    EXPECT_EQ(l.orderBy(), "m.code");
    EXPECT_FALSE(l.sumsDiffer());
    EXPECT_EQ(l.sumConditions().values(), day.values());
    EXPECT_EQ(l.person(), 101);
    EXPECT_EQ(l.detail().toString(), "1400/01/01");
    EXPECT_EQ(l.key(), 5) << "the key waits for the landing";
    l.show(search, "m.code");
    EXPECT_EQ(l.person(), 0);
}

// In a right-to-left grid the landed row is current and selected; none leaves no row current
// and nothing selected, so no command can take a row the user does not see.
TEST(ShownListTest, TheGridShowsTheLandedRowOrNone) {
    QStandardItemModel m(3, 2);
    QTableView v;
    v.setLayoutDirection(Qt::RightToLeft);
    v.setSelectionBehavior(QAbstractItemView::SelectRows);
    v.setModel(&m);
    ui::showListRow(&v, 2);
    EXPECT_EQ(v.currentIndex().row(), 2);
    EXPECT_TRUE(v.selectionModel()->isRowSelected(2, {}));
    ui::showListRow(&v, -1);
    EXPECT_FALSE(v.currentIndex().isValid());
    EXPECT_FALSE(v.selectionModel()->hasSelection());
    ui::showListRow(&v, 7);
    EXPECT_FALSE(v.currentIndex().isValid());
}

}  // namespace
