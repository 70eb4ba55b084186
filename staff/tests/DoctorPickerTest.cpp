#include "core/testing/TestDatabase.h"
#include "staff/DoctorPicker.h"
#include "staff/doctors_ui/TF_Tarif_Pezeshk.h"

#include "core/module/NamedHooks.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::staff;
using namespace clinic::staff::doctors;

namespace {

class DoctorPickerTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 1;
        // code, name, radif, active, selected
        add(12, QString::fromUtf8("دكتر علي كريمي"), 2, 1, 0);     // Arabic kaf and yeh in the stored name
        add(40, QString::fromUtf8("دکتر مریم احمدی"), 1, 1, 1);
        add(77, QString::fromUtf8("دکتر رضا صفری"), 0, 1, 0);      // row order 0: search only
        add(90, QString::fromUtf8("دکتر بازنشسته"), 3, 0, 0);      // inactive
    }
    void add(qint64 code, const QString& name, int radif, int active, int selected) {
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, radif, active, selected, code_takhasos) "
                "VALUES (?,?,?,?,?,?)", {code, name, radif, active, selected, code + 1000});
    }
    static QList<qint64> codes(const std::vector<Doctor>& v) {
        QList<qint64> out;
        for (const auto& d : v) out << d.code_pezeshk;
        return out;
    }
};
CLINIC_ON_ENGINES(DoctorPickerTest);

TEST_P(DoctorPickerTest, OpeningListAndSearch) {
    // Priority first, then row order; row order 0 and inactive doctors are left out.
    EXPECT_EQ(codes(openingList(db, state)), (QList<qint64>{40, 12}));
    // Persian forms find the Arabic spelling; the code matches anywhere in its digits.
    EXPECT_EQ(codes(search(db, state, QString::fromUtf8("کریمی"), "")), (QList<qint64>{12}));
    EXPECT_EQ(codes(search(db, state, "", "7")), (QList<qint64>{77}));
    EXPECT_EQ(codes(search(db, state, QString::fromUtf8("دکتر"), "")).size(), 3);
    EXPECT_TRUE(search(db, state, "'", "").empty());
    EXPECT_TRUE(search(db, state, "%", "").empty());
    EXPECT_FALSE(nameStartsSearch("ab"));
    EXPECT_TRUE(nameStartsSearch("abc"));
}

TEST_P(DoctorPickerTest, TickedDoctorsGiveTheFilterText) {
    TickedFilter none = tickedFilter(db, state);
    EXPECT_TRUE(none.codes.empty());
    toggle(db, state, 12, Flag::Tick);
    EXPECT_TRUE(tickedFilter(db, state).codes.empty()) << "one ticked doctor gives no filter";
    EXPECT_TRUE(tickedFilter(db, state).names.isEmpty());
    toggle(db, state, 40, Flag::Tick);
    TickedFilter two = tickedFilter(db, state);
    EXPECT_EQ(two.codes, (std::vector<qint64>{12, 40}));
    EXPECT_EQ(two.names, QString::fromUtf8("دكتر علي كريمي - دکتر مریم احمدی - "));
    // An inactive doctor still ticked belongs to the filter.
    toggle(db, state, 90, Flag::Tick);
    EXPECT_EQ(tickedFilter(db, state).codes, (std::vector<qint64>{12, 40, 90}));
    // Unticking removes it; another user's ticks are their own.
    toggle(db, state, 90, Flag::Tick);
    AppState other = state;
    other.Program_Code_User = 2;
    EXPECT_TRUE(tickedFilter(db, other).codes.empty());
    // Select all ticks every doctor of the table, inactive too, and marks them priority.
    selectAll(db, state, true);
    EXPECT_EQ(tickedFilter(db, state).codes.size(), 4u);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM pezeshkan WHERE selected <> 0").toInt(), 4);
    selectAll(db, state, false);
    EXPECT_TRUE(tickedFilter(db, state).codes.empty());
}

TEST_P(DoctorPickerTest, QuickAddChecksRightsAndLengths) {
    EXPECT_FALSE(checkQuickAdd(state, "12345678", "123").ok);
    state.rights.insert("ab_tarif_pezeshk", 1);
    EXPECT_FALSE(checkQuickAdd(state, "1234567", "123").ok) << "a 7-character name is refused";
    EXPECT_FALSE(checkQuickAdd(state, "12345678", "12").ok);
    const QuickAddCheck ok = checkQuickAdd(state, QString::fromUtf8("دکتر تازه وارد"), "555");
    ASSERT_TRUE(ok.ok);
    quickAdd(db, state, QString::fromUtf8("دکتر تازه وارد"), "555");
    EXPECT_TRUE(state.Taghir_Pezeshkan);
    // Priority, row order 1 and active: it heads the next opening list.
    EXPECT_EQ(codes(openingList(db, state)).front(), 555);
    EXPECT_THROW(quickAdd(db, state, QString::fromUtf8("دکتر تازه وارد"), "555"), DbError);
    EXPECT_THROW(quickAdd(db, state, QString::fromUtf8("دکتر تازه وارد"), "12a"), DbError);
}

