#include "core/db/Schema.h"
#include "core/export/ExportNotice.h"
#include "core/export/XlsxExport.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"
#include "core/xlsx/XlsxReader.h"
#include "core/zip/ZipArchive.h"
#include "RecordingReportHost.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;

namespace {

struct ClockGuard {
    explicit ClockGuard(const QDateTime& at) { Clock::setNow(at); }
    ~ClockGuard() { Clock::reset(); }
};

QDateTime moment(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

class XlsxExportDbTest : public test::DbTest {};
CLINIC_ON_ENGINES(XlsxExportDbTest);

}  // namespace

// Rows of a query, money columns included, come back from the workbook as their plain texts.
TEST_P(XlsxExportDbTest, QueryRowsRoundTripThroughAWorkbook) {
    schema::ensureTable(db, "t_export_probe",
                        {"code INTEGER NOT NULL", "name VARCHAR(100)", "amount {MONEY}", "note VARCHAR(50)"});
    const QString persian = QStringLiteral("علی‌رضا كريمي (ی/ک) ۱۲۳");
    db.execute("INSERT INTO t_export_probe (code, name, amount, note) VALUES (?, ?, ?, ?)",
               {1, persian, Money::parse("1000").toVariant(), QVariant()});
    db.execute("INSERT INTO t_export_probe (code, name, amount, note) VALUES (?, ?, ?, ?)",
               {2, "B", Money::parse("12345.5").toVariant(), "x"});
    db.execute("INSERT INTO t_export_probe (code, name, amount, note) VALUES (?, ?, ?, ?)",
               {3, "C", Money::parse("-0.0001").toVariant(), ""});

    const QString file = home->path() + "/probe.xlsx";
    test::RecordingReportHost host;
    ASSERT_TRUE(Export_Query_To_Xlsx(
        DataTable::fromQuery(db.exec("SELECT code, name, amount, note FROM t_export_probe ORDER BY code")), file));
    EXPECT_EQ(host.waits, 1);

    QString error;
    const xlsx::SheetRows rows = xlsx::readSheet(file, {}, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (QStringList{"code", "name", "amount", "note"}));
    EXPECT_EQ(rows[1], (QStringList{"1", persian, "1000"}));   // NULL: no cell
    EXPECT_EQ(rows[2], (QStringList{"2", "B", "12345.5", "x"}));
    EXPECT_EQ(rows[3], (QStringList{"3", "C", "-0.0001"}));

    // No rows: the header only, and still a workbook.
    ASSERT_TRUE(Export_Query_To_Xlsx(
        DataTable::fromQuery(db.exec("SELECT code, name FROM t_export_probe WHERE code < ?", {0})), file));
    const xlsx::SheetRows empty = xlsx::readSheet(file);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0], (QStringList{"code", "name"}));
}

TEST(XlsxExport, StampsAreZeroPaddedAndDistinct) {
    struct Case { QDateTime at; QString stamp, day; };
    const Case cases[] = {
        {moment(2021, 3, 5, 9, 7, 2, 45), "20210305_090702", "20210305"},
        {moment(2021, 11, 28, 23, 59, 59), "20211128_235959", "20211128"},
        // Without padding these two moments would both read "2021111111".
        {moment(2021, 1, 11, 1, 1, 1), "20210111_010101", "20210111"},
        {moment(2021, 11, 1, 1, 1, 1), "20211101_010101", "20211101"},
    };
    for (const Case& c : cases) {
        ClockGuard clock(c.at);
        EXPECT_EQ(Stamp_Tarikh_Saat_Miladi(), c.stamp);
        EXPECT_EQ(Stamp_Tarikh_Miladi(), c.day);
    }
}

