// Long lists read page by page: whatever the order (directions, empty values placed by the
// engine or first), the pages together are the rows of one read in the same order, each once;
// and a page continues after the last row shown, so rows written meanwhile before that row
// neither repeat nor push rows out of the list.
#include "core/db/RowPages.h"
#include "core/db/Schema.h"
#include "core/testing/TestDatabase.h"

using namespace clinic;

namespace {

class RowPagesTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        schema::ensureTable(db, "t_pages", {"id INTEGER NOT NULL PRIMARY KEY", "day VARCHAR(10)", "grp INTEGER", "name VARCHAR(20)"});
        // Ties on the day and the group, empty days and empty groups among them.
        const char* days[] = {"1401/01/02", nullptr, "1401/01/01", "1401/01/02", nullptr, "1401/01/03"};
        for (int id = 1; id <= 41; ++id) {
            const char* day = days[id % 6];
            const QVariant grp = id % 5 == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(qint64(id % 3));
            db.exec("INSERT INTO t_pages (id, day, grp, name) VALUES (?, ?, ?, ?)",
                    {id, day ? QVariant(QString::fromLatin1(day)) : QVariant(QMetaType(QMetaType::QString)), grp,
                     QStringLiteral("row %1").arg(id)});
        }
    }
    QList<qint64> ids(const Rows& rows) {
        QList<qint64> out;
        for (const Row& r : rows) out << r.integer("id");
        return out;
    }
};
CLINIC_ON_ENGINES(RowPagesTest);

using N = PageKey::Nulls;

TEST_P(RowPagesTest, PagesTogetherAreTheWholeListInItsOrder) {
    const struct {
        const char* what;
        std::vector<PageKey> order;
    } cases[] = {
        {"unique key alone", {{"id", "id", false, N::Never}}},
        {"unique key descending", {{"id", "id", true, N::Never}}},
        {"day, engine's empties", {{"day", "day"}, {"id", "id", false, N::Never}}},
        {"day, empties first", {{"day", "day", false, N::First}, {"id", "id", false, N::Never}}},
        {"day descending, engine's empties", {{"day", "day", true}, {"id", "id", true, N::Never}}},
        {"day descending, empties first", {{"day", "day", true, N::First}, {"id", "id", false, N::Never}}},
        {"three keys, an empty middle one", {{"day", "day"}, {"grp", "grp"}, {"id", "id", false, N::Never}}},
        {"three keys, middle descending", {{"day", "day", false, N::First}, {"grp", "grp", true}, {"id", "id", true, N::Never}}},
        {"three keys, middle empties first", {{"grp", "grp"}, {"day", "day", true, N::First}, {"id", "id", false, N::Never}}},
    };
    for (const auto& c : cases) {
        const RowPages probe(db, "SELECT id, day, grp FROM t_pages WHERE 1=1", {}, c.order);
        const QList<qint64> whole = ids(db.rows("SELECT id, day, grp FROM t_pages ORDER BY " + probe.orderBy()));
        ASSERT_EQ(whole.size(), 41);
        for (int size : {1, 2, 3, 7, 40, 41, 100}) {
            RowPages pages(db, "SELECT id, day, grp FROM t_pages WHERE 1=1", {}, c.order);
            QList<qint64> read;
            while (!pages.atEnd()) {
                const Rows page = pages.next(size);
                EXPECT_LE(int(page.size()), size);
                read << ids(page);
            }
            EXPECT_EQ(read, whole) << c.what << ", pages of " << size;
            EXPECT_EQ(pages.read(), 41) << c.what;
        }
    }
    // The statement's own conditions and values stay in force.
    RowPages some(db, "SELECT id, day FROM t_pages WHERE 1=1 AND grp = ?", {1}, {{"day", "day"}, {"id", "id", false, N::Never}});
    const QList<qint64> ones = ids(some.rest(2));
    EXPECT_EQ(ones.size(), 11);
    for (qint64 id : ones) EXPECT_EQ(id % 3, 1);
}

TEST_P(RowPagesTest, APageContinuesAfterTheLastRowShown) {
    RowPages pages(db, "SELECT id, day FROM t_pages WHERE 1=1", {}, {{"day", "day", false, N::First}, {"id", "id", false, N::Never}});
    const Rows first = pages.next(20);
    ASSERT_EQ(first.size(), 20u);
    const qint64 lastShown = first.back().integer("id");
    // Another desk writes rows that sort before the place reached, and removes one of them.
    db.exec("INSERT INTO t_pages (id, day) VALUES (100, '1400/12/29'), (101, NULL)");
    db.exec("DELETE FROM t_pages WHERE id = ?", {first.front().integer("id")});
    const QList<qint64> rest = ids(pages.rest(5));
    const QList<qint64> expected = ids(db.rows("SELECT id FROM t_pages ORDER BY " + pages.orderBy())).mid(
        ids(db.rows("SELECT id FROM t_pages ORDER BY " + pages.orderBy())).indexOf(lastShown) + 1);
    EXPECT_EQ(rest, expected);
    EXPECT_FALSE(rest.contains(lastShown));
    EXPECT_EQ(rest.size(), 41 - 20);
}

}  // namespace
