#include "appointments/slots/SlotQueries.h"
#include "appointments/tests/QueueFixture.h"
#include "patients/camera/CameraImport.h"

using namespace clinic;

namespace {

class PatientsBookedTest : public test::QueueTest {};
CLINIC_ON_ENGINES(PatientsBookedTest);

// The patients holding a slot in the range, each once whatever its marks; free slots and
// turns without a file are no patients. The registry's camera import takes them through the
// hook this desk registers.
TEST_P(PatientsBookedTest, PatientsHoldingASlotInTheRangeEachOnce) {
    turn(7, "08:00", 3, 1);
    turn(8, "08:15", 3, 2, {.canceli = 1});
    turn(7, "08:30", 1, 3, {.done = 1});
    turn(7, "08:45", QVariant(), 4);
    turn(7, "09:00", 0, 5);
    turn(7, "08:00", 9, 1, {}, "1405/01/03");
    turn(7, "08:00", 5, 1, {}, "1405/01/05");
    const struct {
        const char *from, *to;
        QList<qint64> expected;
    } cases[] = {
        {Day, Day, {1, 3}},
        {Day, "1405/01/03", {1, 3, 9}},
        {"1405/01/04", "1405/01/04", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(appointments::patientsBookedBetween(db, c.from, c.to), c.expected) << c.from << " " << c.to;
        EXPECT_EQ(patients::camera::patientsSeen(db, c.from, c.to), c.expected) << c.from << " " << c.to;
    }
}

}  // namespace
