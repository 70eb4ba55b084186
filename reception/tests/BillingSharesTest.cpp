// The patient's share of a bill: the patient percentage of the file (empty against a typed
// 0) carried into admission through the registry's save, and the shares of the tariff
// window and of admission adding up to the price by one rounding rule.
#include "AdmissionFixture.h"
#include "patients/PatientStore.h"
#include "reception/admission/TariffFill.h"
#include "reception/catalogue/Catalogue.h"
#include "reception/visit/VisitStore.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;
using clinic::reception::visit::VisitLine;

namespace {

Money M(const char* t) { return Money::parse(QString::fromLatin1(t)); }

class BillingSharesTest : public test::AdmissionTest {
protected:
    // A patient of insurer 2 registered as the registry's window saves one: the percentage
    // box's text as typed.
    qint64 registered(const QString& percentBox) {
        state.rights.insert("ab_insert_bimar", 1);
        const patients::RegistrySettings s = patients::loadRegistrySettings(db, state);
        patients::NewPatient n = patients::newPatient(db, state, s, {"Reza", "Karimi", "", "", "", ""});
        EXPECT_TRUE(n.refusal.isEmpty());
        n.record.set("code_bimeh", 2);
        n.record.set("darsad_bimar", percentBox);
        const patients::SaveOutcome out =
            patients::save(db, state, s, n.record, patients::RowState::Adding, n.series, false, nullptr);
        EXPECT_TRUE(out.refusal.isEmpty()) << out.refusal.toStdString();
        return out.code;
    }
    // The desk's steps for a line of service 7 (12,345, the patient pays all by the tariff):
    // the count's percentage, the tariff fill, the save.
    VisitLine admitted(qint64 patient) {
        DeskContext ctx = desk();
        VisitLine l = line(ctx, patient);
        takePatientPercent(ctx, l);
        EXPECT_TRUE(services().tariffFill(ctx, l, true).isEmpty());
        EXPECT_TRUE(saveLine(ctx, l, true).saved());
        return *reception::visit::load(db, l.code());
    }
    // Editing the saved line's count, as the desk does it.
    VisitLine recounted(VisitLine l, int count) {
        DeskContext ctx = desk();
        beginEdit(ctx, l);
        l.set("tedad_darman", count);
        takePatientPercent(ctx, l);
        EXPECT_TRUE(services().tariffFill(ctx, l, false).isEmpty());
        EXPECT_TRUE(saveLine(ctx, l, false).saved());
        return *reception::visit::load(db, l.code());
    }
};
CLINIC_ON_ENGINES(BillingSharesTest);

TEST_P(BillingSharesTest, EmptyPatientPercentLeavesTheTariffSharesAndATypedZeroIsKept) {
    struct Case {
        const char* name;
        QString box;
        QVariant stored;                       // bimaran.darsad_bimar
        Money r_bimar, r_bimeh, r_bed;         // count 1
        Money r_bimar2, r_bed2, r_bes2;        // after the count became 2 (the paid amount stays)
    };
    const std::vector<Case> cases = {
        {"empty", "", QVariant(), M("12345"), M("0"), M("12345"), M("24690"), M("24690"), M("12345")},
        {"typed 0", "0", 0, M("0"), M("12345"), M("0"), M("0"), M("0"), M("0")},
        {"typed 30", "30", 30, M("3703.5"), M("8641"), M("3704"), M("7407"), M("7407"), M("3704")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 patient = registered(c.box);
        const QVariant stored = db.scalar("SELECT darsad_bimar FROM bimaran WHERE code_bimar=?", {patient});
        EXPECT_EQ(stored.isNull(), c.stored.isNull());
        if (!c.stored.isNull()) {
            EXPECT_EQ(stored.toLongLong(), c.stored.toLongLong());
        }

        const VisitLine l = admitted(patient);
        EXPECT_EQ(l.money("r_bimar"), c.r_bimar);
        EXPECT_EQ(l.money("r_bimeh"), c.r_bimeh);
        EXPECT_EQ(l.money("r_bed"), c.r_bed);
        EXPECT_EQ(l.money("r_bes"), c.r_bed);

        const VisitLine e = recounted(l, 2);
        EXPECT_EQ(e.money("r_bimar"), c.r_bimar2);
        EXPECT_EQ(e.money("r_bed"), c.r_bed2);
        EXPECT_EQ(e.money("r_bes"), c.r_bes2);
    }
}

// Amounts and percentages whose patient share falls on a half, on a fraction and on a whole.
const std::vector<std::pair<const char*, const char*>> shareCases = {
    {"12345", "30"}, {"12345", "50"}, {"12347", "50"}, {"1", "50"}, {"3", "50"}, {"999999", "33"},
    {"10001", "7"}, {"12345", "12.5"}, {"5000", "0"}, {"5000", "100"}, {"0", "30"}, {"3000000001", "10"},
};

TEST(BillingShares, ThePercentSplitAddsUpToTheAmount) {
    for (const auto& [amount, percent] : shareCases) {
        SCOPED_TRACE(std::string(amount) + " at " + percent);
        const reception::pricing::Shares s = reception::pricing::sharesByPercent(M(amount), M(percent));
        EXPECT_EQ(s.patient + s.insurer, M(amount));
        EXPECT_EQ(s.patient, s.patient.rounded());
        EXPECT_EQ(s.patient, reception::pricing::whole(reception::pricing::percentShare(M(amount), M(percent))));
    }
}

TEST_P(BillingSharesTest, CatalogueAndAdmissionSplitAlike) {
    DeskContext ctx = desk();
    for (const auto& [amount, percent] : shareCases) {
        SCOPED_TRACE(std::string(amount) + " at " + percent);
        // The tariff window: the free price split by its default percentage, then saved.
        reception::catalogue::ServiceRow row = reception::catalogue::newServiceRow(db, state, 2, 1, 0);
        row.name_darman = "split";
        row.r_azad = M(amount);
        row.splitByPercent(M(percent));
        ASSERT_TRUE(reception::catalogue::saveService(db, state, row, true).saved);
        const reception::catalogue::ServiceRow stored = *reception::catalogue::findService(db, row.code_darman);
        EXPECT_EQ(stored.r_bimar + stored.r_bimeh, M(amount));
        EXPECT_EQ(stored.r_bimar, stored.r_bimar.rounded());
        EXPECT_EQ(stored.r_bed, stored.r_bimar);

        // Admission priced from the row: the same shares, the payable the patient's share.
        VisitLine fromRow = line(ctx, 100, row.code_darman);
        EXPECT_EQ(fromRow.money("r_bimar"), stored.r_bimar);
        EXPECT_EQ(fromRow.money("r_bimeh"), stored.r_bimeh);
        EXPECT_EQ(fromRow.money("r_bed"), stored.r_bimar);

        // Admission with the percentage on the line: the exact share, whole the same.
        reception::pricing::LineAmounts a;
        a.r_azad = M(amount);
        a.darsad_bimar = M(percent);
        reception::pricing::applyPatientPercent(a);
        EXPECT_EQ(reception::pricing::whole(a.r_bimar) + a.r_bimeh, M(amount));
        EXPECT_EQ(reception::pricing::whole(a.r_bimar), stored.r_bimar);
    }
}

TEST_P(BillingSharesTest, TypedHalvesAreStoredWholeAndStillAddUp) {
    // Shares typed with halves (as the window used to store them) are saved whole.
    reception::catalogue::ServiceRow row = reception::catalogue::newServiceRow(db, state, 2, 1, 0);
    row.name_darman = "typed";
    row.r_azad = M("12345");
    row.r_bimar = M("3703.5");
    row.r_bimeh = M("8641.5");
    ASSERT_TRUE(reception::catalogue::saveService(db, state, row, true).saved);
    const reception::catalogue::ServiceRow stored = *reception::catalogue::findService(db, row.code_darman);
    EXPECT_EQ(stored.r_bimar, M("3704"));
    EXPECT_EQ(stored.r_bimeh, M("8641"));
    EXPECT_EQ(stored.r_bed, M("3704"));
}

}  // namespace
