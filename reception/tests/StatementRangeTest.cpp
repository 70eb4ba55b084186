/*
 * Checks how a pair of dates and a service type become SQL conditions, first through
 * addStatementRange on a plain Conditions object, then through the TF_Mahdode_Tarikh dialog that
 * collects the same answers. The clause text and its bound values are compared separately, so a
 * placeholder and its value must stay in the same order. The dialog cases share a working day held
 * in AppState, which supplies the end of the range when the user leaves it alone.
 */
#include "reception/search/SearchMessages.h"
#include "reception/search/StatementRange.h"
#include "reception/search_ui/TF_Mahdode_Tarikh.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::search;

namespace {

// The range is added to what the caller's filter holds; one date alone is that day.
TEST(StatementRange, DatesAndServiceTypeAreAddedToTheCallersFilter) {
    struct Case { QString from, to, kind, where; QVariantList values; };
    // The service type arrives as text: " 21 " is expected back as the number 21 without its
    // spaces, while an empty one adds no condition.
    const Case cases[] = {
        {"", "1403/05/10", "", " AND m.code_bimar=? AND m.tarikh=?", {100, "1403/05/10"}},
        {"1403/05/01", "", " 21 ", " AND m.code_bimar=? AND m.tarikh=? AND m.code_noa_khedmat=?",
         {100, "1403/05/01", 21}},
        {"1403/05/01", "1403/05/10", "", " AND m.code_bimar=? AND m.tarikh BETWEEN ? AND ?",
         {100, "1403/05/01", "1403/05/10"}},
        {"", "", "", " AND m.code_bimar=?", {100}},
    };
    for (const Case& k : cases) {
        Conditions f;
        f.add("m.code_bimar=?", {100});
        addStatementRange(f, k.from, k.to, k.kind);
        EXPECT_EQ(f.andClause(), k.where);
        EXPECT_EQ(f.values(), k.values);
    }
    // One filter serves both refusals, so the last check shows that neither left part of a
    // condition behind.
    Conditions f;
    f.add("m.code_bimar=?", {100});
    EXPECT_THROW(addStatementRange(f, "1403/5/1", "", ""), InputError) << "a short date would match nothing";
    EXPECT_THROW(addStatementRange(f, "", "", "visit"), InputError);
    EXPECT_EQ(f.andClause(), " AND m.code_bimar=?") << "a refused answer adds nothing";
}

// The state is a member, so it outlives the dialogs, which are locals of the test bodies.
class StatementRangeWindow : public ::testing::Test {
protected:
    AppState state;
    void SetUp() override { state.Program_Tarikh = "1403/05/10"; }
};

TEST_F(StatementRangeWindow, OkAtOnceGivesTheWorkingDayAndEscGivesNoAnswer) {
    TF_Mahdode_Tarikh d(state);
    d.show();
    QTest::mouseClick(d.findChild<QPushButton*>("B_Ok"), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.conditions().andClause(), " AND m.tarikh=?");
    EXPECT_EQ(d.conditions().values(), QVariantList{"1403/05/10"});

    TF_Mahdode_Tarikh esc(state);
    esc.show();
    auto* from = esc.findChild<QLineEdit*>("E_Date_From");
    QTest::keyClicks(from, "14030501");
    EXPECT_EQ(from->text(), "1403/05/01") << "typed as digits";
    // Emptied first, so that the second typing does not add to the first.
    from->clear();
    QTest::keyClicks(from, "1403/05/01");
    EXPECT_EQ(from->text(), "1403/05/01") << "typed with its separators";
    QTest::keyClick(from, Qt::Key_Escape);
    EXPECT_EQ(esc.result(), QDialog::Rejected);
    EXPECT_TRUE(esc.conditions().andClause().isEmpty());
}

TEST_F(StatementRangeWindow, ABadBoxIsNamedAndTheDialogStays) {
    TF_Mahdode_Tarikh d(state);
    QStringList told;
    // Set before ok(), so that the refusal lands in the list and can be checked.
    d.tell = [&](const QString& t) { told << t; };
    d.show();
    d.findChild<QLineEdit*>("E_code_noa_khedmat")->setText("x");
    d.ok();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(cap::NoaKhedmat));
    EXPECT_TRUE(d.isVisible());
}

// The dates typed in Persian or Arabic-Indic digits, unpadded, and with the focus still in the
// box, give the range the Latin days give.
TEST_F(StatementRangeWindow, DatesTypedInAnyDigitsGiveTheSameRange) {
    for (const char* typed : {"1403/05/01", "۱۴۰۳/۰۵/۰۱", "١٤٠٣/٠٥/٠١", "1403/5/1"}) {
        SCOPED_TRACE(typed);
        TF_Mahdode_Tarikh d(state);
        d.show();
        auto* from = d.findChild<QLineEdit*>("E_Date_From");
        from->setFocus();
        from->setText(QString::fromUtf8(typed));
        d.ok();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // The second value is the working day from SetUp, since the test fills the first date
        // alone.
        EXPECT_EQ(d.conditions().values(), (QVariantList{"1403/05/01", "1403/05/10"}));
    }
}

}  // namespace