TEST(XlsxExport, OpenVariantWritesADatedFolderAndNeverOverwrites) {
    QTemporaryDir home;
    test::RecordingReportHost host;
    ClockGuard clock(moment(2021, 3, 5, 9, 7, 2));
    DataTable t({"Name", "Mablagh"});
    t.addRow({QStringLiteral("مریم"), Money::parse("2500.75").toVariant()});

    const QString dated = home.path() + "/Export/Morajeat_Karkerd_Pezeshk/20210305";
    const QString first =
        Export_Query_To_Xlsx_Open(t, home.path() + "/", "Export", "Morajeat_Karkerd_Pezeshk", "_Morajeat_Karkerd_Pezeshk_");
    EXPECT_EQ(first, dated + "/_Morajeat_Karkerd_Pezeshk_20210305_090702.xlsx");
    EXPECT_EQ(host.folders, QStringList{dated});
    EXPECT_EQ(xlsx::readSheet(first).at(1), (QStringList{QStringLiteral("مریم"), "2500.75"}));

    // The same second again: a file of its own, the first one kept.
    const QString second =
        Export_Query_To_Xlsx_Open(t, home.path() + "/", "Export", "Morajeat_Karkerd_Pezeshk", "_Morajeat_Karkerd_Pezeshk_");
    EXPECT_EQ(second, dated + "/_Morajeat_Karkerd_Pezeshk_20210305_090702_2.xlsx");
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(QDir(dated).entryList(QDir::Files | QDir::Hidden).size(), 2);   // no leftovers
}

// Workbooks for people: the sheet reads right to left, "export" and "Export" are one
// folder, and the desktop is told which file was written (it says where, then opens it).
TEST(XlsxExport, OneExportFolderRightToLeftSheetsAndTheFileNamed) {
    QTemporaryDir home;
    test::RecordingReportHost host;
    QStringList noticed;
    exportNotice() = [&](const QString& file) { noticed << file; };
    DataTable t({"a"});
    t.addRow({"1"});
    QStringList written;
    for (const char* folder : {"export", "Export", "EXPORT"})
        written << Export_Query_To_Xlsx_Open(t, home.path() + "/", folder, "DR", "_DR_");
    exportNotice() = nullptr;
    EXPECT_EQ(noticed, written);
    for (const QString& f : written) {
        EXPECT_TRUE(f.startsWith(home.path() + "/Export/DR/")) << f.toStdString();
        zip::ZipReader zip;
        ASSERT_TRUE(zip.open(f));
        QByteArray sheet;
        ASSERT_TRUE(zip.read("xl/worksheets/sheet1.xml", sheet));
        EXPECT_TRUE(sheet.contains("rightToLeft=\"1\"")) << f.toStdString();
    }
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Export"});
    EXPECT_TRUE(exportedText(written.front()).contains(QDir::toNativeSeparators(written.front())));
}

TEST(XlsxExport, FailuresReturnFalseAndTheOpenVariantSaysSo) {
    QTemporaryDir home;
    test::RecordingReportHost host;
    DataTable t({"a"});
    t.addRow({"1"});

    EXPECT_FALSE(Export_Query_To_Xlsx(t, home.path() + "/missing/folder/x.xlsx"));

    // The file is open in a spreadsheet program (its lock file sits beside it).
    const QString locked = home.path() + "/open.xlsx";
    ASSERT_TRUE(Export_Query_To_Xlsx(t, locked));
    QFile lock(home.path() + "/.~lock.open.xlsx#");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    DataTable other({"b"});
    EXPECT_FALSE(Export_Query_To_Xlsx(other, locked));
    EXPECT_EQ(xlsx::readSheet(locked).at(0), QStringList{"a"});   // the earlier workbook is intact

    // The export folder cannot be made (a file stands in its place).
    QFile blocker(home.path() + "/Export");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(Export_Query_To_Xlsx_Open(t, home.path() + "/", "Export", "List", "_List_").isEmpty());
    EXPECT_EQ(host.messages, QStringList{"Can not create xlsx file"});
    EXPECT_TRUE(host.folders.isEmpty());
}

TEST(XlsxExport, GridModelAndLargeListsRoundTrip) {
    QTemporaryDir home;
    test::RecordingReportHost host;
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("نام"), QStringLiteral("کد")});
    model.setData(model.index(0, 0), QStringLiteral("الف"));
    model.setData(model.index(0, 1), 7);
    model.setData(model.index(1, 1), 8);
    const QString small = home.path() + "/grid.xlsx";
    ASSERT_TRUE(Export_Query_To_Xlsx(DataTable::fromModel(model), small));
    const xlsx::SheetRows g = xlsx::readSheet(small);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0], (QStringList{QStringLiteral("نام"), QStringLiteral("کد")}));
    EXPECT_EQ(g[2], (QStringList{"", "8"}));

    // Long lists are written row by row (inline strings) and read back whole.
    DataTable big({"n", "t"});
    for (int i = 0; i < 25000; ++i) big.addRow({i, QStringLiteral("ردیف %1").arg(i)});
    const QString file = home.path() + "/big.xlsx";
    ASSERT_TRUE(Export_Query_To_Xlsx(big, file));
    const xlsx::SheetRows rows = xlsx::readSheet(file);
    ASSERT_EQ(rows.size(), 25001u);
    EXPECT_EQ(rows[25000], (QStringList{"24999", QStringLiteral("ردیف 24999")}));
}

