// The plan's commands under their rights: approve and undo approval, edit and delete refused
// for an approved line, and the report's criteria over all patients.
#include "PlanFixture.h"
#include "core/db/RowVersion.h"
#include "dental/plan/PlanMessages.h"

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::dental::plan;

namespace {

class PlanCommandsTest : public test::PlanTest {};
CLINIC_ON_ENGINES(PlanCommandsTest);

// The teeth of a plan line typed in any digits are kept in Latin ones, on adding and on editing.
TEST_P(PlanCommandsTest, TeethTypedInAnyDigitsAreKeptInLatinOnes) {
    for (const char* typed : {"45", "۴۵", "٤٥"}) {
        PlanLine l = newLine(state, 100);
        l.set("code_darman", 7);
        l.set("ul", QString::fromUtf8(typed));
        const qint64 code = insertLine(db, l);
        EXPECT_EQ(db.scalar("SELECT UL FROM tarhe_darman WHERE code_tarhe_darman=?", {code}).toString(), "45") << typed;
    }
}

TEST_P(PlanCommandsTest, ApprovalNeedsItsRightAndLocksTheLine) {
    const qint64 code = planLine(100, "100");
    const auto done = [&] { return loadLine(db, code).flag("done"); };
    state.rights.insert("ab_taeid_tarhe_darman_s", 0);
    EXPECT_EQ(approve(db, state, code), texts::NoPermission);
    EXPECT_FALSE(done());
    state.rights.insert("ab_taeid_tarhe_darman_s", 1);
    EXPECT_EQ(approve(db, state, code), QString());
    EXPECT_TRUE(done());

    // An approved line is neither edited nor deleted, also when the window read it earlier.
    PlanLine edited = loadLine(db, code);
    edited.set("done", 0);
    edited.set("sharh_darman", "changed");
    EXPECT_EQ(editRefusal(state, loadLine(db, code)), texts::LineDone);
    EXPECT_EQ(updateLine(db, state, edited), texts::LineDone);
    EXPECT_EQ(deleteLine(db, state, loadLine(db, code)), texts::LineDone);
    EXPECT_EQ(loadLine(db, code).text("sharh_darman"), QString());

    state.rights.insert("ab_b_taeid_tarhe_darman_s", 0);
    EXPECT_EQ(unapprove(db, state, code), texts::NoPermission);
    EXPECT_TRUE(done());
    state.rights.insert("ab_b_taeid_tarhe_darman_s", 1);
    EXPECT_EQ(unapprove(db, state, code), QString());
    EXPECT_FALSE(done());
    // The edit read before the approval was undone is stale now: refused, nothing written.
    EXPECT_EQ(updateLine(db, state, edited), rowversion::staleMessage());
    EXPECT_EQ(loadLine(db, code).text("sharh_darman"), QString());
    edited = loadLine(db, code);
    edited.set("sharh_darman", "changed");
    EXPECT_EQ(updateLine(db, state, edited), QString());
    EXPECT_EQ(loadLine(db, code).text("sharh_darman"), QString("changed"));
    EXPECT_EQ(deleteLine(db, state, edited), rowversion::staleMessage());   // the edit moved the version on
    EXPECT_EQ(deleteLine(db, state, loadLine(db, code)), QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tarhe_darman"), 0);
}

TEST_P(PlanCommandsTest, RightsOfAddEditDelete) {
    const PlanLine open = loadLine(db, planLine(100, "1"));
    EXPECT_EQ(addRefusal(state, false), texts::ChoosePatientFirst);
    EXPECT_EQ(addRefusal(state, true), QString());
    for (const char* r : {"ab_insert_tarhe_darman_s", "ab_edit_tarhe_darman_s", "ab_del_tarhe_darman_s"})
        state.rights.insert(r, 0);
    EXPECT_EQ(addRefusal(state, true), texts::NoPermission);
    EXPECT_EQ(editRefusal(state, open), texts::NoPermission);
    EXPECT_EQ(deleteLine(db, state, open), texts::NoPermission);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tarhe_darman"), 1);
}

TEST_P(PlanCommandsTest, ReportCriteria) {
    const auto at = [&](qint64 bimar, const char* tarikh, bool done) {
        state.Program_Tarikh = tarikh;
        planLine(bimar, "1", done);
    };
    at(100, "1404/01/05", false);
    at(101, "1404/01/10", true);
    at(100, "1404/01/20", true);
    db.exec("UPDATE tarhe_darman SET code_pezeshk=6 WHERE tarikh='1404/01/20'");
    struct Case { dental::plan::ReportFilter f; std::vector<QString> dates; };
    const std::vector<Case> cases{
        {{0, false, false, "", "1404/01/10"}, {"1404/01/10"}},                  // the to date alone: that day
        {{0, false, false, " 1404/01/05 ", ""}, {"1404/01/05"}},
        {{0, false, false, "1404/01/05", "1404/01/10"}, {"1404/01/05", "1404/01/10"}},
        {{0, true, false, "", ""}, {"1404/01/10", "1404/01/20"}},
        {{0, false, true, "", ""}, {"1404/01/05"}},
        {{0, true, true, "", ""}, {}},                                            // both ticked: nothing
        {{6, false, false, "", ""}, {"1404/01/20"}},
        {{5, true, false, "1404/01/01", "1404/01/30"}, {"1404/01/10"}},
    };
    for (const Case& c : cases) {
        std::vector<QString> got;
        for (const Row& r : reportLines(db, c.f)) got.push_back(r.text("tarikh"));
        EXPECT_EQ(got, c.dates) << c.f.from.toStdString() << "|" << c.f.to.toStdString();
    }
    EXPECT_TRUE(reportCondition(dental::plan::ReportFilter{}).isEmpty());
    EXPECT_TRUE(reportLines(db, dental::plan::ReportFilter{0, false, false, "  ", ""}).empty());
}

// A line another workstation changed since this one read it is not overwritten.
TEST_P(PlanCommandsTest, EditOverALineChangedElsewhereIsRefused) {
    const qint64 code = planLine(100, "100");
    PlanLine mine = loadLine(db, code);
    auto other = openSecond();
    PlanLine theirs = loadLine(*other, code);
    theirs.set("sharh_darman", "theirs");
    ASSERT_EQ(updateLine(*other, state, theirs), QString());
    mine.set("sharh_darman", "mine");
    EXPECT_EQ(updateLine(db, state, mine), rowversion::staleMessage());
    EXPECT_EQ(loadLine(db, code).text("sharh_darman"), QString("theirs"));
    toggleSelected(*other, code);   // a tick moves the version on too
    EXPECT_EQ(deleteLine(db, state, theirs), rowversion::staleMessage());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tarhe_darman"), 1);
}

}  // namespace
