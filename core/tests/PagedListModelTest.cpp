// The shared paged list model: pages are read only where the view looks (or as it scrolls to
// the end), the count and the end of an appended list are right, a refresh keeps the view's
// place, and a loader that throws leaves the model as it was, ready to be asked again.
#include "core/grid/PagedListModel.h"
#include "core/grid/TitleSortProxy.h"

#include <QFont>
#include <QItemSelectionModel>
#include <QSqlField>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTableView>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace clinic;
using clinic::PagedListModel;

namespace {

// A list of `size` rows (id, amount, paid) standing in for a query, recording what was read.
struct FakeList {
    // Rows the pretend query has at this moment. Tests change it between reads to play rows added
    // or deleted behind the model's back.
    qint64 size = 0;
    // Offset and limit of each call in order, including the calls that then throw.
    std::vector<std::pair<qint64, int>> reads;
    int failuresLeft = 0;

    // The read is logged before the failure is decided, so a failed read counts in `reads` too.
    Rows operator()(qint64 offset, int limit) {
        reads.emplace_back(offset, limit);
        if (failuresLeft > 0) {
            --failuresLeft;
            throw std::runtime_error("lost connection");
        }
        // Built once and shared by the rows of every FakeList, as the columns are the same for all
        // of them.
        static const auto shape = [] {
            QSqlRecord r;
            r.append(QSqlField("id", QMetaType(QMetaType::LongLong)));
            r.append(QSqlField("amount", QMetaType(QMetaType::QString)));
            r.append(QSqlField("paid", QMetaType(QMetaType::Int)));
            return std::make_shared<const ResultColumns>(r);
        }();
        Rows rows;
        // Stops at the end of the list: with size 1010, offset 1000 and limit 200 it gives 10
        // rows, and an offset at or past the end gives none. Row 2 is id 2, amount "2000.5000",
        // paid 0, so an id always equals its row number.
        for (qint64 i = offset; i < std::min(size, offset + limit); ++i)
            rows.emplace_back(shape, QVariantList{i, QStringLiteral("%1.5000").arg(i * 1000), int(i % 2)});
        return rows;
    }
    // The function holds a pointer to this list, so the list must stay where it is and outlive the
    // model's reads. The tests declare the list before the model for that reason.
    PagedListModel::Loader loader() {
        return [this](qint64 offset, int limit) { return (*this)(offset, limit); };
    }
};

// Every change the model announces is finished: a view never waits for the end of a change.
struct Balance {
    QSignalSpy resetBegun, resetDone, insertBegun, insertDone, removeBegun, removeDone;
    // The spies count only from here on, so a Balance made after a reset leaves that reset out.
    explicit Balance(PagedListModel& m)
        : resetBegun(&m, &QAbstractItemModel::modelAboutToBeReset), resetDone(&m, &QAbstractItemModel::modelReset),
          insertBegun(&m, &QAbstractItemModel::rowsAboutToBeInserted), insertDone(&m, &QAbstractItemModel::rowsInserted),
          removeBegun(&m, &QAbstractItemModel::rowsAboutToBeRemoved), removeDone(&m, &QAbstractItemModel::rowsRemoved) {}
    // A change begun but never ended shows as 1 against 0. Only the totals are compared, not the
    // order of the signals.
    bool even() const {
        return resetBegun.count() == resetDone.count() && insertBegun.count() == insertDone.count() &&
               removeBegun.count() == removeDone.count();
    }
};

// The model is built straight in the caller's variable, which matters because a QObject can be
// neither copied nor moved.
PagedListModel makeModel() { return PagedListModel({"id", "amount", "paid"}, {"Code", "Amount", "Paid"}); }

}  // namespace