TEST_P(DoctorPickerTest, ClosingHandsBackTheRowAndRebuildsTheFilter) {
    toggle(db, state, 12, Flag::Tick);
    toggle(db, state, 40, Flag::Tick);
    state.Taghir_Pezeshkan = false;
    const auto list = openingList(db, state);
    EXPECT_FALSE(closePicker(db, state, &list[1]));
    EXPECT_EQ(state.Code_Pezeshk_Entekhabi, 12);
    EXPECT_EQ(state.Code_Takhasos_Entekhabi, 1012);
    EXPECT_FALSE(state.Name_Pezeshkan_Entekhabi.isEmpty());
    // An empty list leaves the code as it was; a change asks for the lookup refresh.
    state.Code_Pezeshk_Entekhabi = 0;
    toggle(db, state, 12, Flag::Priority);
    EXPECT_TRUE(closePicker(db, state, nullptr));
    EXPECT_EQ(state.Code_Pezeshk_Entekhabi, 0);
    EXPECT_FALSE(state.Taghir_Pezeshkan);
}

TEST_P(DoctorPickerTest, DoctorByTurn) {
    EXPECT_EQ(doctorByTurn(db, "1402/05/10", 1), 0);
    db.exec("INSERT INTO Nobat_Pezeshkan (tarikh, code_shift, code_pezeshk, nobat, tedad) VALUES "
            "('1402/05/10', 1, 12, 1, 0), ('1402/05/10', 1, 40, 2, 0)");
    db.exec("INSERT INTO In_Out_Person (code_person, tarikh) VALUES (12, '1402/05/10'), (12, '1402/05/10'), "
            "(40, '1402/05/10')");
    EXPECT_EQ(doctorByTurn(db, "1402/05/10", 1), 40) << "the first doctor clocked in and not out";
    db.exec("INSERT INTO In_Out_Person (code_person, tarikh) VALUES (40, '1402/05/10')");
    EXPECT_EQ(doctorByTurn(db, "1402/05/10", 1), 40) << "nobody in: the last rota doctor";
}

TEST_P(DoctorPickerTest, WindowEscapeHandsBackTheCurrentRow) {
    TF_Tarif_Pezeshk w(state);
    auto* grid = w.findChild<QTableWidget*>("DBG_Pezeshkan");
    ASSERT_EQ(grid->rowCount(), 2);
    grid->setCurrentCell(1, 0);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(state.Code_Pezeshk_Entekhabi, grid->item(1, 0)->data(Qt::UserRole).toLongLong());
    // The name box searches from its third letter.
    TF_Tarif_Pezeshk w2(state);
    auto* name = w2.findChild<QLineEdit*>("E_Name_Pezeshk");
    auto* grid2 = w2.findChild<QTableWidget*>("DBG_Pezeshkan");
    name->setText(QString::fromUtf8("صف"));
    EXPECT_EQ(grid2->rowCount(), 2);
    name->setText(QString::fromUtf8("صفر"));
    EXPECT_EQ(grid2->rowCount(), 1);
}

TEST_P(DoctorPickerTest, SelectAllKeepsTheShownList) {
    TF_Tarif_Pezeshk w(state);
    auto* grid = w.findChild<QTableWidget*>("DBG_Pezeshkan");
    auto shownCodes = [grid] {
        QList<qint64> out;
        for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, 0)->data(Qt::UserRole).toLongLong();
        std::sort(out.begin(), out.end());
        return out;
    };
    auto* all = w.findChild<QPushButton*>("BitBtn1");
    auto* none = w.findChild<QPushButton*>("BitBtn2");
    ASSERT_TRUE(all && none);
    // The opening list stays the opening list (the search-only doctor 77 does not come in).
    all->click();
    EXPECT_EQ(shownCodes(), (QList<qint64>{12, 40}));
    none->click();
    EXPECT_EQ(shownCodes(), (QList<qint64>{12, 40}));
    // A searched list stays that search.
    w.findChild<QLineEdit*>("MaskE_Code_Pezeshk")->setText("7");
    all->click();
    EXPECT_EQ(shownCodes(), (QList<qint64>{77}));
}

