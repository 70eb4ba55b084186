#include "core/export/DataTable.h"
#include "core/export/XlsxExport.h"
#include "core/xlsx/XlsxReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;

namespace {

// The text workbook: header only for no rows, an existing file of the name replaced, and
// false (nothing written) where the file cannot be.
TEST(VoucherWorkbookTest, TextWorkbookReplacesTheFileAndSaysWhenItCannotWrite) {
    QTemporaryDir dir;
    const QString file = dir.filePath("hesab_x.xlsx");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("not a workbook");
    }
    DataTable table(QStringList{"f13", "f19"});
    ASSERT_TRUE(Export_Query_To_Excel_Ole(table, file));
    xlsx::XlsxReader reader;
    ASSERT_TRUE(reader.open(file));
    EXPECT_EQ(reader.sheetNames(), QStringList{"List of Data"});
    xlsx::SheetRows rows;
    ASSERT_TRUE(reader.readSheet(rows));
    EXPECT_EQ(rows, (xlsx::SheetRows{{"f13", "f19"}}));

    table.addRow({QStringLiteral("شرح"), QStringLiteral("0012")});
    ASSERT_TRUE(Export_Query_To_Excel_Ole(table, file));
    EXPECT_EQ(xlsx::readSheet(file), (xlsx::SheetRows{{"f13", "f19"}, {"شرح", "0012"}}));
    EXPECT_FALSE(Export_Query_To_Excel_Ole(table, dir.filePath("missing/hesab_y.xlsx")));
}

}  // namespace
