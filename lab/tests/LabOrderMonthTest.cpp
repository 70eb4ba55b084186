// A laboratory order's visit lines keep the month of their date beside it, as every desk's
// lines do, so the month summary counts them in their month.
#include "lab/tests/LabOrderTest.h"
#include "reception/summaries/DeskSummaries.h"

using namespace clinic;
using namespace clinic::lab::orders;

namespace {

class LabOrderMonthTest : public test::LabOrderTest {
protected:
    void SetUp() override {
        LabOrderTest::SetUp();
        tariff({21, 2, 4, 100, "10000", 3000, 7000});
        tariff({22, 2, 4, 101, "8000", 2200, 5800});
    }
    // -1 for a line without its month.
    int monthOfLine(qint64 code_morajeh) {
        const QVariant m = db.scalar("SELECT code_mah FROM morajeat WHERE code_morajeh = ?", {code_morajeh});
        return m.isNull() ? -1 : m.toInt();
    }
    // The month summary over every line: month -> its count of lines and free price.
    QMap<QString, QString> monthSummary() {
        const DataTable t = reception::summaries::findDeskSummary("N61")->rows(db, Conditions());
        QMap<QString, QString> out;
        for (int r = 0; r < t.rowCount(); ++r)
            out[t.value(r, "code_mah").isNull() ? QStringLiteral("none") : t.value(r, "code_mah").toString()] =
                t.value(r, "tedad").toString() + " " + Money::fromVariant(t.value(r, "s_azad")).toPlainText();
        return out;
    }
};

TEST_P(LabOrderMonthTest, LinesKeepTheMonthOfTheirDateAndTheMonthSummaryListsThem) {
    OrderHeader may = savedOrder(2, "1402/05/17");
    OrderLine first = addLine(may.code_noskheh, 100);
    const OrderHeader june = savedOrder(2, "1402/06/02");
    const OrderLine second = addLine(june.code_noskheh, 101);
    EXPECT_EQ(monthOfLine(first.code_morajeh), 5);
    EXPECT_EQ(monthOfLine(second.code_morajeh), 6);
    EXPECT_EQ(monthSummary(), (QMap<QString, QString>{{"5", "1 10000"}, {"6", "1 8000"}}));

    // The order moved to another month takes its lines there; a line saved again keeps it.
    may.tarikh = "1402/07/01";
    ASSERT_TRUE(saveHeader(db, state, may).saved());
    EXPECT_EQ(monthOfLine(first.code_morajeh), 7);
    std::vector<OrderLine> stored = orderLines(db, may.code_noskheh);
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_TRUE(saveLine(db, state, stored[0]).saved());
    EXPECT_EQ(monthOfLine(first.code_morajeh), 7);
    EXPECT_EQ(monthSummary(), (QMap<QString, QString>{{"6", "1 8000"}, {"7", "1 10000"}}));
}

}  // namespace

CLINIC_ON_ENGINES(LabOrderMonthTest);
