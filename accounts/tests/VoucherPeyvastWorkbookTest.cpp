#include "accounts/tests/VoucherNosaFixture.h"
#include "accounts/vouchers_peyvast/PeyvastVoucher.h"
#include "accounts/vouchers_peyvast/PeyvastWorkbook.h"
#include "core/xlsx/XlsxReader.h"

#include <QRegularExpression>

using namespace clinic;
using namespace clinic::accounts;
using namespace clinic::accounts::books;

namespace {

class VoucherPeyvastWorkbookTest : public test::VoucherBooksTest {};
CLINIC_ON_ENGINES(VoucherPeyvastWorkbookTest);

// The workbook: Peyvast's Persian titles in its order, the voucher lines without the name
// row, the running number as text.
TEST_P(VoucherPeyvastWorkbookTest, WorkbookHasPersianTitlesAndTheLinesInOrder) {
    month();
    ASSERT_TRUE(build(kPeyvast, "1403/02/01", "1403/02/28").ok());
    const QString file = writePeyvastWorkbook(db);
    EXPECT_TRUE(QRegularExpression("/Export/Link_Hesabdari/peyvast_kakerd_\\d{8}_\\d{6}\\.xlsx$").match(file).hasMatch())
        << file.toStdString();
    const xlsx::SheetRows rows = xlsx::readSheet(file);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0], QStringList({QStringLiteral("شماره"), QStringLiteral("حساب"), QStringLiteral("تفضیلی یک"),
                                    QStringLiteral("تفضیلی دو"), QStringLiteral("تفضیلی سه"),
                                    QStringLiteral("شرح ارتیکل"), QStringLiteral("بدهکار"), QStringLiteral("بستانکار")}));
    EXPECT_EQ(rows[1].mid(0, 2), QStringList({"1", "PT1"}));
    EXPECT_EQ(rows[1].value(6), "150000");
    EXPECT_EQ(rows[2], QStringList({"1", "NT7", "0", "0", "0", QStringLiteral("  کارکرد بانک Melli 1403/02/01"),
                                    "299999", "0"}));
    EXPECT_EQ(rows[7], QStringList({"6", "da-kol", "T1", "S12", "BT4",
                                    QStringLiteral(" کارکرد بیمه و دریافتی  Tamin 1403/02/01"), "0", "223455"}));
}

// A cash visit gives a voucher of two lines (its payment and its income): no workbook; an
// insurer's share on it makes three, and the workbook is written.
TEST_P(VoucherPeyvastWorkbookTest, WorkbookOnlyForMoreThanTwoLines) {
    struct Case { const char* insured; qint64 lines; bool written; };
    for (const Case& c : {Case{"0", 2, false}, Case{"500", 3, true}}) {
        db.exec("DELETE FROM morajeat");
        visit("1403/02/05", 2, 0, 1, 11, "1000", c.insured);
        ASSERT_TRUE(build(kPeyvast, "1403/02/05", "1403/02/05").ok());
        ASSERT_EQ(lineCount(kPeyvast), c.lines);
        EXPECT_EQ(!writePeyvastWorkbook(db).isEmpty(), c.written) << c.insured;
        EXPECT_EQ(exported().size(), c.written ? 1 : 0) << c.insured;
    }
}

}  // namespace
