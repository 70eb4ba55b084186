#include "accounts/tests/VoucherNosaFixture.h"
#include "accounts/vouchers_nosa/NosaVouchers.h"
#include "accounts/vouchers_nosa/NosaWorkbooks.h"
#include "core/xlsx/XlsxReader.h"

#include <QRegularExpression>

using namespace clinic;
using namespace clinic::books;

namespace {

class VoucherNosaWorkbookTest : public test::VoucherBooksTest {};
CLINIC_ON_ENGINES(VoucherNosaWorkbookTest);

// Each row of a sheet as one text, cells joined by '|' and padded to the header's width.
QStringList sheetLines(const QString& file) {
    QString error;
    const xlsx::SheetRows rows = xlsx::readSheet(file, {}, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    QStringList out;
    const qsizetype width = rows.empty() ? 0 : rows.front().size();
    for (QStringList r : rows) {
        while (r.size() < width) r << QString();
        out << r.join('|');
    }
    return out;
}

// The daily-income workbook: Nosa's column names, the system's name row first, every line of
// the voucher in order, amounts as the voucher holds them; the file name without an
// underscore before its stamp.
TEST_P(VoucherNosaWorkbookTest, DailyIncomeWorkbookHasNosaColumnsAndTheNameRowFirst) {
    month();
    ASSERT_TRUE(buildNosaDailyIncome(db, "1403/02/01", "1403/02/28").written);
    const QString nameRow = db.scalar("SELECT name_system FROM link_hesabdari WHERE code_system = 4 AND radif = 0")
                                .toString();
    const WorkbookResult w = writeNosaWorkbook(db, kNosaDailyIncome);
    ASSERT_EQ(w.outcome, WorkbookResult::Written);
    EXPECT_TRUE(QRegularExpression("/Export/Link_Hesabdari/nosa_karkerd_rozane\\d{8}_\\d{6}\\.xlsx$")
                    .match(w.file).hasMatch()) << w.file.toStdString();
    EXPECT_EQ(exported(), QStringList{QFileInfo(w.file).fileName()});
    ASSERT_FALSE(nameRow.isEmpty());
    EXPECT_EQ(sheetLines(w.file),
              QStringList({"Acc|Det1|Det2|Det3|Det4|Deb|Des|Cre",
                           "|| | | |||",
                           QStringLiteral("BM4|BT4| | | |4734| کارکرد بیمه Tamin 1403/02/01|0"),
                           QStringLiteral("NM7|NT7| | | |2999|  کارکرد بانک Melli 1403/02/01|0"),
                           QStringLiteral("PM1|PT1| | | |1500|  کارکرد پرداخت  Cash 1403/02/01|0"),
                           QStringLiteral("daramad-moein|daramad-tafzil| | | |0|  درآمد مرکز   1403/02/01|9233")}));
}

// The doctors' workbook takes its own name; an empty voucher (the name row alone) and any
// list of two rows or fewer give no workbook, three rows give one.
TEST_P(VoucherNosaWorkbookTest, WorkbookOnlyForMoreThanTwoRows) {
    ASSERT_TRUE(buildNosaDoctorsWork(db, "1403/02/01", "1403/02/28").written);
    EXPECT_EQ(writeNosaWorkbook(db, kNosaDoctorsWork).outcome, WorkbookResult::TooFewRows);
    EXPECT_TRUE(exported().isEmpty());

    for (int rows : {0, 1, 2, 3}) {
        DataTable t({"Acc"});
        for (int i = 0; i < rows; ++i) t.addRow({QString::number(i)});
        const WorkbookResult w = writeBookWorkbook(t, QStringLiteral("probe%1_").arg(rows));
        EXPECT_EQ(w.outcome, rows > 2 ? WorkbookResult::Written : WorkbookResult::TooFewRows) << rows;
    }
    EXPECT_EQ(exported().size(), 1);

    month();
    ASSERT_TRUE(buildNosaDoctorsWork(db, "1403/02/01", "1403/02/28").written);
    const WorkbookResult w = writeNosaWorkbook(db, kNosaDoctorsWork);
    ASSERT_EQ(w.outcome, WorkbookResult::Written);
    EXPECT_TRUE(QRegularExpression("/nosa_karkerd_pezeshkan_\\d{8}_\\d{6}\\.xlsx$").match(w.file).hasMatch());
    EXPECT_EQ(sheetLines(w.file).size(), 1 + 1 + 4);
}

}  // namespace
