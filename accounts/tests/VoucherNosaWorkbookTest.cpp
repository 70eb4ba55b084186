#include "accounts/tests/VoucherNosaFixture.h"
#include "accounts/vouchers/VoucherLines.h"
#include "accounts/vouchers_nosa/NosaVouchers.h"
#include "accounts/vouchers_nosa/NosaWorkbooks.h"
#include "core/xlsx/XlsxReader.h"

#include <QRegularExpression>
#include <algorithm>

using namespace clinic;
using namespace clinic::accounts;
using namespace clinic::accounts::books;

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
    ASSERT_TRUE(build(kNosaDailyIncome, "1403/02/01", "1403/02/28").ok());
    const QString file = writeNosaWorkbook(db, kNosaDailyIncome);
    EXPECT_TRUE(QRegularExpression("/Export/Link_Hesabdari/nosa_karkerd_rozane\\d{8}_\\d{6}\\.xlsx$").match(file).hasMatch())
        << file.toStdString();
    EXPECT_EQ(exported(), QStringList{QFileInfo(file).fileName()});
    EXPECT_EQ(sheetLines(file),
              QStringList({"Acc|Det1|Det2|Det3|Det4|Deb|Des|Cre",
                           "|| | | |||",
                           QStringLiteral("BM4|BT4| | | |4734| کارکرد بیمه Tamin 1403/02/01|0"),
                           QStringLiteral("NM7|NT7| | | |2999|  کارکرد بانک Melli 1403/02/01|0"),
                           QStringLiteral("PM1|PT1| | | |1500|  کارکرد پرداخت  Cash 1403/02/01|0"),
                           QStringLiteral("da-moein|da-tafzil| | | |0|  درآمد مرکز   1403/02/01|9233")}));
}

// Only a list of more than two rows (the name row counts) is written: an empty voucher
// gives none, one doctor's cash line and the total give the name row and two lines.
TEST_P(VoucherNosaWorkbookTest, WorkbookOnlyForMoreThanTwoRows) {
    ASSERT_TRUE(build(kNosaDoctorsWork, "1403/02/01", "1403/02/28").ok());
    EXPECT_TRUE(writeNosaWorkbook(db, kNosaDoctorsWork).isEmpty());
    EXPECT_TRUE(exported().isEmpty());

    visit("1403/02/05", 2, 0, 1, 11, "1000", "0");
    ASSERT_TRUE(build(kNosaDoctorsWork, "1403/02/01", "1403/02/28").ok());
    const QString file = writeNosaWorkbook(db, kNosaDoctorsWork);
    EXPECT_TRUE(QRegularExpression("/nosa_karkerd_pezeshkan_\\d{8}_\\d{6}\\.xlsx$").match(file).hasMatch())
        << file.toStdString();
    EXPECT_EQ(sheetLines(file).size(), 1 + 3);
}

// The window's three workbook buttons: their names and captions, the system each shows, and
// the workbook each writes from that system's last build.
TEST_P(VoucherNosaWorkbookTest, WorkbookButtonsWriteTheirSystemsWorkbooks) {
    month();
    for (int system : {3, 4, 5}) ASSERT_TRUE(build(system, "1403/02/01", "1403/02/28").ok()) << system;
    struct Case { const char* name; QString caption; int system; const char* prefix; };
    const Case cases[] = {
        {"Excel_Nosa_Karkerd_Pezeshkan", QStringLiteral("اکسل کارکرد پزشکان نوسا"), 3, "nosa_karkerd_pezeshkan_2"},
        {"Excel_Nosa_Karkerd_Rozane", QStringLiteral("اکسل در امد روزانه نوسا"), 4, "nosa_karkerd_rozane2"},
        {"Excel_Peyvast_Karkerd", QStringLiteral("اکسل پیوست"), 5, "peyvast_kakerd_2"},
    };
    const QList<accounts::vouchers::VoucherButton> buttons = accounts::vouchers::voucherButtons();
    for (const Case& c : cases) {
        auto it = std::find_if(buttons.begin(), buttons.end(), [&](const auto& b) { return b.name == c.name; });
        ASSERT_NE(it, buttons.end()) << c.name;
        EXPECT_EQ(it->caption, c.caption) << c.name;
        const accounts::vouchers::VoucherExport e = it->action(db, state);
        EXPECT_EQ(e.shownSystem, c.system) << c.name;
        EXPECT_TRUE(QFileInfo(e.file).fileName().startsWith(c.prefix)) << e.file.toStdString();
    }
    EXPECT_EQ(exported().size(), 3);
}

}  // namespace
