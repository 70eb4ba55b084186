/*
 * Exports tables to xlsx files and reads them back, comparing cell texts, cell kinds, file names
 * and folders. The export tests take a DataTable from a query, a grid model or rows added by hand,
 * and create a RecordingReportHost first, which then holds the waits, folders and messages the
 * export caused. Where texts say too little, the package is opened as a zip and its raw XML is
 * examined. The reader tests build their workbooks with libxlsxwriter or from hand-written XML, so
 * they do not depend on the exporter. Tests that check date stamps fix the shared clock for their
 * own duration.
 */
#include "core/db/Schema.h"
#include "core/export/ExportNotice.h"
#include "core/export/XlsxExport.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"
#include "core/testing/HandMadeZip.h"
#include "core/xlsx/XlsxReader.h"
#include "core/zip/ZipArchive.h"
#include "RecordingReportHost.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardItemModel>
#include <QXmlStreamReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;

namespace {

// Puts the clock back in the destructor, so a test that leaves early through a failed ASSERT does
// not hand its fixed time to the next one.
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
    // The name mixes a zero-width non-joiner, Arabic and Persian forms of kaf and yeh, and Persian
    // digits. It must come back unit for unit: an export that folded letters as the name search
    // does would fail here.
    const QString persian = QStringLiteral("علی‌رضا كريمي (ی/ک) ۱۲۳");
    db.execute("INSERT INTO t_export_probe (code, name, amount, note) VALUES (?, ?, ?, ?)",
               {1, persian, Money::parse("1000").toVariant(), QVariant()});
    db.execute("INSERT INTO t_export_probe (code, name, amount, note) VALUES (?, ?, ?, ?)",
               {2, "B", Money::parse("12345.5").toVariant(), "x"});
    // A small negative amount shows that the sign and all four decimals survive, and that the text
    // is not turned into exponent form such as -1e-04.
    db.execute("INSERT INTO t_export_probe (code, name, amount, note) VALUES (?, ?, ?, ?)",
               {3, "C", Money::parse("-0.0001").toVariant(), ""});

    const QString file = home->path() + "/probe.xlsx";
    // The host is not passed to the export; it has to exist before the call so that its counters
    // see what the export does.
    test::RecordingReportHost host;
    ASSERT_TRUE(Export_Query_To_Xlsx(
        DataTable::fromQuery(db.exec("SELECT code, name, amount, note FROM t_export_probe ORDER BY code")), file));
    EXPECT_EQ(host.waits, 1);

    QString error;
    const xlsx::SheetRows rows = xlsx::readSheet(file, {}, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // One header row and three records. The asserted size also guards the fixed indexes below.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (QStringList{"code", "name", "amount", "note"}));
    EXPECT_EQ(rows[1], (QStringList{"1", persian, "1000"}));   // NULL: no cell
    EXPECT_EQ(rows[2], (QStringList{"2", "B", "12345.5", "x"}));
    // The empty note reads back like the NULL one: the row simply ends after the amount, so a
    // reader of these rows cannot tell the two apart.
    EXPECT_EQ(rows[3], (QStringList{"3", "C", "-0.0001"}));

    // No rows: the header only, and still a workbook.
    ASSERT_TRUE(Export_Query_To_Xlsx(
        DataTable::fromQuery(db.exec("SELECT code, name FROM t_export_probe WHERE code < ?", {0})), file));
    // The second export went to the same path, so a single row also shows that the four earlier
    // rows were replaced and not kept below the new header.
    const xlsx::SheetRows empty = xlsx::readSheet(file);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0], (QStringList{"code", "name"}));
}

