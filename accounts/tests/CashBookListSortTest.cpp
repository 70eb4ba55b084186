// The cash book's list sorted by a click on a title: amounts by value (not as text), a
// second click descending, the sorted title bold; the boxes, the edit and the delete act
// on the row the user sees, whatever the order.
#include "accounts/cashbook_ui/TF_Hesab_Sandogh.h"
#include "accounts/tests/CashBookFixture.h"

#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace clinic;
using namespace clinic::accounts;

namespace {

class CashBookListSortTest : public test::CashBookFixture {
protected:
    // Stands in for the window's dialogs, so it has to be called before the first click: each
    // question is answered yes and each message is kept in told.
    void answer(TF_Hesab_Sandogh& w) {
        w.ask = [](const QString&) { return true; };
        w.tell = [this](const QString& t) { told << t; };
    }
    static QTableView* grid(QWidget& w) { return w.findChild<QTableView*>("DBG_Q_Hesab_Sandogh"); }
    // Reads column 1 of the grid's own model, so the result is the order on the screen, whatever
    // order the rows were read in.
    static QStringList shown(QWidget& w) {
        QStringList out;
        QAbstractItemModel* m = grid(w)->model();
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 1).data().toString();
        return out;
    }
    static QString box(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name)->text(); }
    QStringList told;
};
CLINIC_ON_ENGINES(CashBookListSortTest);

// Column positions in the grid's model. A plain enum is used because the values go straight into
// calls that take an int.
enum Column { Sharh = 1, Bed = 2 };

TEST_P(CashBookListSortTest, TitleClicksSortTheListAsShown) {
    struct Case {
        const char* what;
        std::vector<int> clicks;
        QStringList order;
        int bold;
    };
    // clicks lists the titles clicked in turn, and bold is the column whose title ends up bold,
    // with -1 for none. By value 50, 900, 10000 gives C, A, B; compared as text, 10000, 50, 900
    // would give B, C, A.
    const std::vector<Case> cases{
        {"as read", {}, {"A", "B", "C"}, -1},
        {"amounts by value, not as text", {Bed}, {"C", "A", "B"}, Bed},
        {"a second click descending", {Bed, Bed}, {"B", "A", "C"}, Bed},
        {"a third click ascending again", {Bed, Bed, Bed}, {"C", "A", "B"}, Bed},
        {"another title ascending", {Bed, Bed, Sharh}, {"A", "B", "C"}, Sharh},
    };
    put("1405/02/10", 4, 1, "900", "0", "A");
    put("1405/02/10", 4, 1, "10000", "0", "B");
    put("1405/02/10", 4, 1, "50", "0", "C");
    for (const Case& c : cases) {
        // Each case gets its own window because clicks add up: with a sort left over on Bed, the
        // next first click would already turn it descending.
        TF_Hesab_Sandogh w(state);
        answer(w);
        // Emitting the header's signal runs the connected code without a visible window or a mouse
        // position.
        for (int column : c.clicks) emit grid(w)->horizontalHeader()->sectionClicked(column);
        EXPECT_EQ(shown(w), c.order) << c.what;
        EXPECT_EQ(box(w, "DBE_sharh"), c.order.first()) << c.what << ": the first row shown is current";
        // Both titles are checked, so one left bold by an earlier click fails too; -1 matches
        // neither column.
        for (int column : {Sharh, Bed})
            EXPECT_EQ(grid(w)->model()->headerData(column, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(),
                      column == c.bold)
                << c.what;
    }
}

TEST_P(CashBookListSortTest, EditAndDeleteTakeTheRowShown) {
    put("1405/02/10", 4, 1, "900", "0", "A");
    const qint64 b = put("1405/02/10", 4, 1, "10000", "0", "B");
    put("1405/02/10", 4, 1, "50", "0", "C");
    TF_Hesab_Sandogh w(state);
    answer(w);
    emit grid(w)->horizontalHeader()->sectionClicked(Bed);
    emit grid(w)->horizontalHeader()->sectionClicked(Bed);   // B, A, C
    // By amount descending the rows stand B 10000, A 900, C 50, while they were stored as A, B, C.
    // Row 1 is therefore A on the screen but B in the stored order, and an edit or delete that
    // used the stored order would take the wrong one.
    w.selectRow(1);
    EXPECT_EQ(box(w, "DBE_sharh"), "A");
    w.findChild<QPushButton*>("BB_Edit")->click();
    ASSERT_TRUE(w.pending());
    EXPECT_EQ(box(w, "DBE_sharh"), "A");
    w.findChild<QPushButton*>("BB_Cancel")->click();
    ASSERT_FALSE(w.pending());

    w.selectRow(1);
    w.findChild<QPushButton*>("BB_Del")->click();
    // The description is checked as well as the count, since the count alone would also fit if
    // another row had been deleted.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab_sandogh WHERE sharh='A'").toLongLong(), 0);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(shown(w), (QStringList{"B", "C"})) << "the list keeps its order";
    EXPECT_EQ(box(w, "DBE_sharh"), "C") << "the row after the deleted one is current";
    EXPECT_EQ(grid(w)->currentIndex().row(), 1);

    // A saved row is current where the sorted list shows it.
    w.selectRow(0);
    // Row 0 is B with 10000. Once its amount is 1 it belongs below C's 50, so it moves to row 1
    // and the selection has to go with it.
    w.findChild<QPushButton*>("BB_Edit")->click();
    ASSERT_TRUE(w.pending());
    w.findChild<QLineEdit*>("DBE_bed")->setText("1");
    w.findChild<QPushButton*>("BB_Save")->click();
    ASSERT_FALSE(w.pending());
    EXPECT_EQ(shown(w), (QStringList{"C", "B"}));
    EXPECT_EQ(grid(w)->currentIndex().row(), 1);
    EXPECT_EQ(box(w, "DBE_sharh"), "B");
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT bed FROM hesab_sandogh WHERE id=?", {b})), Money::parse("1"));
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
}

}  // namespace
