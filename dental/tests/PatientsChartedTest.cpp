#include "core/testing/TestDatabase.h"
#include "dental/chart/PatientsCharted.h"
#include "patients/camera/CameraImport.h"

using namespace clinic;

namespace {

class PatientsChartedTest : public test::DbTest {};
CLINIC_ON_ENGINES(PatientsChartedTest);

// The patients with a chart row or a plan line dated in the range, each once in code order;
// the registry's camera import takes them through the hook this desk registers.
TEST_P(PatientsChartedTest, PatientsWithAChartOrPlanInTheRangeEachOnce) {
    const char* chart = "INSERT INTO tarhe_dandan (code_bimar, code_pezeshk, tarikh, code_tarhe_dandan) VALUES (?,?,?,?)";
    db.exec(chart, {8, 1, "1402/05/10", 1});
    db.exec(chart, {8, 1, "1402/05/10", 2});
    db.exec(chart, {3, 1, "1402/05/12", 1});
    const char* plan = "INSERT INTO tarhe_darman (code_bimar, tarikh) VALUES (?,?)";
    db.exec(plan, {8, "1402/05/10"});
    db.exec(plan, {5, "1402/05/11"});
    db.exec(plan, {0, "1402/05/11"});
    const struct {
        const char *from, *to;
        QList<qint64> expected;
    } cases[] = {
        {"1402/05/10", "1402/05/10", {8}},
        {"1402/05/10", "1402/05/12", {3, 5, 8}},
        {"1402/05/11", "1402/05/11", {5}},
        {"1402/06/01", "1402/06/30", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dental::patientsChartedBetween(db, c.from, c.to), c.expected) << c.from << " " << c.to;
        EXPECT_EQ(patients::camera::patientsSeen(db, c.from, c.to), c.expected) << c.from << " " << c.to;
    }
}

}  // namespace