// Money, counts and integer codes go into number cells, which a spreadsheet sums; a code kept
// as text keeps its leading zeros in a text cell; a long card number stays text whole.
TEST_P(XlsxExportDbTest, NumbersAreNumberCellsAndTextCodesStayText) {
    schema::ensureTable(db, "t_export_kinds", {"code INTEGER NOT NULL", "mobil VARCHAR(20)", "amount {MONEY}",
                                               "kart VARCHAR(20)"});
    db.execute("INSERT INTO t_export_kinds (code, mobil, amount, kart) VALUES (?, ?, ?, ?)",
               {7, "09121234567", Money::parse("10000000").toVariant(), "6037991234567890"});
    db.execute("INSERT INTO t_export_kinds (code, mobil, amount, kart) VALUES (?, ?, ?, ?)",
               {8, "0012", Money::parse("345.5").toVariant(), "12"});
    // The window count repeats the number of rows, here 2, on each row, which gives the export a
    // computed integer column that no table declares.
    DataTable t = DataTable::fromQuery(
        db.exec("SELECT code, mobil, amount, kart, COUNT(*) OVER () AS tedad FROM t_export_kinds ORDER BY code"));
    // The test above leaves its amount column unmarked and compares texts only; here the column is
    // marked as money because the kind of its cells is checked.
    t.setMoneyField("amount");
    const QString file = home->path() + "/kinds.xlsx";
    test::RecordingReportHost host;
    ASSERT_TRUE(Export_Query_To_Xlsx(t, file));
    const xlsx::CellRows rows = xlsx::readCells(file);
    ASSERT_EQ(rows.size(), 3u);
    using K = xlsx::CellKind;
    struct Expect { int row, col; K kind; const char* text; };
    // Rows and columns count from 0, and row 0 is the header. The kart value "12" looks like a
    // number but must stay text, so the column decides and not the characters. The 16 digits of
    // the long card number would lose their last one in a number cell, since spreadsheets keep 15
    // significant digits.
    const Expect cells[] = {
        {0, 0, K::Text, "code"},          {1, 0, K::Number, "7"},       {1, 1, K::Text, "09121234567"},
        {1, 2, K::Number, "10000000"},    {1, 3, K::Text, "6037991234567890"}, {1, 4, K::Number, "2"},
        {2, 1, K::Text, "0012"},          {2, 2, K::Number, "345.5"},   {2, 3, K::Text, "12"},
    };
    for (const Expect& e : cells) {
        SCOPED_TRACE(testing::Message() << e.row << ',' << e.col);
        // Rows can be shorter than the header, because empty cells at their end are not read back;
        // the check keeps the index below inside the row.
        ASSERT_GT(rows[size_t(e.row)].size(), e.col);
        EXPECT_EQ(rows[size_t(e.row)][e.col].kind, e.kind);
        EXPECT_EQ(rows[size_t(e.row)][e.col].text, QString::fromLatin1(e.text));
    }

    // The export for importing programs keeps every cell text.
    ASSERT_TRUE(Export_Query_To_Excel_Ole(t, file));
    // The same path is written again, so these cells come from the second export. Even code and
    // amount, number cells a moment ago, may no longer be of the number kind.
    for (const xlsx::CellRow& row : xlsx::readCells(file))
        for (const xlsx::Cell& c : row) EXPECT_NE(c.kind, K::Number) << c.text.toStdString();
}

// The two stamps must have a fixed width, so that different moments never share one and names sort
// by time. The first case also sets 45 milliseconds, which leave no trace: 09:07:02.045 gives
// 090702.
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
        // The guard lives for one pass of the loop, so each case sets its own moment and clears it
        // before the next.
        ClockGuard clock(c.at);
        EXPECT_EQ(Stamp_Tarikh_Saat_Miladi(), c.stamp);
        EXPECT_EQ(Stamp_Tarikh_Miladi(), c.day);
    }
}

