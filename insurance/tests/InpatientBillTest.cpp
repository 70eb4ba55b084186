// The episode's bill as printed: its particulars, one line per service line with the amounts
// and the payable total, read back from the PDF.
#include "InpatientFixture.h"
#include "core/settings/SettingsReaders.h"
#include "core/tests/PdfText.h"
#include "insurance/inpatient/EpisodeBill.h"
#include "reception/admission/DeskContext.h"

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::inpatient;

namespace {

class InpatientBillTest : public test::InpatientTest {};
CLINIC_ON_ENGINES(InpatientBillTest);

TEST_P(InpatientBillTest, BillShowsTheEpisodeAndItsLines) {
    setSetting(db, "setting", "onvan", "Central Clinic");
    setSetting(db, "setting", "address", "Main-Street-12");
    reception::admission::DeskContext ctx(db, state);
    Episode e = episode();
    e.set("tarikh_tarkhis", "1403/05/20");
    e.set("saat_tarkhis", "11:45");
    e.set("code_otagh", "204");
    e.set("code_takht", "3");
    e.set("tedad_roz", "10");
    saveEpisode(db, e);
    const qint64 bedDays = addService(ctx, e, 11);
    ASSERT_TRUE(saveServiceLine(ctx, bedDays, version(bedDays), 10, w(250), prompts));   // 3,000 - 2,000 - 250
    ASSERT_NE(addService(ctx, e, 12), 0);                               // 1,000 - 700

    const QString text = test::pageText(renderBill(db, e.code()));
    ASSERT_FALSE(text.isEmpty());
    for (const QString& want :
         {QStringLiteral("Sara Karimi"), QStringLiteral("Dr Treating"), QStringLiteral("Central Clinic"),
          QStringLiteral("Main-Street-12"), QStringLiteral("Bed day"), QStringLiteral("Nursing"),
          QStringLiteral("1403/05/20"), QStringLiteral("11:45"), QStringLiteral("F-1"), QStringLiteral("204"),
          QStringLiteral("3,000"), QStringLiteral("2,000"), QStringLiteral("750"), QStringLiteral("1,000"),
          QStringLiteral("1,050")})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();

    // The figures as the bill computes them: the total is the sum of the lines' payable.
    const report::ReportData d = billData(db, e.code());
    EXPECT_EQ(d.values().value("jame_kol").toString(), w(1050).toDisplayText());
    EXPECT_EQ(d.values().value("code_bastari").toString(), QString::number(e.code()));
}

}  // namespace
