// A pharmacy sheet's visit lines keep the month of their date beside it, as every desk's
// lines do, so the month summary counts them in their month.
#include "warehouse/tests/PharmacyFixture.h"
#include "reception/summaries/DeskSummaries.h"

namespace clinic::test {
namespace {

using namespace warehouse::pharmacy;

class PharmacyMonth : public PharmacyTest {
protected:
    // -1 for a line without its month.
    int monthOfLine(qint64 code) {
        const QVariant m = line(code).value("code_mah");
        return m.isNull() ? -1 : m.toInt();
    }
    // The month summary's lines per month (a month without lines, such as the sheets' own
    // corrections, is left out).
    QMap<QString, int> linesPerMonth() {
        const DataTable t = reception::summaries::findDeskSummary("N61")->rows(db, Conditions());
        QMap<QString, int> out;
        for (int r = 0; r < t.rowCount(); ++r)
            if (const int n = t.value(r, "tedad").toInt(); n != 0)
                out[t.value(r, "code_mah").isNull() ? QStringLiteral("none") : t.value(r, "code_mah").toString()] = n;
        return out;
    }
};

TEST_P(PharmacyMonth, SheetLinesKeepTheMonthOfTheirDateAndTheMonthSummaryListsThem) {
    const Sheet ordibehesht = savedSheet();
    const qint64 first = add(ordibehesht.code_noskheh, 101, 1);
    add(ordibehesht.code_noskheh, 102, 1);
    state.Program_Tarikh = "1403/03/01";
    const Sheet khordad = savedSheet();
    const qint64 third = add(khordad.code_noskheh, 103, 2);
    EXPECT_EQ(monthOfLine(first), 2);
    EXPECT_EQ(monthOfLine(third), 3);
    EXPECT_EQ(linesPerMonth(), (QMap<QString, int>{{"2", 2}, {"3", 1}}));

    // A line saved before lines kept their month gets it at its next save.
    db.exec("UPDATE morajeat SET code_mah = NULL WHERE code_morajeh = ?", {first});
    LineInput edit;
    edit.code_morajeh = first;
    edit.code_darman = 101;
    edit.tedad = 3;
    edit.rowVersion = line(first).integer("row_version");
    ASSERT_TRUE(postLine(db, state, Mode::Editing, ordibehesht.code_noskheh, edit).posted());
    EXPECT_EQ(monthOfLine(first), 2);
}

}  // namespace

CLINIC_ON_ENGINES(PharmacyMonth);

}  // namespace clinic::test