// The path is built from the base folder, the export folder, the list's own folder and the day;
// the file name is the given prefix followed by the day and time. With the clock fixed, two calls
// fall in the same second, which forces the name collision this test is about.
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
    // The host is given the dated folder, not the file, and exactly once for the one export made
    // so far.
    EXPECT_EQ(host.folders, QStringList{dated});
    EXPECT_EQ(xlsx::readSheet(first).at(1), (QStringList{QStringLiteral("مریم"), "2500.75"}));

    // The same second again: a file of its own, the first one kept.
    const QString second =
        Export_Query_To_Xlsx_Open(t, home.path() + "/", "Export", "Morajeat_Karkerd_Pezeshk", "_Morajeat_Karkerd_Pezeshk_");
    // The collision is settled by a counter that starts at 2 and goes after the stamp, so the
    // earlier file keeps its name.
    EXPECT_EQ(second, dated + "/_Morajeat_Karkerd_Pezeshk_20210305_090702_2.xlsx");
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_TRUE(host.messages.isEmpty());
    // Hidden files are listed too, so a temporary file with a leading dot would raise the count
    // above 2.
    EXPECT_EQ(QDir(dated).entryList(QDir::Files | QDir::Hidden).size(), 2);   // no leftovers
}

// Workbooks for people: the sheet reads right to left, "export" and "Export" are one
// folder, and the desktop is told which file was written (it says where, then opens it).
TEST(XlsxExport, OneExportFolderRightToLeftSheetsAndTheFileNamed) {
    QTemporaryDir home;
    test::RecordingReportHost host;
    QStringList noticed;
    // The notice is a callback shared by the whole program, and this one refers to a local list.
    // It has to be cleared before the test returns, or a later export would write into a list that
    // is gone.
    exportNotice() = [&](const QString& file) { noticed << file; };
    DataTable t({"a"});
    t.addRow({"1"});
    QStringList written;
    // Only the letter case of the folder differs. The three calls can fall in the same second, so
    // the files may differ just by the counter in their names.
    for (const char* folder : {"export", "Export", "EXPORT"})
        written << Export_Query_To_Xlsx_Open(t, home.path() + "/", folder, "DR", "_DR_");
    exportNotice() = nullptr;
    // One notice for each export, in order, carrying the very path that the call returned.
    EXPECT_EQ(noticed, written);
    for (const QString& f : written) {
        EXPECT_TRUE(f.startsWith(home.path() + "/Export/DR/")) << f.toStdString();
        zip::ZipReader zip;
        // Reading direction is a property of the sheet and not of a cell, so it is looked up in
        // the raw sheet XML.
        ASSERT_TRUE(zip.open(f));
        QByteArray sheet;
        ASSERT_TRUE(zip.read("xl/worksheets/sheet1.xml", sheet));
        EXPECT_TRUE(sheet.contains("rightToLeft=\"1\"")) << f.toStdString();
    }
    // On a file system that tells letter case apart, three folders would be listed here if the
    // spelling were taken as given.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Export"});
    EXPECT_TRUE(exportedText(written.front()).contains(QDir::toNativeSeparators(written.front())));
}

TEST(XlsxExport, FailuresReturnFalseAndTheOpenVariantSaysSo) {
    QTemporaryDir home;
    test::RecordingReportHost host;
    DataTable t({"a"});
    t.addRow({"1"});

    // The plain variant does not create missing parent folders; it reports failure through its
    // return value.
    EXPECT_FALSE(Export_Query_To_Xlsx(t, home.path() + "/missing/folder/x.xlsx"));

    // The file is open in a spreadsheet program (its lock file sits beside it).
    const QString locked = home.path() + "/open.xlsx";
    ASSERT_TRUE(Export_Query_To_Xlsx(t, locked));
    // The lock file is left empty and the workbook itself is not held open, so the mere presence
    // of this name next to it must be enough to stop the export.
    QFile lock(home.path() + "/.~lock.open.xlsx#");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    // The second table has another header and no rows. Had it been written, the first row would
    // read "b" and not "a".
    DataTable other({"b"});
    EXPECT_FALSE(Export_Query_To_Xlsx(other, locked));
    EXPECT_EQ(xlsx::readSheet(locked).at(0), QStringList{"a"});   // the earlier workbook is intact

    // The export folder cannot be made (a file stands in its place).
    QFile blocker(home.path() + "/Export");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // An empty path is the failure result of the open variant, which has no bool to return.
    EXPECT_TRUE(Export_Query_To_Xlsx_Open(t, home.path() + "/", "Export", "List", "_List_").isEmpty());
    // The list holds this one message only, so the two failures of the plain variant above told
    // the user nothing. Showing a message is left to its caller.
    EXPECT_EQ(host.messages, QStringList{"Can not create xlsx file"});
    EXPECT_TRUE(host.folders.isEmpty());
}