// "select all" and "un select all" read again the list last shown, the opening list or the last
// search, not one built from text typed in the boxes since that started no search.
TEST_P(DoctorPickerTest, SelectAllRereadsTheListLastShownNotTheBoxes) {
    TF_Tarif_Pezeshk w(state);
    auto* grid = w.findChild<QTableWidget*>("DBG_Pezeshkan");
    auto shownCodes = [grid] {
        QList<qint64> out;
        for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, 0)->data(Qt::UserRole).toLongLong();
        std::sort(out.begin(), out.end());
        return out;
    };
    auto* name = w.findChild<QLineEdit*>("E_Name_Pezeshk");
    auto* code = w.findChild<QLineEdit*>("MaskE_Code_Pezeshk");
    auto* all = w.findChild<QPushButton*>("BitBtn1");
    auto* none = w.findChild<QPushButton*>("BitBtn2");
    ASSERT_TRUE(name && code && all && none);

    // Two letters start no search: the opening list stays, and so it is read again.
    name->setText(QString::fromUtf8("دک"));
    ASSERT_EQ(shownCodes(), (QList<qint64>{12, 40}));
    all->click();
    EXPECT_EQ(shownCodes(), (QList<qint64>{12, 40}));

    // A name searched, then the box emptied: the search is still shown and read again.
    name->setText(QString::fromUtf8("دکتر"));
    ASSERT_EQ(shownCodes(), (QList<qint64>{12, 40, 77}));
    name->clear();
    none->click();
    EXPECT_EQ(shownCodes(), (QList<qint64>{12, 40, 77}));

    // A code searched, then two letters typed in the name box.
    code->setText("7");
    ASSERT_EQ(shownCodes(), (QList<qint64>{77}));
    name->setText("ab");
    all->click();
    EXPECT_EQ(shownCodes(), (QList<qint64>{77}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM pezeshkan WHERE selected=1").toInt(), 4) << "every doctor, listed or not";
}

// A change to the doctors (a toggled flag) is told on the status line as the doctor lookup is
// read again; closing without a change tells nothing. The sorted title is bold; Enter in an
// empty list keeps the window open.
TEST_P(DoctorPickerTest, WindowTellsTheRereadSortsByBoldTitleAndKeepsAnEmptyListOpen) {
    QStringList status;
    modules::setHook("SMS_Status", [&](AppState&, const QVariantList& a) { status << a.value(0).toString(); return QVariant(); });
    {
        TF_Tarif_Pezeshk w(state);
        w.reject();
    }
    EXPECT_TRUE(status.isEmpty());
    {
        TF_Tarif_Pezeshk w(state);
        auto* grid = w.findChild<QTableWidget*>("DBG_Pezeshkan");
        grid->setCurrentCell(0, 3);
        emit grid->cellDoubleClicked(0, 3);
        grid->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
        EXPECT_TRUE(grid->horizontalHeaderItem(1)->font().bold());
        grid->horizontalHeader()->setSortIndicator(4, Qt::AscendingOrder);
        EXPECT_TRUE(grid->horizontalHeaderItem(4)->font().bold());
        EXPECT_FALSE(grid->horizontalHeaderItem(1)->font().bold());
        EXPECT_FALSE(grid->horizontalHeader()->isSortIndicatorShown()) << "the bold title marks the sort, not an arrow";
        w.reject();
    }
    modules::setHook("SMS_Status", {});
    ASSERT_EQ(status.size(), 2);
    EXPECT_TRUE(status[0].startsWith(" pezeshkan open close  ...       "));
    EXPECT_TRUE(status[1].startsWith(" pezeshkan was updated  3 Record     ")) << status[1].toStdString();

    TF_Tarif_Pezeshk w(state);
    w.QDialog::show();
    w.findChild<QLineEdit*>("MaskE_Code_Pezeshk")->setText("999");
    auto* grid = w.findChild<QTableWidget*>("DBG_Pezeshkan");
    ASSERT_EQ(grid->rowCount(), 0);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
}

// A double click on a doctor's name picks him and closes the picker; one on his tick mark
// only flips the mark.
TEST_P(DoctorPickerTest, ADoubleClickOnADoctorPicksHim) {
    TF_Tarif_Pezeshk w(state);
    w.QDialog::show();
    auto* grid = w.findChild<QTableWidget*>("DBG_Pezeshkan");
    ASSERT_EQ(grid->rowCount(), 2);
    const qint64 second = grid->item(1, 0)->data(Qt::UserRole).toLongLong();
    grid->setCurrentCell(1, 2);
    emit grid->cellDoubleClicked(1, 2);   // the tick column
    EXPECT_TRUE(w.isVisible()) << "a mark flipped, nobody picked";
    EXPECT_EQ(db.scalar("SELECT count(*) FROM pezeshkan_select WHERE code_pezeshk=?", {second}).toInt(), 1);
    const int row = [&] {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->data(Qt::UserRole).toLongLong() == second) return r;
        return -1;
    }();
    ASSERT_GE(row, 0);
    grid->setCurrentCell(row, 1);
    emit grid->cellDoubleClicked(row, 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(state.Code_Pezeshk_Entekhabi, second);
}

}  // namespace
