#include "patients/PatientCodes.h"
#include "patients/portrait/Portrait.h"
#include "patients/tests/PatientFixture.h"

using namespace clinic;
using namespace clinic::patients;

namespace {

class PatientNamesTest : public test::PatientTest {};
CLINIC_ON_ENGINES(PatientNamesTest);

// The name the admission desk and the visit search show beside a typed code: a missing
// part is left out rather than blanking the whole name.
TEST_P(PatientNamesTest, FullNameLeavesOutAMissingPart) {
    struct Case {
        qint64 code;
        QVariant name, famil;
        QString shown;
    };
    const Case cases[] = {
        {1, "Ali", "Karimi", "Ali Karimi"},
        {2, "Ali", QVariant(), "Ali"},
        {3, QVariant(), "Karimi", "Karimi"},
        {4, "  Sara ", "Ahmadi  ", "Sara  Ahmadi"},
    };
    for (const Case& c : cases) put(c.code, {{"name", c.name}, {"famil", c.famil}});
    for (const Case& c : cases) EXPECT_EQ(patientFullName(db, c.code), c.shown) << c.code;
    EXPECT_EQ(patientFullName(db, 99), QString()) << "no such patient";
    EXPECT_EQ(patientCount(db), 4);
}

TEST_P(PatientNamesTest, StoredPortraitIsNullWithoutARow) {
    portrait::createTable(db);
    put(5);
    EXPECT_TRUE(portrait::storedPortrait(db, 5).isNull());
    db.exec("INSERT INTO bimaran_aks_person (code_bimar, aks_bimar) VALUES (?, ?)", {5, QByteArray("\xff\xd8pic", 5)});
    EXPECT_EQ(portrait::storedPortrait(db, 5).toByteArray(), QByteArray("\xff\xd8pic", 5));
    EXPECT_TRUE(portrait::storedPortrait(db, 6).isNull());
}

}  // namespace