TEST(XlsxExport, GridModelAndLargeListsRoundTrip) {
    QTemporaryDir home;
    test::RecordingReportHost host;
    // The item at row 1, column 0 is never set, which makes a blank cell in front of a filled one.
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
    // A blank before a filled cell is kept as an empty text, so that "8" stays in its column; only
    // blanks at the end of a row are dropped.
    EXPECT_EQ(g[2], (QStringList{"", "8"}));

    // Long lists are written row by row (inline strings) and read back whole.
    DataTable big({"n", "t"});
    for (int i = 0; i < 25000; ++i) big.addRow({i, QStringLiteral("ردیف %1").arg(i)});
    const QString file = home.path() + "/big.xlsx";
    ASSERT_TRUE(Export_Query_To_Xlsx(big, file));
    const xlsx::SheetRows rows = xlsx::readSheet(file);
    // The header takes index 0, so 25000 records give 25001 rows and the last one, with i = 24999,
    // sits at index 25000.
    ASSERT_EQ(rows.size(), 25001u);
    EXPECT_EQ(rows[25000], (QStringList{"24999", QStringLiteral("ردیف 24999")}));
}

// Workbooks as other programs write them: numbers, booleans, formulas, rich and inline
// strings, gaps and several sheets.
TEST(XlsxReader, ReadsTheCellKindsOfAWorkbook) {
    QTemporaryDir dir;
    // Shared strings; inline strings (written row by row); zip64 records in the package.
    for (const int variant : {0, 1, 2}) {
        // In constant memory mode libxlsxwriter flushes each row when a later one begins, so the
        // cells of a sheet must be written in row order, as they are below.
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
        // As a double this sum is 0.30000000000000004; the text expected back is "0.3", without
        // the rounding noise.
        worksheet_write_number(first, 0, 2, 0.1 + 0.2, nullptr);
        worksheet_write_number(first, 0, 3, 7, nullptr);
        worksheet_write_boolean(first, 1, 0, 1, nullptr);
        // The library does not calculate; it stores the result passed with the formula. The reader
        // is expected to return that stored value, 12345.5 * 2 = 24691, and not the formula text.
        worksheet_write_formula_num(first, 1, 1, "=B1*2", nullptr, 24691);
        worksheet_write_formula_str(first, 1, 2, "=A1", nullptr, "خدمت");
        // An XML parser turns a raw CR LF into a single LF, so the carriage return survives only
        // if it is stored in an escaped form and the reader decodes it.
        worksheet_write_string(first, 3, 2, "gap\r\nline", nullptr);   // row 3 empty, columns A-B empty
        if (!constantMemory) {
            lxw_format* bold = workbook_add_format(book);
            format_set_bold(bold);
            lxw_rich_string_tuple a{nullptr, const_cast<char*>("plain ")};
            lxw_rich_string_tuple b{bold, const_cast<char*>("bold")};
            // The library finds the end of the parts by the null pointer, so it must stay last. A
            // part with a null format takes the default one.
            lxw_rich_string_tuple* parts[] = {&a, &b, nullptr};
            worksheet_write_rich_string(first, 4, 0, parts, nullptr);
        }
        worksheet_write_string(second, 0, 0, "second", nullptr);
        // Closing writes the file and frees the book with its sheets and formats, so it must come
        // before the reader opens the path and nothing may use those pointers afterwards.
        ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

        xlsx::XlsxReader reader;
        ASSERT_TRUE(reader.open(path)) << reader.error().toStdString();
        EXPECT_EQ(reader.sheetNames(), (QStringList{"Tariffs", QStringLiteral("برگه دوم")}));
        xlsx::SheetRows rows;
        // Without a name the first sheet is read.
        ASSERT_TRUE(reader.readSheet(rows));
        // Only the variants with the rich string have a fifth row, hence a lower bound and not an
        // exact size.
        ASSERT_GE(rows.size(), 4u);
        EXPECT_EQ(rows[0], (QStringList{QStringLiteral("خدمت"), "12345.5", "0.3", "7"}));
        EXPECT_EQ(rows[1], (QStringList{"1", "24691", QStringLiteral("خدمت")}));
        // A row missing from the file still takes a place in the result, so an index in the list
        // stays equal to the row index in the sheet.
        EXPECT_TRUE(rows[2].isEmpty());
        EXPECT_EQ(rows[3], (QStringList{"", "", "gap\r\nline"}));
        if (!constantMemory) {
            EXPECT_EQ(rows.at(4), QStringList{"plain bold"});
        }

        ASSERT_TRUE(reader.readSheet(rows, QStringLiteral("برگه دوم")));
        // The same list is passed again and must hold the second sheet alone: reading replaces
        // earlier rows and does not append to them.
        EXPECT_EQ(rows, xlsx::SheetRows{QStringList{"second"}});
        EXPECT_FALSE(reader.readSheet(rows, "absent"));
    }

    QString error;
    QFile notZip(dir.path() + "/fake.xlsx");
    ASSERT_TRUE(notZip.open(QIODevice::WriteOnly));
    notZip.write("not a workbook");
    notZip.close();
    // The free function has no bool to return. An empty result could also be an empty sheet, so
    // the error text is what tells a failure.
    EXPECT_TRUE(xlsx::readSheet(notZip.fileName(), {}, &error).empty());
    EXPECT_FALSE(error.isEmpty());
}