// Workbooks as other programs write them: numbers, booleans, formulas, rich and inline
// strings, gaps and several sheets.
TEST(XlsxReader, ReadsTheCellKindsOfAWorkbook) {
    QTemporaryDir dir;
    // Shared strings; inline strings (written row by row); zip64 records in the package.
    for (const int variant : {0, 1, 2}) {
        const bool constantMemory = variant == 1;
        const QString path = dir.path() + QStringLiteral("/variant%1.xlsx").arg(variant);
        lxw_workbook_options options{};
        options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
        options.use_zip64 = variant == 2 ? LXW_TRUE : LXW_FALSE;
        lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        lxw_worksheet* first = workbook_add_worksheet(book, "Tariffs");
        lxw_worksheet* second = workbook_add_worksheet(book, QStringLiteral("برگه دوم").toUtf8().constData());
        worksheet_write_string(first, 0, 0, QStringLiteral("خدمت").toUtf8().constData(), nullptr);
        worksheet_write_number(first, 0, 1, 12345.5, nullptr);
        worksheet_write_number(first, 0, 2, 0.1 + 0.2, nullptr);
        worksheet_write_number(first, 0, 3, 7, nullptr);
        worksheet_write_boolean(first, 1, 0, 1, nullptr);
        worksheet_write_formula_num(first, 1, 1, "=B1*2", nullptr, 24691);
        worksheet_write_formula_str(first, 1, 2, "=A1", nullptr, "خدمت");
        worksheet_write_string(first, 3, 2, "gap\r\nline", nullptr);   // row 3 empty, columns A-B empty
        if (!constantMemory) {
            lxw_format* bold = workbook_add_format(book);
            format_set_bold(bold);
            lxw_rich_string_tuple a{nullptr, const_cast<char*>("plain ")};
            lxw_rich_string_tuple b{bold, const_cast<char*>("bold")};
            lxw_rich_string_tuple* parts[] = {&a, &b, nullptr};
            worksheet_write_rich_string(first, 4, 0, parts, nullptr);
        }
        worksheet_write_string(second, 0, 0, "second", nullptr);
        ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

        xlsx::XlsxReader reader;
        ASSERT_TRUE(reader.open(path)) << reader.error().toStdString();
        EXPECT_EQ(reader.sheetNames(), (QStringList{"Tariffs", QStringLiteral("برگه دوم")}));
        xlsx::SheetRows rows;
        ASSERT_TRUE(reader.readSheet(rows));
        ASSERT_GE(rows.size(), 4u);
        EXPECT_EQ(rows[0], (QStringList{QStringLiteral("خدمت"), "12345.5", "0.3", "7"}));
        EXPECT_EQ(rows[1], (QStringList{"1", "24691", QStringLiteral("خدمت")}));
        EXPECT_TRUE(rows[2].isEmpty());
        EXPECT_EQ(rows[3], (QStringList{"", "", "gap\r\nline"}));
        if (!constantMemory) {
            EXPECT_EQ(rows.at(4), QStringList{"plain bold"});
        }

        ASSERT_TRUE(reader.readSheet(rows, QStringLiteral("برگه دوم")));
        EXPECT_EQ(rows, xlsx::SheetRows{QStringList{"second"}});
        EXPECT_FALSE(reader.readSheet(rows, "absent"));
    }

    QString error;
    QFile notZip(dir.path() + "/fake.xlsx");
    ASSERT_TRUE(notZip.open(QIODevice::WriteOnly));
    notZip.write("not a workbook");
    notZip.close();
    EXPECT_TRUE(xlsx::readSheet(notZip.fileName(), {}, &error).empty());
    EXPECT_FALSE(error.isEmpty());
}