TEST(PagedListModel, ACountedListReadsOnlyThePagesTheViewAsksFor) {
    struct Case {
        const char* what;
        qint64 size;
        std::vector<int> rowsAsked;
        std::vector<qint64> offsetsRead;   // in order, each page once
    };
    // Pages hold 200 rows, so row 450 falls in the page at offset 400 and row 999 in the one at
    // 800. Rows 0, 5, 199 and 3 share the page at 0.
    const std::vector<Case> cases{
        {"nothing asked, nothing read", 1000, {}, {}},
        {"a row deep in the list reads its page only", 1000, {450}, {400}},
        {"rows of one page read it once", 1000, {0, 5, 199, 3}, {0}},
        {"the last short page", 1010, {1009, 1000}, {1000}},
        {"rows outside the list read nothing", 1000, {-1, 1000, 5000}, {}},
        {"pages either way", 1000, {999, 0, 500}, {800, 0, 400}},
    };
    for (const Case& c : cases) {
        FakeList list{c.size};
        PagedListModel m = makeModel();
        m.reset(c.size, list.loader());
        EXPECT_EQ(m.rowCount(), int(c.size)) << c.what;
        EXPECT_EQ(m.count(), c.size) << c.what;
        for (int r : c.rowsAsked) {
            const Row row = m.row(r);
            const QVariant id = row.value("id");
            // A row outside the list has a null id, which is turned into -1 here so that one
            // comparison covers both kinds of row.
            EXPECT_EQ(id.isNull() ? -1 : id.toLongLong(), r >= 0 && r < c.size ? r : -1) << c.what;
        }
        std::vector<qint64> offsets;
        for (const auto& read : list.reads) {
            offsets.push_back(read.first);
            // The full page size is asked for even at the end: for 1010 rows the last read asks
            // for 200 at offset 1000, not for 10.
            EXPECT_EQ(read.second, PagedListModel::PageSize) << c.what;
        }
        EXPECT_EQ(offsets, c.offsetsRead) << c.what;
    }
}

TEST(PagedListModel, AnAppendedListEndsWhereItsQueryDoes) {
    struct Case {
        const char* what;
        qint64 size;
        qint64 total;       // -1: not known
        bool cursorAtEnd;   // the cursor says it has nothing more once the list is read
        int rowsShownFirst;
        int pagesRead;      // to read the whole list
    };
    // With no count, a page shorter than 200 ends the list, while a full one needs another read
    // unless the cursor reports its end. With a count of 600 over 450 rows, the short page at 400
    // does not end it: a fourth read at 450 brings nothing, and that does.
    const std::vector<Case> cases{
        {"empty", 0, -1, false, 0, 1},
        {"empty with a count of nothing reads nothing", 0, 0, false, 0, 0},
        {"one short page", 150, -1, false, 150, 1},
        {"a full page and nothing after needs one more read", 200, -1, false, 200, 2},
        {"a full page with its count known", 200, 200, false, 200, 1},
        {"a full page whose cursor is at its end", 200, -1, true, 200, 1},
        {"several pages", 1050, -1, false, 200, 6},
        {"several pages with the count", 1050, 1050, false, 200, 6},
        {"a count larger than the rows (deleted meanwhile)", 450, 600, false, 200, 4},
    };
    for (const Case& c : cases) {
        FakeList list{c.size};
        PagedListModel m = makeModel();
        Balance balance(m);
        std::function<bool()> atEnd;
        // True once the latest page read reaches the end of the list: for 200 rows the first read
        // gives 0 + 200 >= 200, which spares the second read.
        if (c.cursorAtEnd) atEnd = [&] { return !list.reads.empty() && list.reads.back().first + 200 >= c.size; };
        m.resetAppending(list.loader(), c.total, atEnd);
        EXPECT_EQ(m.rowCount(), c.rowsShownFirst) << c.what;
        // allRows() reads the pages still to come, so the checks of count, end and signals below
        // describe the fully read list.
        const Rows& all = m.allRows();
        ASSERT_EQ(qint64(all.size()), c.size) << c.what;
        for (qint64 i = 0; i < c.size; ++i) ASSERT_EQ(all[size_t(i)].integer("id"), i) << c.what;
        EXPECT_EQ(m.rowCount(), int(c.size)) << c.what;
        EXPECT_EQ(m.count(), c.size) << c.what;
        EXPECT_FALSE(m.canFetchMore({})) << c.what;
        EXPECT_TRUE(balance.even()) << c.what;
        EXPECT_EQ(int(list.reads.size()), c.pagesRead) << c.what;
        // Each read starts where the rows held so far end. For 450 rows with a count of 600 the
        // offsets are 0, 200, 400 and 450, the last one held down by the minimum.
        for (size_t i = 0; i < list.reads.size(); ++i)
            EXPECT_EQ(list.reads[i].first, std::min<qint64>(qint64(i) * 200, c.size)) << c.what << ": where the rows read end";
    }
}

