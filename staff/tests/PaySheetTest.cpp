/*
 * Checks the monthly pay sheet: the payable formula, the storing of pay rows, and the export of a
 * computed work list to the desktop database. The formula is tested on plain values, while the
 * other tests go through the database and the shared state that holds the user's rights. A pay row
 * is created with defaults, saved, then edited or deleted under the id and row version it was read
 * with, so a test that wants to go on after a foreign change has to read it again.
 */
#include "core/desktop_db/DesktopDb.h"
#include "core/errors/InputError.h"
#include "staff/pay_sheet/PaySheet.h"
#include "staff/pay_sheet/WorkListExport.h"
#include "staff/tests/WorkListsFixture.h"
#include "staff/work_lists/WorkLists.h"

using namespace clinic;
using namespace clinic::staff;
using namespace clinic::staff::paysheet;

namespace {

Money m(const char* text) { return Money::parse(text); }

class PaySheetTest : public test::WorkListsTest {
protected:
    void SetUp() override {
        WorkListsTest::SetUp();
        staff(5, "Dara");
    }
    // Saves a default row under the given year and month. The copy handed back must carry its
    // stored id, because callers save it again as an edit and look it up by that id.
    PayRow stored(int year, int month) {
        PayRow r = newPayRow(db, state, 5);
        r.codeSal = year;
        r.codeMah = month;
        savePayRow(db, state, r);
        return r;
    }
};
CLINIC_ON_ENGINES(PaySheetTest);

}  // namespace

// In the first case 100 + 20 + 10 + 30 + 5 + 5 + 0 - 15 gives 155, so the insurance raises the
// sum. The second shows that grouping commas parse and fractions stay exact; the third that a
// deduction larger than the pay gives a negative amount, not zero.
TEST(PayFormula, InsuranceIsAddedLikeTheAllowancesOnlyTheDeductionIsTakenOff) {
    struct Case {
        const char *base, *padash, *bimeh, *ezafeh, *taahol, *karaei, *sarparasti, *kasr, *payable;
    } cases[] = {
        {"100", "20", "10", "30", "5", "5", "0", "15", "155"},
        {"1,500,000.5", "0", "0", "0", "0", "0", "0", "0.25", "1500000.25"},
        {"0", "0", "0", "0", "0", "0", "0", "40", "-40"},
    };
    for (const Case& c : cases) {
        PayRow r;
        r.hoghoghPayeh = m(c.base);
        r.padash = m(c.padash);
        r.bimeh = m(c.bimeh);
        r.mablaghEzafehKar = m(c.ezafeh);
        r.taahol = m(c.taahol);
        r.karaei = m(c.karaei);
        r.sarparasti = m(c.sarparasti);
        r.mablaghKasreKar = m(c.kasr);
        EXPECT_EQ(payable(r), m(c.payable)) << c.payable;
    }
}

TEST_P(PaySheetTest, OneRowPerMemberAndMonth) {
    const PayRow fresh = newPayRow(db, state, 5);
    EXPECT_EQ(fresh.codeSal, 1400);
    EXPECT_EQ(fresh.codeMah, 7);
    EXPECT_EQ(fresh.hoghoghPayeh, Money::whole(100));
    PayRow first = stored(1400, 7);
    first.padash = Money::whole(20);
    // The payable is worked out again after the bonus changes: 100 + 20 = 120, the amount read
    // back below.
    first.pardakhti = payable(first);
    savePayRow(db, state, first);   // an edit of the month's own row is no second row
    // A new row starts on 1400/7 by default, the month that is already stored, so saving it
    // unchanged collides.
    PayRow second = newPayRow(db, state, 5);
    try {
        savePayRow(db, state, second);
        ADD_FAILURE() << "second row of the month stored";
    } catch (const InputError& e) {
        EXPECT_EQ(e.message(), msg::monthTaken(1400, 7));
    }
    stored(1400, 8);
    const std::vector<PayRow> rows = payRows(db, 5);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].codeMah, 7);
    EXPECT_EQ(rows[0].pardakhti, Money::whole(120));
    EXPECT_EQ(db.scalar("SELECT code_user_edit FROM Karkerd_Personel WHERE id=?", {first.id}).toInt(), 7);
}

TEST_P(PaySheetTest, ChangesNeedTheEditRightAndAFreshRow) {
    PayRow row = stored(1400, 7);
    // Another workstation edits the row meanwhile: this one's edit and delete are refused.
    auto other = openSecond();
    // Raising row_version is what makes the copy in hand stale; a plain change of padash would not
    // show this.
    other->exec("UPDATE Karkerd_Personel SET padash=5, row_version=row_version+1 WHERE id=?", {row.id});
    row.bimeh = Money::whole(3);
    EXPECT_THROW(savePayRow(db, state, row), StaleRowError);
    EXPECT_THROW(deletePayRow(db, state, row), StaleRowError);
    // Read again so that the version is current: the refusals that follow then come from the
    // missing right, not from staleness.
    row = payRows(db, 5).front();
    state.rights.remove("ab_edit_in_out");
    EXPECT_THROW(newPayRow(db, state, 5), InputError);
    EXPECT_THROW(savePayRow(db, state, row), InputError);
    EXPECT_THROW(deletePayRow(db, state, row), InputError);
    state.rights.insert("ab_edit_in_out", 1);
    deletePayRow(db, state, row);
    EXPECT_TRUE(payRows(db, 5).empty());
}

// Forty old rows against a list of 31 days: had the export merely overwritten matching numbers,
// rows 32 to 40 would remain.
TEST_P(PaySheetTest, ExportReplacesTheDesktopRows) {
    calendar(31);
    move(5, date(1), "08:00");
    move(5, date(1), "16:30", 2);
    // The desktop table held an older, longer list.
    {
        auto side = desktop_db::open(state, desktop_db::Mode::Write);
        desktop_db::ensure(*side, karkerdPersonelTable());
        for (int i = 0; i < 40; ++i) side->exec("INSERT INTO karkerd_personel (radif, tarikh) VALUES (?, 'old')", {i + 1});
    }
    const staff::worklists::PeriodList list = staff::worklists::periodWorkList(db, state, date(1), date(31), 5, true);
    QStringList asked;
    // Answers yes to every question and records it; messages are dropped.
    const desktop_db::DesktopUi ui{[&](const QString& q) { asked << q; return true; }, [](const QString&) {}};
    state.rights.insert("ab_export_access", 1);
    EXPECT_EQ(exportWorkList(state, ui, list), 31);
    auto side = desktop_db::open(state, desktop_db::Mode::Read);
    ASSERT_TRUE(side);
    const Rows rows = side->rows("SELECT radif, tarikh, week, minute_Karkerd FROM karkerd_personel ORDER BY radif");
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows.front().integer("radif"), 1);
    EXPECT_EQ(rows.back().integer("radif"), 31);
    EXPECT_EQ(rows.front().text("tarikh"), date(1));
    // 08:00 to 16:30 is eight and a half hours, 510 minutes.
    EXPECT_EQ(rows.front().integer("minute_Karkerd"), 510);
    EXPECT_EQ(rows.front().text("week"), QString("شنبه"));
    // Without the right nothing is asked and nothing written.
    state.rights.remove("ab_export_access");
    // Emptied first, since the successful export may have left its question here.
    asked.clear();
    // -1 marks a refused export, distinct from 0 rows written.
    EXPECT_EQ(exportWorkList(state, ui, list), -1);
    EXPECT_TRUE(asked.isEmpty());
}
