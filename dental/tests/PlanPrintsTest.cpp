// The plan with costs as it lands on paper: title, the centre, the patient, the lines, the
// totals of the shares and the consent line naming the patient.
#include "PlanFixture.h"
#include "core/settings/SettingsReaders.h"
#include "core/tests/PdfText.h"
#include "dental/plan/PlanPrints.h"

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::dental::plan;

namespace {

class PlanPrintsTest : public test::PlanTest {};
CLINIC_ON_ENGINES(PlanPrintsTest);

TEST_P(PlanPrintsTest, CostLayoutShowsLinesTotalsAndConsent) {
    setSetting(db, "setting", "onvan", "Smile Centre");
    setSetting(db, "setting", "address", "Main Street 12");
    planLine(100, "1250");
    planLine(100, "3000");
    planLine(101, "999999");
    const PrintHeader h = PrintHeader::read(db, 100);
    EXPECT_EQ(h.nameBimar, QString("Ali  Rezaei"));
    const Rows lines = patientLines(db, 100, false);
    const QString cost = test::pageText(costLayout(h, lines));
    if (cost.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    for (const char* t : {"Smile Centre", "Ali", "Rezaei", "1,250", "3,000", "4,250", "Filling"})
        EXPECT_TRUE(cost.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(cost.contains("999,999"));
    EXPECT_TRUE(consentText("Ali  Rezaei").startsWith(QStringLiteral("اينجانب Ali  Rezaei باتوجه")));
    EXPECT_TRUE(consentText("x").endsWith(QStringLiteral("اعلام مي دارم.")));

    const QString plain = test::pageText(plainLayout(h, lines));
    for (const char* t : {"Smile Centre", "Main Street 12", "Filling", "1404/02/10"})
        EXPECT_TRUE(plain.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(plain.contains("1,250"));   // the plain list shows no amounts
}

}  // namespace