TEST(PagedListModel, ARefreshKeepsTheViewsPlace) {
    struct Case {
        const char* what;
        qint64 before, after;
        int current;
        int currentAfter;
    };
    const std::vector<Case> cases{
        {"same count", 1000, 1000, 450, 450},
        {"rows added", 1000, 1200, 450, 450},
        {"rows deleted after the current one", 1000, 800, 450, 450},
        {"the current row deleted: the last row left", 1000, 300, 450, 299},
    };
    for (const Case& c : cases) {
        FakeList list{c.before};
        PagedListModel m = makeModel();
        m.reset(c.before, list.loader());
        // Made after the first reset, so a reset counted below can only come from refresh().
        Balance balance(m);
        QItemSelectionModel selection(&m);
        selection.setCurrentIndex(m.index(c.current, 1), QItemSelectionModel::ClearAndSelect);
        // Puts the current row's page in the model before the refresh. Without it, the read
        // counted at the end would happen even if refresh() kept old pages.
        m.row(c.current);
        list.size = c.after;
        list.reads.clear();
        m.refresh(c.after);
        EXPECT_EQ(m.rowCount(), int(c.after)) << c.what;
        EXPECT_EQ(selection.currentIndex().row(), c.currentAfter) << c.what;
        EXPECT_TRUE(list.reads.empty()) << c.what << ": nothing read before the view asks";
        EXPECT_EQ(balance.resetBegun.count(), 0) << c.what << ": a reset would lose the view's place";
        EXPECT_TRUE(balance.even()) << c.what;
        if (c.currentAfter >= 0) {
            EXPECT_EQ(m.row(c.currentAfter).integer("id"), c.currentAfter) << c.what;
            EXPECT_EQ(list.reads.size(), 1u) << c.what << ": the page is read again";
        }
    }
}

TEST(PagedListModel, ALoaderThatThrowsLeavesTheModelAsItWas) {
    // A counted list: the failed page is not kept, the next look reads it again.
    {
        FakeList list{1000};
        PagedListModel m = makeModel();
        m.reset(1000, list.loader());
        EXPECT_EQ(m.row(10).integer("id"), 10);
        // Set after the first page is held, so the failure hits the page of row 450.
        list.failuresLeft = 1;
        EXPECT_THROW(m.row(450), std::runtime_error);
        EXPECT_EQ(m.rowCount(), 1000);
        EXPECT_EQ(m.row(450).integer("id"), 450);
        EXPECT_EQ(m.row(10).integer("id"), 10);
        // The three reads are row 10's page, the failed read at 400 and its repeat. The second
        // look at row 10 adds none.
        EXPECT_EQ(list.reads.size(), 3u) << "the first page is still held";
    }
    // An appended list: no rows announced, the page asked again on the next scroll.
    {
        FakeList list{500};
        PagedListModel m = makeModel();
        Balance balance(m);
        // The first page is read at once, without waiting for a scroll.
        m.resetAppending(list.loader());
        ASSERT_EQ(m.rowCount(), 200);
        list.failuresLeft = 1;
        EXPECT_THROW(m.fetchMore({}), std::runtime_error);
        EXPECT_TRUE(balance.even());
        EXPECT_EQ(m.rowCount(), 200);
        EXPECT_TRUE(m.canFetchMore({}));
        m.fetchMore({});
        EXPECT_EQ(m.rowCount(), 400);
        // Id 399 in row 399 shows that the repeated read began at offset 200 again, with no page
        // skipped or doubled.
        EXPECT_EQ(m.row(399).integer("id"), 399);
    }
    // The first page of a new list: an empty list, the reset finished.
    {
        FakeList list{500};
        list.failuresLeft = 1;
        PagedListModel m = makeModel();
        Balance balance(m);
        EXPECT_THROW(m.resetAppending(list.loader()), std::runtime_error);
        EXPECT_TRUE(balance.even());
        EXPECT_EQ(m.rowCount(), 0);
        // After a failed first page the list counts as ended, so a view does not go on asking. A
        // new resetAppending() starts it afresh.
        EXPECT_FALSE(m.canFetchMore({}));
        m.resetAppending(list.loader());
        EXPECT_EQ(m.rowCount(), 200);
    }
}

