/*
 * Checks how voucher lines are replaced, how a build that stops midway is undone, and how the
 * setting for excluded payment kinds is parsed. The first two tests run against the fixture's
 * database: they write lines directly or through buildVoucher, then read them back from
 * link_hesabdari. The parser test needs no database and works on strings alone.
 */
#include "accounts/tests/VoucherFixture.h"
#include "accounts/vouchers/PaymentExclusion.h"
#include "accounts/vouchers/VoucherTargets.h"

using namespace clinic;
using namespace clinic::accounts;
using namespace clinic::accounts::vouchers;

namespace {

class VoucherLinesTest : public test::VoucherFixture {};
CLINIC_ON_ENGINES(VoucherLinesTest);

// A build replaces only its own system's lines, keeps every name row, and writes the fixed
// texts the outside programs look for.
TEST_P(VoucherLinesTest, BuildReplacesOnlyItsSystemsLines) {
    {
        // The block ends this builder's life before system 1 starts. Its line must survive both
        // later rounds.
        VoucherLines other(db, 3, "1405/01/01", "1405/01/31");
        other.add({.description = "three", .credit = Money::whole(7)});
    }
    // The second round repeats the first, so lines that were appended instead of replaced would
    // give four rows rather than two.
    for (int round = 0; round < 2; ++round) {
        VoucherLines lines(db, 1, "1405/02/01", "1405/02/10");
        lines.add({.nameSystem = "g", .description = "d", .kol = "1", .goroh = "2", .moein = "3", .tafzil = "4",
                   .source = "9", .debit = Money::parse("12.5")});
        // With no accounts or source given, the text columns come back empty and f18 reads 0.
        lines.add({.description = "e", .credit = Money::parse("12.5")});
    }
    EXPECT_EQ(lines(1), (QStringList{"d|1|3|4|9|12.5|0", "e||||0|0|12.5"}));
    EXPECT_EQ(lines(3), QStringList{"three||||0|0|7"});
    const Row r = db.first("SELECT * FROM link_hesabdari WHERE code_system=1 AND radif=1 ORDER BY id");
    // These columns hold their own column name as text, not a value from the build.
    EXPECT_EQ(r.text("shomare_sanad"), "shomare_sanad");
    EXPECT_EQ(r.text("shobeh"), "shobeh");
    EXPECT_EQ(r.text("f1"), "f1");
    EXPECT_EQ(r.text("f12"), "f12");
    EXPECT_EQ(r.text("from_tarikh"), "1405/02/01");
    EXPECT_EQ(r.text("to_tarikh"), "1405/02/10");
    // Three builds over two systems must neither duplicate nor drop a name row.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM link_hesabdari WHERE radif=0").toInt(), 5);
    const VoucherTotals t = voucherTotals(db, 1);
    EXPECT_EQ(t.debit, Money::parse("12.5"));
    EXPECT_EQ(t.credit, Money::parse("12.5"));
}

// A refused or failing build leaves the earlier lines exactly as they were.
TEST_P(VoucherLinesTest, RefusedOrFailedBuildLeavesEarlierLines) {
    {
        VoucherLines lines(db, 4, "1405/02/01", "1405/02/01");
        lines.add({.description = "old", .debit = Money::whole(5)});
    }
    // Adds its line to system 4 before refusing, so the old line survives only if buildVoucher
    // undoes work already done.
    registerVoucherTarget(94, [](Database& d, AppState&, const QString& f, const QString& t) {
        VoucherLines lines(d, 4, f, t);
        lines.add({.description = "new"});
        VoucherResult r;
        r.refusal = "no";
        return r;
    });
    // The return type is spelled out because a lambda cannot deduce one from return {}. The
    // failing INSERT comes after the new line was added.
    registerVoucherTarget(95, [](Database& d, AppState&, const QString& f, const QString& t) -> VoucherResult {
        VoucherLines lines(d, 4, f, t);
        lines.add({.description = "new"});
        d.exec("INSERT INTO no_such_table VALUES (1)");
        return {};
    });
    const VoucherResult refused = buildVoucher(db, state, 94, "1405/02/02", "1405/02/02");
    EXPECT_EQ(refused.refusal, "no");
    // One line was added before the refusal, yet the count must be 0 because nothing was kept.
    EXPECT_EQ(refused.rowsWritten, 0);
    EXPECT_THROW(buildVoucher(db, state, 95, "1405/02/02", "1405/02/02"), DbError);
    // No target 96 is registered here; that must come back as a result that is not ok, not as an
    // exception.
    EXPECT_FALSE(buildVoucher(db, state, 96, "1405/02/02", "1405/02/02").ok());
    EXPECT_EQ(lines(4), QStringList{"old||||0|5|0"});
}

struct ExclusionCase {
    const char* setting;
    QList<int> kinds;
    bool refused;
};

TEST(PaymentExclusionTest, ReadsKindListsAndTheOlderConditionAndRefusesTheRest) {
    // Persian digits and the Persian comma count like their Latin forms, and a space alone also
    // separates codes. A valid start does not rescue a bad tail: "and code_pay<>3 or 1=1" yields
    // no kinds at all, not {3}.
    const ExclusionCase cases[] = {
        {"", {}, false},
        {"   ", {}, false},
        {"3", {3}, false},
        {" 3,4 ", {3, 4}, false},
        {"۳،۴", {3, 4}, false},
        {"3 4", {3, 4}, false},
        {" and code_pay<>3", {3}, false},
        {"AND Code_Pay <> 3 and code_pay!=4 ", {3, 4}, false},
        {"and code_pay<>3 or 1=1", {}, true},
        {"and code_bimeh<>3", {}, true},
        {"3; drop table pay", {}, true},
        {"and code_pay in (3,4)", {}, true},
    };
    for (const ExclusionCase& c : cases) {
        const PaymentExclusion e = parsePaymentExclusion(c.setting);
        EXPECT_EQ(e.kinds, c.kinds) << c.setting;
        EXPECT_EQ(!e.ok(), c.refused) << c.setting;
        if (c.refused) {
            // The refusal has to name the setting, so the user knows which one to correct.
            EXPECT_TRUE(e.refusal.contains(kExclusionSetting)) << c.setting;
        }
    }
    const PaymentExclusion two = parsePaymentExclusion("3,4");
    // One placeholder per code, with params() in the same order. The leading " AND" means it must
    // follow an existing WHERE condition; with no kinds it is empty and changes nothing.
    EXPECT_EQ(two.condition(), " AND code_pay NOT IN (?,?)");
    EXPECT_EQ(two.params(), (QVariantList{3, 4}));
    EXPECT_EQ(parsePaymentExclusion("").condition(), "");
}

}  // namespace
