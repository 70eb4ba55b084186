/*
 * Checks what is read for a doctor's code (name, specialty and whether the doctor exists) and that
 * no finger counts as enrolled before one is added.
 */
#include "core/testing/TestDatabase.h"
#include "staff/DoctorDetails.h"
#include "staff/fingerprint/FingerTables.h"

using namespace clinic;
using namespace clinic::staff;

namespace {

class DoctorDetailsTest : public test::DbTest {};
CLINIC_ON_ENGINES(DoctorDetailsTest);

// What the rota picker and the admission desk hand on beside a doctor's code.
TEST_P(DoctorDetailsTest, NameAndSpecialtyOfACode) {
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, code_takhasos) VALUES (?,?,?)", {12, "Karimi", 7});
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (?,?)", {40, "Ahmadi"});   // specialty by default 0
    struct Case {
        qint64 code;
        bool found;
        QString name;
        qint64 specialty;
        bool specialtyNull;
    };
    // Covers a doctor with a specialty, one left at the default, and a code with no row.
    for (const Case& c : {Case{12, true, "Karimi", 7, false}, Case{40, true, "Ahmadi", 0, false},
                          Case{99, false, "", 0, true}}) {
        const staff::DoctorDetails d = staff::doctorDetails(db, c.code);
        EXPECT_EQ(d.found, c.found) << c.code;
        EXPECT_EQ(d.name_pezeshk, c.name) << c.code;
        EXPECT_EQ(d.code_takhasos, c.specialty) << c.code;
        // Specialty 0 and no doctor are different answers: code 40 gives a value that is not null,
        // code 99 a null one.
        EXPECT_EQ(staff::doctorSpecialty(db, c.code).isNull(), c.specialtyNull) << c.code;
    }
}

TEST_P(DoctorDetailsTest, EnrolledFingerCount) {
    // Comes before the count, which reads these tables.
    staff::fingerprint::fingerTables(db);
    EXPECT_EQ(staff::fingerprint::enrolledCount(db), 0);
}

}  // namespace