TEST(PagedListModel, CellsShowMoneyFlagsAndTheSortedTitle) {
    FakeList list{3};
    PagedListModel m = makeModel();
    m.setMoneyColumns({"amount"});
    m.setFlagColumns({"paid"});
    m.reset(3, list.loader());
    struct Case {
        int row, column;
        QVariant shown, edited;
    };
    // The display role groups the thousands and drops trailing zeros, and shows a flag as "+" or
    // nothing. The edit role keeps the stored value, "2000.5000" or 1 and 0.
    const std::vector<Case> cases{
        {2, 0, qint64(2), qint64(2)},
        {2, 1, "2,000.5", "2000.5000"},
        {1, 2, "+", 1},
        {2, 2, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.index(c.row, c.column).data(Qt::DisplayRole).toString(), c.shown.toString()) << c.row << "," << c.column;
        EXPECT_EQ(m.index(c.row, c.column).data(Qt::EditRole).toString(), c.edited.toString()) << c.row << "," << c.column;
    }
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Amount");
    EXPECT_FALSE(m.headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    // nextAscending() tells which way a click on that title would sort: descending only for the
    // column now sorted ascending, here column 1 after setSortedColumn().
    EXPECT_TRUE(m.nextAscending(1));
    m.setSortedColumn(1, true);
    EXPECT_TRUE(m.headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m.headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m.nextAscending(1)) << "a second click sorts descending";
    EXPECT_TRUE(m.nextAscending(0));
}

TEST(PagedListModel, EditsGoThroughTheSaverAndTheRowIsReadAgain) {
    FakeList list{500};
    PagedListModel m = makeModel();
    std::vector<std::pair<qint64, QString>> saved;
    // The first function says which columns may be edited. The second stores the value and refuses
    // it by throwing.
    m.setEditor([](const QString& c) { return c == "amount"; },
                [&](const Row& r, const QString& column, const QVariant& v) {
                    if (v.toString() == "x") throw std::runtime_error("letters");
                    saved.emplace_back(r.integer("id"), column + "=" + v.toString());
                });
    m.reset(500, list.loader());
    EXPECT_FALSE(m.setData(m.index(250, 1), "5", Qt::EditRole)) << "not while the list is not being edited";
    m.setEditing(true);
    EXPECT_FALSE(m.flags(m.index(250, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.setData(m.index(250, 0), "5", Qt::EditRole));
    m.row(250);
    // The page of row 250 is held and the log emptied, so a later read means that an edit made the
    // model drop the page.
    list.reads.clear();
    EXPECT_TRUE(m.setData(m.index(250, 1), "5", Qt::EditRole));
    // The saver's exception passes out through setData(), and since it throws before recording,
    // only the first edit is in `saved`.
    EXPECT_THROW(m.setData(m.index(250, 1), "x", Qt::EditRole), std::runtime_error);
    EXPECT_EQ(saved, (std::vector<std::pair<qint64, QString>>{{250, "amount=5"}}));
    m.row(250);
    EXPECT_EQ(list.reads.size(), 1u) << "the edited row's page is read again";
}

TEST(PagedListModel, TitleClicksThroughTheProxySortByValueAndMarkTheTitle) {
    // Amounts 0.5, 1000.5, 2000.5 ... 11000.5 as stored text: as text "10000.5" would come before "2000.5".
    FakeList list{12};
    PagedListModel m = makeModel();
    // The twelve rows are handed over ready, with no loader, so the proxy has the whole list to
    // sort.
    m.resetRows(list(0, 12));
    QTableView view;
    auto* proxy = new clinic::ui::TitleSortProxy(&m, &view);
    struct Case {
        const char* what;
        std::vector<int> clicks;
        std::vector<qint64> firstIds;   // ids of the first rows shown
        int bold;
        bool ascending;
    };
    // The cases share one proxy and their clicks add up, so their order matters: the third case's
    // single click is the second on column 1. In the last case the even ids have flag 0 and come
    // first, in list order.
    const std::vector<Case> cases{
        {"as read", {}, {0, 1, 2}, -1, true},
        {"amounts by value", {1}, {0, 1, 2}, 1, true},
        {"a second click descending", {1}, {11, 10, 9}, 1, false},
        {"a third click ascending again", {1}, {0, 1, 2}, 1, true},
        {"flags: another title ascending, stable", {2}, {0, 2, 4}, 2, true},
    };
    for (const Case& c : cases) {
        for (int column : c.clicks) proxy->clicked(column);
        std::vector<qint64> first;
        for (int r = 0; r < 3; ++r) first.push_back(proxy->index(r, 0).data(Qt::EditRole).toLongLong());
        EXPECT_EQ(first, c.firstIds) << c.what;
        for (int r = 0; r < 3; ++r) EXPECT_EQ(m.heldRows()[size_t(proxy->listRow(r))].integer("id"), c.firstIds[size_t(r)]) << c.what;
        // Ids equal list rows here, so an id can be passed as one. Sorted descending, list row 10
        // stands in view row 1, the reverse of listRow().
        EXPECT_EQ(proxy->viewRow(int(c.firstIds[1])), 1) << c.what;
        EXPECT_EQ(m.sortedColumn(), c.bold) << c.what;
        if (c.bold >= 0) {
            EXPECT_EQ(m.sortedAscending(), c.ascending) << c.what;
        }
        // With bold at -1 no column matches, so all three titles must be plain.
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(view.model()->headerData(column, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(), column == c.bold)
                << c.what;
    }
}