// Each cell says what it holds, so an importer can refuse a date, a boolean, an error or a
// formula saved without its result where it wants a number; number formats decide dates.
TEST(XlsxReader, TellsTheKindOfEachCell) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kinds.xlsx");
    // The s attribute of a cell is a zero-based position in cellXfs, not a format number. So s="2"
    // leads to format 164, yyyy/mm/dd, and makes 45123 a date, while s="1" gets there through the
    // built-in format 14. Format 166 has its d inside quotes, where it is literal text, so G1 must
    // stay a number.
    const QByteArray styles =
        "<numFmts><numFmt numFmtId=\"164\" formatCode=\"yyyy/mm/dd\"/><numFmt numFmtId=\"165\" formatCode=\"#,##0.00\"/>"
        "<numFmt numFmtId=\"166\" formatCode=\"&quot;d&quot;0\"/></numFmts>"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/>"
        "<xf numFmtId=\"166\"/></cellXfs>";
    // Two cells lack a usable value: I1 has a formula without a result, and M1 points to shared
    // string 9 although the table holds one entry. The first must be told apart from an empty
    // cell, the second from a text.
    const QByteArray rows =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>12.5</v></c><c r=\"C1\" t=\"b\"><v>1</v></c>"
        "<c r=\"D1\" s=\"1\"><v>45123</v></c><c r=\"E1\" s=\"2\"><v>45123</v></c><c r=\"F1\" s=\"3\"><v>7</v></c>"
        "<c r=\"G1\" s=\"4\"><v>8</v></c><c r=\"H1\" t=\"e\"><v>#DIV/0!</v></c>"
        "<c r=\"I1\"><f>SUM(B1:B2)</f></c><c r=\"J1\"><f>B1*2</f><v>25</v></c>"
        "<c r=\"K1\" t=\"inlineStr\"><is><t>inline</t></is></c><c r=\"L1\" t=\"d\"><v>2024-01-02</v></c>"
        "<c r=\"M1\" t=\"s\"><v>9</v></c></row>";
    // The _xD800_ in the shared string is the escape for one UTF-16 unit. It stands for half of a
    // surrogate pair, which must come through alone and unchanged.
    ASSERT_TRUE(test::writeHandMadeWorkbook(path, rows, "<si><t>a_xD800_b</t></si>", styles));
    QString error;
    const xlsx::CellRows cells = xlsx::readCells(path, {}, &error);
    ASSERT_EQ(cells.size(), 1u) << error.toStdString();
    using K = xlsx::CellKind;
    // Listed in column order from A1 to M1. For an error the text is the raw cell value, so the
    // bad string index appears as "9".
    const struct {
        K kind;
        QString text;
    } want[] = {
        {K::Text, QString("a") + QChar(0xD800) + "b"}, {K::Number, "12.5"}, {K::Boolean, "1"}, {K::Date, "45123"},
        {K::Date, "45123"}, {K::Number, "7"}, {K::Number, "8"}, {K::Error, "#DIV/0!"}, {K::Uncached, ""},
        {K::Number, "25"}, {K::Text, "inline"}, {K::Date, "2024-01-02"}, {K::Error, "9"},
    };
    // Both lists must have the same length before the loop uses one index for the two of them.
    ASSERT_EQ(cells[0].size(), qsizetype(std::size(want)));
    for (int c = 0; c < cells[0].size(); ++c) {
        EXPECT_EQ(cells[0][c].kind, want[c].kind) << c;
        EXPECT_EQ(cells[0][c].text, want[c].text) << c;
    }
}

