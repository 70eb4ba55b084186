// Admission's save under an insurer that checks its ceiling: a dependant's line is capped at
// what his family period leaves, and without any period the refusal says why.
#include "insurance/ceilings/CeilingTexts.h"
#include "reception/admission/VisitSave.h"
#include "reception/tests/AdmissionFixture.h"

using namespace clinic;
using namespace clinic::insurance;

namespace {

// Patient 100 becomes a dependant of patient 102 because his unid equals the head's code_meli,
// '900'. Insurer 2 has its ceiling check on admission switched on.
class CeilingAdmissionTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        db.exec("UPDATE bimeha SET check_saghf_on_paziresh=1 WHERE code_bimeh=2");
        db.exec("UPDATE bimaran SET unid='900' WHERE code_bimar=100");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active, code_bimeh, code_meli) "
                "VALUES (102,'Head','Family',1,2,'900')");
    }
    // Adds a stored visit line under insurer 2 on the working date, bypassing admission's save, so
    // it can use up the ceiling without being checked itself.
    void claimed(qint64 code, qint64 bimar, qint64 share, int notClaimed) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_bimeh, tarikh, r_bimeh, not_bimeh, row_version) "
                "VALUES (?,?,2,?,?,?,0)", {code, bimar, state.Program_Tarikh, Money::whole(share).toVariant(), notClaimed});
    }
    reception::admission::SaveOutcome save(qint64 share, reception::visit::VisitLine* out = nullptr) {
        reception::admission::DeskContext ctx = desk();
        reception::visit::VisitLine l = line(ctx, 100, 7);
        l.setMoney("r_azad", Money::whole(share + 100));
        l.setMoney("r_bimeh", Money::whole(share));
        const reception::admission::SaveOutcome o = reception::admission::saveLine(ctx, l, true);
        // Copied after the save, because the save may lower the insurer's share in the line it was
        // given.
        if (out) *out = l;
        return o;
    }
};
CLINIC_ON_ENGINES(CeilingAdmissionTest);

TEST_P(CeilingAdmissionTest, DependantCappedByTheFamilyPeriodAndRefusedWithoutOne) {
    reception::visit::VisitLine l;
    reception::admission::SaveOutcome o = save(1000, &l);
    EXPECT_EQ(o.status, reception::admission::SaveStatus::Refused);
    EXPECT_TRUE(o.message.endsWith("\n\r" + insurance::ceilings::msg::NoPeriod)) << o.message.toStdString();
    // Without a period nothing is left for the insurer, so the share drops to zero.
    EXPECT_EQ(l.money("r_bimeh"), Money());

    // The period belongs to the head, 102, and its last value, 1, makes it a family period, so it
    // also covers patient 100.
    const qint64 period = db.insertReturningId(
        "INSERT INTO bimeh_bimar (code_bimar, code_bimeh, tarikh_shoro, tarikh_payan, saghf_bimeh, saghf_khanevadeh) "
        "VALUES (102, 2, '1403/01/01', '1403/12/29', ?, 1)", {Money::whole(5000).toVariant()}, "code_bb");
    db.exec("INSERT INTO bimeh_bimar_pardakhti (code_bb, pardakhti_bimeh, pardakhti_tarikh) VALUES (?, ?, '1403/02/01')",
            {period, Money::whole(1000).toVariant()});
    claimed(901, 102, 2500, 0);
    claimed(902, 100, 3000, 1);   // not claimed from the insurer
    // 5000 less the payment of 1000 and the claimed 2500 leaves 1500; the 3000 is not counted. A
    // share of 1600 is refused and cut to 1500.
    o = save(1600, &l);
    EXPECT_EQ(o.status, reception::admission::SaveStatus::Refused);
    EXPECT_FALSE(o.message.contains(insurance::ceilings::msg::NoPeriod));
    EXPECT_EQ(l.money("r_bimeh"), Money::whole(1500));
    // Exactly the remainder is accepted, which also shows that the refused saves used up nothing.
    EXPECT_EQ(save(1500).status, reception::admission::SaveStatus::Saved);
}

}  // namespace
