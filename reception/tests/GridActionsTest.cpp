/*
 * Checks the helpers behind the desk's grid: the amount for the card terminal, the interval of the
 * automatic refresh and the flipping of a line's flags. The first two depend on their arguments
 * alone and run as a plain test. The flags need a stored line, so that test runs on the database:
 * it saves a line, loads it, asks for the right and then flips.
 */
#include "AdmissionFixture.h"
#include "reception/admission/GridActions.h"
#include "reception/visit/VisitStore.h"
#include "core/errors/InputError.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;
using clinic::reception::visit::VisitLine;

namespace {

TEST(GridActions, TerminalAmountAndRefreshInterval) {
    VisitLine l;
    l.setMoney("r_bes", Money::parse("1000"));
    l.setMoney("r_bed", Money::parse("2500"));
    l.setMoney("r_mandeh", Money::parse("700"));
    struct Amount { const char* box; const char* column; const char* result; };
    // r_bes and r_bed add to the typed amount, 500 + 1000 = 1500, while r_mandeh replaces it with
    // 700. A column that holds no amount leaves the 500 as it is.
    for (const Amount& c : {Amount{"", "r_bes", "1000"}, Amount{"500", "r_bes", "1500"}, Amount{"500", "r_bed", "3000"},
                            Amount{"500", "r_mandeh", "700"}, Amount{"500", "name_darman", "500"}})
        EXPECT_EQ(grid::terminalAmount(c.box, c.column, l), QString(c.result)) << c.column << " " << c.box;
    EXPECT_THROW(grid::terminalAmount("12a", "r_bes", l), InputError);   // letters are no amount, not 0

    // The box for the line being typed: the paid amount only when it is paid by card.
    struct Kind { int pay; const char* paid; const char* box; };
    for (const Kind& c : {Kind{3, "540000", "540000"}, Kind{1, "450000", ""}, Kind{0, "0", ""}, Kind{3, "0", ""},
                          Kind{2, "1000", ""}}) {
        VisitLine typed;
        typed.set("code_pay", c.pay);
        typed.setMoney("r_bes", Money::parse(c.paid));
        EXPECT_EQ(grid::lineTerminalAmount(typed), QString(c.box)) << c.pay << " " << c.paid;
    }

    // None: the timer stays as it was; 0: it stops.
    struct Interval { const char* seconds; qint64 doctor; std::optional<int> ms; };
    // In these cases a doctor of 0 or a single character gives no value, and longer text that is
    // not a positive number gives 0. So "0" leaves the timer running and "00" stops it.
    for (const Interval& c : {Interval{"30", 5, 30000}, Interval{"30", 0, std::nullopt}, Interval{"9", 5, std::nullopt},
                              Interval{"00", 5, 0}, Interval{"ab", 5, 0}, Interval{"0", 5, std::nullopt},
                              Interval{" 15 ", 5, 15000}, Interval{"-5", 5, 0}})
        EXPECT_EQ(grid::autoRefreshInterval(c.seconds, c.doctor), c.ms) << c.seconds << " " << c.doctor;
}

class GridFlagsTest : public test::AdmissionTest {};
CLINIC_ON_ENGINES(GridFlagsTest);

TEST_P(GridFlagsTest, FlagsFlipUnderTheirRightsAndNotOverAnotherDesksChange) {
    DeskContext ctx = desk();
    VisitLine l = line(ctx);
    ASSERT_TRUE(saveLine(ctx, l, true).saved());
    const VisitLine read = *reception::visit::load(db, l.code());

    // Three kinds of answer: a text is a refusal to be shown, nullopt is a refusal without a
    // message, and an empty string means the flip is allowed.
    EXPECT_EQ(grid::flagRefusal(ctx, "Not_Finished"), std::optional<QString>(" no permission "));
    EXPECT_EQ(grid::flagRefusal(ctx, "r_bed_tas"), std::nullopt);   // silent
    EXPECT_EQ(grid::flagRefusal(ctx, "select_print"), std::optional<QString>(QString()));
    state.rights.insert("ab_r_bed_tas", 1);
    EXPECT_EQ(grid::flagRefusal(ctx, "r_bed_tas"), std::optional<QString>(QString()));

    grid::flipFlag(ctx, read, "r_bed_tas");
    EXPECT_TRUE(reception::visit::load(db, l.code())->flag("r_bed_tas"));
    // The list still shows the version before the flip: a second flip from it is refused.
    EXPECT_THROW(grid::flipFlag(ctx, read, "r_bed_tas"), StaleRowError);
    // Still set: the refused second flip must not have switched it back.
    EXPECT_TRUE(reception::visit::load(db, l.code())->flag("r_bed_tas"));
}

}  // namespace