// A workbook that would expand to 2 GiB is refused when opened, naming the file, before its
// sheet or its shared strings are inflated.
TEST(XlsxReader, RefusesAWorkbookThatExpandsBeyondTheLimit) {
    QTemporaryDir dir;
    const QByteArray chunk = QByteArray("<row><c><v>1</v></c></row>").repeated(40330).leftJustified(1 << 20, ' ');
    const QByteArray workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheets>"
        "<sheet name=\"Sheet1\" sheetId=\"1\"/></sheets></workbook>";
    // The head opens the elements and the tail closes them; between them the chunk is repeated as
    // often as the last number says. The 26-byte row repeated 40330 times is roughly a megabyte,
    // so 2048 chunks come to about 2 GiB while the packed file stays small.
    const struct {
        const char* file;
        const char* part;
        QByteArray head, tail;
        qint64 megabytes;
    } cases[] = {
        {"sheet.xlsx", "xl/worksheets/sheet1.xml", "<worksheet><sheetData>", "</sheetData></worksheet>", 2048},
        {"strings.xlsx", "xl/sharedStrings.xml", "<sst><si><t>", "</t></si></sst>", 2048},
        // Shared strings stay in memory while the sheet is read: a smaller cap holds for them.
        {"some-strings.xlsx", "xl/sharedStrings.xml", "<sst><si><t>", "</t></si></sst>", 200},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.file);
        ASSERT_TRUE(test::writeHandMadeZip(path, {{"xl/workbook.xml", workbook}, {c.part, c.head, chunk, c.megabytes, c.tail}}));
        xlsx::XlsxReader reader;
        // The refusal must come from open itself: no sheet is asked for here.
        EXPECT_FALSE(reader.open(path));
        EXPECT_TRUE(reader.error().contains(path)) << reader.error().toStdString();
        // The message is in Persian and must speak of megabytes, so the user learns that size was
        // the reason.
        EXPECT_TRUE(reader.error().contains(QStringLiteral("مگابایت"))) << reader.error().toStdString();
    }
}

