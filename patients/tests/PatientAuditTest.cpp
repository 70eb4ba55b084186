// The audit rows of the registry name who changed the patient and in which shift, as the
// visit desk's rows do.
#include "patients/PatientStore.h"
#include "patients/tests/PatientFixture.h"

using namespace clinic;
using namespace clinic::patients;

namespace {

class PatientAuditTest : public test::PatientTest {};
CLINIC_ON_ENGINES(PatientAuditTest);

TEST_P(PatientAuditTest, EditAndDeleteRowsNameTheShift) {
    state.Program_Name_Shift = QString::fromUtf8("عصر");
    put(8, {{"name", "Perm"}, {"famil", "Patient"}});
    const RegistrySettings s = loadRegistrySettings(db, state);
    PatientRecord before = load(db, 8);
    PatientRecord edited = before;
    edited.set("famil", "Edited");
    save(db, state, s, edited, RowState::Editing, CodeSeries::TemporaryDown, false, &before);
    ASSERT_TRUE(deletePatient(db, state, load(db, 8)).isEmpty());
    const Rows rows = db.rows("SELECT sharh FROM List_Del_Edit ORDER BY code_amaliat DESC");
    ASSERT_EQ(rows.size(), 2u);
    for (const Row& r : rows) EXPECT_TRUE(r.text("sharh").contains(QString::fromUtf8("  شيفت :عصر"))) << r.text("sharh").toStdString();
}

}  // namespace
