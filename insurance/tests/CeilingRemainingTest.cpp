// The remaining ceiling, the family list and the per-insurer totals, through the named
// operations as admission and the period window call them.
#include "insurance/ceilings/CeilingOperations.h"
#include "insurance/ceilings/CeilingTexts.h"
#include "insurance/tests/CeilingFixture.h"
#include "reception/procedures/DeskProcedures.h"

using namespace clinic;
using namespace clinic::insurance;

namespace {

// Expected figures in these tests rest on the rows that the fixture and familyYear() put in, so a
// change to either moves the sums below.
class CeilingRemainingTest : public test::CeilingFixture {
protected:
    void SetUp() override {
        // The base setup goes first, so familyYear() adds its data to a fixture that is already
        // prepared.
        CeilingFixture::SetUp();
        familyYear();
    }
};
CLINIC_ON_ENGINES(CeilingRemainingTest);

// Each case is asked twice: the typed operation gives only the amount left, so the amount used,
// the unid and the message are read from the out parameters of the same procedure called by name.
TEST_P(CeilingRemainingTest, RemainingCeilingByPeriod) {
    struct Case {
        const char* name;
        qint64 patient, insurer;
        const char* day;
        // Until the ceiling is passed, left and used add up to it: 47000 + 53000 = 100000 for the
        // family, 36000 + 14000 = 50000 for patient 15's own period.
        qint64 left, used;
        // Filled when the answer goes through the family, even if no period is then found (patient
        // 11 with insurer 6); empty when the patient's own period decides, as for dependant 12.
        const char* unid;
        // Tells two zeros apart: nothing left because no period applies, which carries a message,
        // and nothing left because the ceiling is used up, which carries none.
        bool noPeriod;
    } cases[] = {
        {"dependant under the family ceiling: family lines and the payment", 11, 5, "1405/05/05", 47000, 53000, "900", false},
        {"the head under his own family ceiling", 10, 5, "1405/05/05", 47000, 53000, "900", false},
        {"a dependant's own period comes before the family's", 12, 5, "1405/08/01", 20000, 0, "", false},
        {"own period less his lines and the payment", 15, 5, "1405/03/01", 36000, 14000, "", false},
        {"his period has ended", 15, 5, "1405/07/02", 0, 0, "", true},
        {"outside the family, no period", 13, 5, "1405/05/05", 0, 0, "", true},
        {"the head's period of this insurer is not a family one", 11, 6, "1405/05/05", 0, 0, "900", true},
        {"unid names nobody", 14, 5, "1405/05/05", 0, 0, "", true},
        {"used past the ceiling: nothing left, never below 0", 13, 6, "1405/05/05", 0, 5000, "", false},
        {"on the period's first day", 11, 5, "1405/01/01", 47000, 53000, "900", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString patient = QString::number(c.patient), insurer = QString::number(c.insurer);
        EXPECT_EQ(reception::deskprocedures::Saghf_Mandeh_Bimeh(db, state, patient, insurer, c.day), Money::whole(c.left));
        const procedures::Result r = procedures::call(
            db, state, procedures::names::SaghfMandeh + ";1",
            {{"@code_bimar", patient}, {"@code_bimeh", insurer}, {"@tarikh_roz", c.day}, {"@saghf_mandeh", 0},
             {"@sum_r_bimeh", 0}, {"@message", ""}, {"@unid", ""}});
        EXPECT_EQ(Money::fromVariant(r.out.value("@sum_r_bimeh")), Money::whole(c.used));
        EXPECT_EQ(r.out.text("@unid"), c.unid);
        // A null QString compares equal to an empty one, so a case with a period passes only when
        // the message is empty.
        EXPECT_EQ(r.out.text("@message"), c.noPeriod ? insurance::ceilings::msg::NoPeriod.trimmed() : QString());
    }
}

TEST_P(CeilingRemainingTest, FamilyListHasOneRowPerMemberHeadFirst) {
    const insurance::ceilings::FamilyList f = insurance::ceilings::Show_List_Khanevadeh_Bimeh(db, state, "11", "5", "1405/05/05");
    // This is the head's code_meli, although the list is asked for by dependant 11.
    EXPECT_EQ(f.unid, "900");
    EXPECT_TRUE(f.message.isEmpty());
    // The members' shares alone: 10000 + 23000 + 5000. The 53000 used in the test above is higher
    // because it also counts the payment.
    EXPECT_EQ(f.sum, Money::whole(38000));
    // Stops the test here on a wrong count, since the loop below reads rows 0 to 2.
    ASSERT_EQ(f.rows.rows.size(), 3u);
    const std::tuple<qint64, const char*, const char*, qint64> expected[] = {
        {10, "900", "Self", 10000}, {11, "901", "Child", 23000}, {12, "902", "Child", 5000}};
    for (int i = 0; i < 3; ++i) {
        const auto& [code, meli, relation, share] = expected[i];
        EXPECT_EQ(f.rows.rowValue(i, "code_bimar").toLongLong(), code);
        EXPECT_EQ(f.rows.rowText(i, "code_meli"), meli);
        EXPECT_EQ(f.rows.rowText(i, "name_nesbat"), relation);
        EXPECT_EQ(f.rows.rowText(i, "name_bimar"), QString("N%1 F%1").arg(code));
        // The same period stands on the three rows, dependants included, because the family
        // ceiling covers them.
        EXPECT_EQ(f.rows.rowText(i, "dore"), "1405/01/01 - 1405/12/29");
        EXPECT_EQ(Money::fromVariant(f.rows.rowValue(i, "r_bimeh")), Money::whole(share));
    }
    // Patient 13 does have a period with insurer 6, so the empty list shows that the insurer is
    // matched too.
    const insurance::ceilings::FamilyList none = insurance::ceilings::Show_List_Khanevadeh_Bimeh(db, state, "13", "5", "1405/05/05");
    EXPECT_TRUE(none.rows.rows.empty());
    EXPECT_EQ(none.sum, Money());
    EXPECT_EQ(none.message, insurance::ceilings::msg::NoPeriod.trimmed());
}

// An empty date leaves that side open and an empty insurer takes them all. The two dated cases
// split insurer 5's 23000 into 20000 and 3000.
TEST_P(CeilingRemainingTest, TotalsPerInsurerBetweenOpenOrGivenDates) {
    struct Case {
        const char *name, *from, *to, *insurer;
        std::vector<std::pair<qint64, qint64>> totals;   // insurer, claimed share
    } cases[] = {
        {"every insurer, open dates", "", "", "", {{5, 23000}, {6, 9000}}},
        {"from a day", "1405/03/01", "", "", {{5, 3000}}},
        {"up to a day", "", "1405/02/01", "", {{5, 20000}, {6, 9000}}},
        {"one insurer", "", "", "6", {{6, 9000}}},
    };
    // Its day falls inside the first two cases, so a row for insurer 0 would break their row
    // counts.
    visit(11, 0, "1405/04/01", 0);   // a line without an insurer is no insurer's share
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const procedures::Result r = insurance::ceilings::Show_Sarjam_Bimeh_Bimar(db, state, c.from, c.to, "11", c.insurer);
        ASSERT_EQ(r.rows.size(), c.totals.size());
        for (int i = 0; i < int(c.totals.size()); ++i) {
            EXPECT_EQ(r.rowValue(i, "code_bimeh").toLongLong(), c.totals[size_t(i)].first);
            EXPECT_EQ(Money::fromVariant(r.rowValue(i, "s_r_bimeh")), Money::whole(c.totals[size_t(i)].second));
        }
    }
    EXPECT_EQ(insurance::ceilings::Show_Sarjam_Bimeh_Bimar(db, state, "", "", "11", "5").rowText(0, "name_bimeh"), "Insurer A");
}

}  // namespace