// Texts that a spreadsheet program would take for a formula (=, +, -, @ first) are written
// as text cells in the text number format, in both exports; other cells keep their layout.
TEST(XlsxExport, FormulaLikeTextsStayText) {
    QTemporaryDir dir;
    test::RecordingReportHost host;
    DataTable table({"name", "mobile"});
    table.addRow({"=HYPERLINK(\"http://x\",\"a\")", "+989121234567"});
    table.addRow({"@SUM(A1)", "-2+3"});
    table.addRow({"plain", "0912"});
    // Row 1 is the header, so the two formula-like records are rows 2 and 3. The "0912" in B4 is a
    // text with a leading zero, but not formula-like, and needs no text format in the plain
    // export.
    const QSet<QString> formulaLike{"A2", "B2", "A3", "B3"};
    for (const bool textLayout : {false, true}) {
        const QString file = dir.filePath(textLayout ? "text.xlsx" : "plain.xlsx");
        ASSERT_TRUE(textLayout ? Export_Query_To_Excel_Ole(table, file) : Export_Query_To_Xlsx(table, file));
        zip::ZipReader archive;
        ASSERT_TRUE(archive.open(file));
        QByteArray sheet, styles;
        ASSERT_TRUE(archive.read("xl/worksheets/sheet1.xml", sheet));
        ASSERT_TRUE(archive.read("xl/styles.xml", styles));
        // The position in this list equals the s value of a cell, so the styles have to be read
        // before the sheet.
        std::vector<bool> textFormats;   // by cell format: the text number format "@" (built in as 49)
        // Custom formats with the code "@" join the built-in one. The number formats come before
        // cellXfs in styles.xml, so the set is complete when the first xf is tested.
        QSet<int> textCodes{49};
        QXmlStreamReader xs(styles);
        bool inXfs = false;
        while (!xs.atEnd()) {
            xs.readNext();
            if (xs.isStartElement() && xs.name() == QLatin1StringView("numFmt") &&
                xs.attributes().value("formatCode") == QLatin1StringView("@"))
                textCodes.insert(xs.attributes().value("numFmtId").toInt());
            // The xf elements also occur in cellStyleXfs; counting those would shift every
            // position and match cells with the wrong format.
            if (xs.isStartElement() && xs.name() == QLatin1StringView("cellXfs")) inXfs = true;
            if (xs.isEndElement() && xs.name() == QLatin1StringView("cellXfs")) inXfs = false;
            if (inXfs && xs.isStartElement() && xs.name() == QLatin1StringView("xf"))
                textFormats.push_back(textCodes.contains(xs.attributes().value("numFmtId").toInt()));
        }
        EXPECT_FALSE(sheet.contains("<f>")) << textLayout;
        QXmlStreamReader x(sheet);
        int cells = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement() || x.name() != QLatin1StringView("c")) continue;
            ++cells;
            const QString ref = x.attributes().value("r").toString();
            // A cell without the attribute gives 0, the default format, which the next line counts
            // as not being text.
            const int style = x.attributes().value("s").toInt();
            const bool asText = style > 0 && size_t(style) < textFormats.size() && textFormats[size_t(style)];
            EXPECT_EQ(x.attributes().value("t").toString(), "s") << ref.toStdString();
            // In the text layout each cell must have the text format, header included; in the
            // plain one just the four listed cells, so a format spread too widely fails as well.
            EXPECT_EQ(asText, textLayout || formulaLike.contains(ref)) << ref.toStdString() << " " << textLayout;
        }
        // Two columns by four rows, header included. The count proves that the loop really met the
        // cells, since its checks would also pass on a sheet without any.
        EXPECT_EQ(cells, 8);
        const xlsx::CellRows back = xlsx::readCells(file);
        ASSERT_EQ(back.size(), 4u);
        EXPECT_EQ(back[1][0].kind, xlsx::CellKind::Text);
        EXPECT_EQ(back[1][0].text, "=HYPERLINK(\"http://x\",\"a\")");
        EXPECT_EQ(back[2][1].text, "-2+3");
    }
}
