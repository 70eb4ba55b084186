#include "accounts/tests/VoucherNosaFixture.h"
#include "accounts/vouchers_peyvast/PeyvastVoucher.h"
#include "accounts/vouchers_peyvast/PeyvastWorkbook.h"
#include "core/xlsx/XlsxReader.h"

#include <QRegularExpression>

using namespace clinic;
using namespace clinic::books;

namespace {

class VoucherPeyvastWorkbookTest : public test::VoucherBooksTest {};
CLINIC_ON_ENGINES(VoucherPeyvastWorkbookTest);

// The workbook: Peyvast's Persian titles in its order, the voucher lines without the name
// row, the running number as text.
TEST_P(VoucherPeyvastWorkbookTest, WorkbookHasPersianTitlesAndTheLinesInOrder) {
    month();
    ASSERT_TRUE(buildPeyvast(db, "1403/02/01", "1403/02/28").written);
    const WorkbookResult w = writePeyvastWorkbook(db);
    ASSERT_EQ(w.outcome, WorkbookResult::Written);
    EXPECT_TRUE(QRegularExpression("/Export/Link_Hesabdari/peyvast_kakerd_\\d{8}_\\d{6}\\.xlsx$").match(w.file).hasMatch())
        << w.file.toStdString();
    const xlsx::SheetRows rows = xlsx::readSheet(w.file);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0], QStringList({QStringLiteral("شماره"), QStringLiteral("حساب"), QStringLiteral("تفضیلی یک"),
                                    QStringLiteral("تفضیلی دو"), QStringLiteral("تفضیلی سه"),
                                    QStringLiteral("شرح ارتیکل"), QStringLiteral("بدهکار"), QStringLiteral("بستانکار")}));
    EXPECT_EQ(rows[1].mid(0, 2), QStringList({"1", "PT1"}));
    EXPECT_EQ(rows[1].value(6), "150000");
    EXPECT_EQ(rows[2], QStringList({"1", "NT7", "0", "0", "0", QStringLiteral("  کارکرد بانک Melli 1403/02/01"),
                                    "299999", "0"}));
    EXPECT_EQ(rows[7], QStringList({"6", "daramad-kol", "T1", "S12", "BT4",
                                    QStringLiteral(" کارکرد بیمه و دریافتی  Tamin 1403/02/01"), "0", "223455"}));
}

// A single cash visit gives a voucher of two lines (its payment and its income): no workbook.
TEST_P(VoucherPeyvastWorkbookTest, NoWorkbookForAVoucherOfTwoLines) {
    visit("1403/02/05", 2, 0, 1, 11, "1000", "0");
    ASSERT_TRUE(buildPeyvast(db, "1403/02/05", "1403/02/05").written);
    ASSERT_EQ(lineCount(kPeyvast), 2);
    EXPECT_EQ(writePeyvastWorkbook(db).outcome, WorkbookResult::TooFewRows);
    EXPECT_TRUE(exported().isEmpty());
}

}  // namespace
