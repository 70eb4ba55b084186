#include "core/testing/HandMadeZip.h"
#include "core/testing/TestDatabase.h"
#include "core/xlsx/XlsxReader.h"
#include "reception/catalogue/Catalogue.h"
#include "reception/catalogue_ui/TF_Tarif_Darman.h"
#include "reception/tariff_import_ui/TFrmImportExcell.h"
#include "reception/tariff_import/TariffImport.h"

#include <xlsxwriter.h>

#include <QAbstractButton>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using reception::catalogue::ServiceRow;
using reception::tariffimport::ImportTarget;

namespace {

// A cell of the test sheet: a number, a text, or nothing written at all.
struct Cell {
    enum Kind { None, Num, Text } kind = None;
    double n = 0;
    QString t;
    Cell() = default;
    Cell(double v) : kind(Num), n(v) {}
    Cell(const char* v) : kind(Text), t(QString::fromUtf8(v)) {}
};
using SheetData = std::vector<std::vector<Cell>>;

const std::vector<Cell> heading{"name", "azad", "bimar", "bimeh", "mabeh", "takhfif",
                                "pezeshk", "yaraneh", "mokammel", "bed", "k"};

class TariffImportTest : public test::DbTest {
protected:
    QTemporaryDir dir;
    ImportTarget target{10, 1, 2};

    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 3;
        state.rights.insert("ab_tarif_darman", 1);
        add(40, 10, 1, "ويزيت پزشك", 900);   // Arabic yeh and kaf: the sheet's Persian spelling repeats it
        add(41, 10, 2, "Dressing", 500);      // another department: not a repeat
        add(42, 7, 1, "Dressing", 500);       // another insurer
        // A stored row whose payable disagrees with its shares: an import must not touch it.
        db.exec("UPDATE darmanha SET r_bed=? WHERE code_darman=42", {Money::whole(123).toVariant()});
    }
    void add(qint64 code, qint64 insurer, qint64 dept, const char* name, qint64 price) {
        ServiceRow s;
        s.code_darman = code;
        s.code_bimeh = insurer;
        s.code_bakhsh = dept;
        s.name_darman = QString::fromUtf8(name);
        s.r_azad = s.r_bimar = Money::whole(price);
        ASSERT_TRUE(reception::catalogue::saveService(db, state, s, true).saved);
    }
    xlsx::CellRows write(const SheetData& rows) {
        const QString path = dir.filePath("t.xlsx");
        lxw_workbook* wb = workbook_new(path.toUtf8().constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Tarefeh");
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const Cell& x = rows[r][c];
                if (x.kind == Cell::Num) worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), x.n, nullptr);
                if (x.kind == Cell::Text)
                    worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), x.t.toUtf8().constData(), nullptr);
            }
        EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
        QString error;
        xlsx::CellRows out = xlsx::readCells(path, "Tarefeh", &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return out;
    }
    QList<QVariantList> snapshot() {
        QList<QVariantList> out;
        for (const Row& r : db.rows("SELECT * FROM darmanha ORDER BY code_darman"))
            out << ServiceRow::fromRow(r).values();
        return out;
    }
};
CLINIC_ON_ENGINES(TariffImportTest);

}  // namespace

// New services get fresh codes after the largest, the chosen insurer, department and
// category, zeros for empty amounts and a payable derived from their shares; repeats of
// the department's names (yeh and kaf folded, spaces trimmed) and of earlier sheet rows
// are skipped; rows already in the catalogue stay as they were.
TEST_P(TariffImportTest, AddsNewServicesAndSkipsRepeats) {
    const auto rows = write({{}, heading,
                             {"Dressing", 1000, 300, 700, 50, Cell(), 1000, Cell(), Cell(), 99999, 1.5},
                             {"  ویزیت پزشک ", 1200, 1200},
                             {},
                             {"Suture", 2000, Cell(), 1500, Cell(), 100, Cell(), 200, 100, 77777},
                             {"Dressing", 10, 10}});
    const auto check = reception::tariffimport::checkSheet(db, rows);
    ASSERT_TRUE(check.ok()) << check.error.toStdString();
    const auto result = reception::tariffimport::importServices(db, state, target, check.services);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->requested, 4);
    EXPECT_EQ(result->added, 2);
    EXPECT_EQ(result->repeated, 2);

    const auto added = reception::catalogue::listServices(db, {10, 1, 2});
    ASSERT_EQ(added.size(), 2u);
    const ServiceRow& d = added[0];
    const ServiceRow& s = added[1];
    EXPECT_EQ(d.code_darman, 43);
    EXPECT_EQ(s.code_darman, 44);
    EXPECT_EQ(d.name_darman, "Dressing");
    EXPECT_EQ(d.code_ertebat, "0");
    EXPECT_EQ(d.barcode, "00000");
    EXPECT_EQ(d.code_user, 3);
    EXPECT_EQ(d.r_takhfif, Money());
    EXPECT_EQ(d.r_pezeshk, Money::whole(1000));
    EXPECT_DOUBLE_EQ(d.zarib_k, 1.5);
    // 1000 - 700 + 50: the sheet's 99999 is not kept.
    EXPECT_EQ(d.r_bed, Money::whole(350));
    // Empty r_bimar and r_mabeh are 0; 2000 - 1500 - 100 - 200 - 100.
    EXPECT_EQ(s.r_bimar, Money());
    EXPECT_EQ(s.r_bed, Money::whole(100));
    EXPECT_EQ(reception::catalogue::findService(db, 42)->r_bed, Money::whole(123));
}

// One bad cell anywhere refuses the whole sheet, naming the row and column as the
// spreadsheet shows them, and nothing is written.
TEST_P(TariffImportTest, ABadCellRefusesTheWholeSheet) {
    struct Case {
        std::vector<Cell> bad;
        const char* where;
    } cases[] = {
        {{"X", 1000, "12a"}, "سطر 4 ، ستون C"},
        {{"X", 10.5}, "سطر 4 ، ستون B"},
        {{"X", 1, 1, 1, 1, 1, 1, 1, 1, 1, "k"}, "سطر 4 ، ستون K"},
        {{Cell(), 1000}, "سطر 4 ، ستون A"},
    };
    const auto before = snapshot();
    for (const Case& c : cases) {
        const auto check = reception::tariffimport::checkSheet(db, write({heading, {"Good", 100, 100}, {"Also good", 5}, c.bad}));
        EXPECT_FALSE(check.ok()) << c.where;
        EXPECT_TRUE(check.error.startsWith(QString::fromUtf8(c.where))) << check.error.toStdString();
        EXPECT_TRUE(check.services.empty());
    }
    EXPECT_EQ(snapshot(), before);
}

// A sheet of only its heading adds nothing; without the tariff right nothing is written.
TEST_P(TariffImportTest, EmptySheetAndMissingRightWriteNothing) {
    const auto before = snapshot();
    const auto empty = reception::tariffimport::checkSheet(db, write({heading}));
    ASSERT_TRUE(empty.ok());
    const auto r = reception::tariffimport::importServices(db, state, target, empty.services);
    ASSERT_TRUE(r);
    EXPECT_EQ(reception::tariffimport::resultMessage(*r).count(QStringLiteral(":           0")) +
                  reception::tariffimport::resultMessage(*r).count(QStringLiteral(":             0")),
              3);

    const auto full = reception::tariffimport::checkSheet(db, write({heading, {"New", 100, 100}}));
    state.rights.insert("ab_tarif_darman", 0);
    EXPECT_FALSE(reception::tariffimport::importServices(db, state, target, full.services));
    EXPECT_EQ(snapshot(), before);
}

// The window: nothing listed refuses; a read workbook lists its sheets and a sheet's
// headings; a bad sheet is named and writes nothing; a sound one is imported and the lists empty.
TEST_P(TariffImportTest, WindowListsSheetsAndImportsTheChosenOne) {
    QStringList shown;
    QTimer ok;
    QObject::connect(&ok, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    ok.start(10);
    reception::tariffimport::TFrmImportExcell w(db, state, target);
    auto* sheets = w.findChild<QListWidget*>("List_ExcelTable");
    auto* fields = w.findChild<QListWidget*>("List_ExcelField");
    w.sendToDatabase();
    EXPECT_EQ(shown, QStringList{reception::tariffimport::msg::NoSheet});

    const auto before = snapshot();
    write({heading, {"Bad", "x"}});
    shown.clear();
    ASSERT_TRUE(w.readWorkbook(dir.filePath("t.xlsx")));
    ASSERT_EQ(sheets->count(), 1);
    EXPECT_EQ(sheets->item(0)->text(), "Tarefeh");
    w.showHeadings(0);
    ASSERT_EQ(fields->count(), 11);
    EXPECT_EQ(fields->item(10)->text(), "k");
    w.sendToDatabase();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], reception::tariffimport::columnOrderMessage());
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("سطر 2 ، ستون B")));
    EXPECT_FALSE(w.imported());
    EXPECT_EQ(snapshot(), before);

    write({heading, {"Injection", 300, 300}});
    shown.clear();
    ASSERT_TRUE(w.readWorkbook(dir.filePath("t.xlsx")));
    w.sendToDatabase();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], reception::tariffimport::resultMessage({1, 1, 0}));
    EXPECT_TRUE(w.imported());
    EXPECT_EQ(sheets->count(), 0);
    EXPECT_EQ(reception::catalogue::listServices(db, {10, 1, 2}).size(), 1u);
}

// The tariff window's command checks the right first, then that the rows have an insurer,
// department and category to go to; either refusal opens no import window.
TEST_P(TariffImportTest, TariffWindowCommandRefusesWithoutRightOrTarget) {
    QStringList shown;
    QTimer ok;
    QObject::connect(&ok, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    ok.start(10);
    reception::catalogue::TF_Tarif_Darman w(state);
    auto* command = w.findChild<QAction*>("N_Daryaft_tarefeh_Az_Excel");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("دریافت تعرفه از اگسل"));
    state.rights.insert("ab_tarif_darman", 0);
    command->trigger();
    state.rights.insert("ab_tarif_darman", 1);
    command->trigger();   // no department or category chosen in the filter
    EXPECT_EQ(shown, (QStringList{reception::tariffimport::msg::NoPermission, reception::catalogue::msg::ChooseAll}));
}

namespace {
// A sheet row of inline strings and numbers as spreadsheet XML, for cells no writer library makes.
QByteArray rowXml(int r, const QByteArray& cells) { return "<row r=\"" + QByteArray::number(r) + "\">" + cells + "</row>"; }
QByteArray textCell(const QByteArray& ref, const QByteArray& t) {
    return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + t + "</t></is></c>";
}
QByteArray numberCell(const QByteArray& ref, const QByteArray& v) { return QByteArray("<c r=\"") + ref + "\"><v>" + v + "</v></c>"; }
}  // namespace

// Every cell is checked for its column's kind and range before anything is written, so a
// hostile sheet is refused with its row and column, and the catalogue left as it was, on
// both engines alike (SQLite would otherwise keep a name too long for PostgreSQL, and
// PostgreSQL a K that SQLite refuses).
TEST_P(TariffImportTest, HostileCellsAreRefusedAlikeOnBothEngines) {
    const QByteArray styles = "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>";
    const QByteArray head = rowXml(1, textCell("A1", "name") + textCell("B1", "azad") + textCell("K1", "k")) +
                            rowXml(2, textCell("A2", "Good") + numberCell("B2", "100") + numberCell("K2", "1.5"));
    const struct {
        QByteArray cells;
        const char* where;
    } cases[] = {
        {textCell("A3", "X") + textCell("K3", "nan"), "سطر 3 ، ستون K"},
        {textCell("A3", "X") + textCell("K3", "inf"), "سطر 3 ، ستون K"},
        {textCell("A3", "X") + numberCell("K3", "1E+308"), "سطر 3 ، ستون K"},
        {textCell("A3", "X") + numberCell("K3", "-2"), "سطر 3 ، ستون K"},
        {textCell("A3", "X") + numberCell("K3", "2000000"), "سطر 3 ، ستون K"},
        {textCell("A3", "X") + numberCell("B3", "-500"), "سطر 3 ، ستون B"},
        {textCell("A3", "X") + numberCell("B3", "1000000000000000"), "سطر 3 ، ستون B"},
        {textCell("A3", "X") + numberCell("B3", "10.5"), "سطر 3 ، ستون B"},
        {textCell("A3", "X") + "<c r=\"C3\" t=\"b\"><v>1</v></c>", "سطر 3 ، ستون C"},
        {textCell("A3", "X") + "<c r=\"D3\" s=\"1\"><v>45123</v></c>", "سطر 3 ، ستون D"},
        {textCell("A3", "X") + "<c r=\"E3\"><f>B2*2</f></c>", "سطر 3 ، ستون E"},
        {textCell("A3", "X") + "<c r=\"F3\" t=\"e\"><v>#DIV/0!</v></c>", "سطر 3 ، ستون F"},
        {textCell("A3", QByteArray("x").repeated(5000)) + numberCell("B3", "1"), "سطر 3 ، ستون A"},
        {textCell("A3", QByteArray("a").repeated(101)), "سطر 3 ، ستون A"},
        {textCell("A3", "a_xD800_b") + numberCell("B3", "1"), "سطر 3 ، ستون A"},
        {"<c r=\"A3\" t=\"b\"><v>1</v></c>" + numberCell("B3", "1"), "سطر 3 ، ستون A"},
    };
    const auto before = snapshot();
    for (const auto& c : cases) {
        const QString path = dir.filePath("hostile.xlsx");
        ASSERT_TRUE(test::writeHandMadeWorkbook(path, head + rowXml(3, c.cells), {}, styles));
        const auto outcome = reception::tariffimport::importWorkbook(db, state, target, path, "Sheet1");
        EXPECT_FALSE(outcome.result) << c.where;
        EXPECT_TRUE(outcome.error.startsWith(QString::fromUtf8(c.where))) << c.where << " / " << outcome.error.toStdString();
    }
    EXPECT_EQ(snapshot(), before);

    // The longest name the column declares, and the largest amount and K, are taken.
    const QString path = dir.filePath("edge.xlsx");
    ASSERT_TRUE(test::writeHandMadeWorkbook(
        path, head + rowXml(3, textCell("A3", QByteArray("a").repeated(100)) + numberCell("B3", "99999999999999") +
                                   numberCell("K3", "1000000"))));
    const auto outcome = reception::tariffimport::importWorkbook(db, state, target, path, "Sheet1");
    ASSERT_TRUE(outcome.result) << outcome.error.toStdString();
    EXPECT_EQ(outcome.result->added, 2);
}

// A workbook expanding to 2 GiB from two megabytes is refused before its sheet is inflated,
// naming the file; a long import stopped from its progress leaves nothing written.
TEST_P(TariffImportTest, OversizedWorkbookIsRefusedAndACancelledImportWritesNothing) {
    const auto before = snapshot();
    const QString bomb = dir.filePath("bomb.xlsx");
    const QByteArray chunk = rowXml(2, textCell("A2", "S") + numberCell("B2", "1")).repeated(1 << 15).leftJustified(1 << 20, ' ');
    ASSERT_TRUE(test::writeHandMadeZip(
        bomb, {{"xl/workbook.xml", "<workbook><sheets><sheet name=\"Sheet1\" sheetId=\"1\"/></sheets></workbook>"},
               {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>", chunk, 2048, "</sheetData></worksheet>"}}));
    auto outcome = reception::tariffimport::importWorkbook(db, state, target, bomb, "Sheet1");
    EXPECT_FALSE(outcome.result);
    EXPECT_TRUE(outcome.error.contains(bomb)) << outcome.error.toStdString();

    // Three megabytes of distinct services: the second report of progress cancels.
    QByteArray rows = rowXml(1, textCell("A1", "name"));
    for (int r = 2; r < 40000; ++r)
        rows += rowXml(r, textCell("A" + QByteArray::number(r), "Service " + QByteArray::number(r)) +
                              numberCell("B" + QByteArray::number(r), QByteArray::number(r)));
    const QString big = dir.filePath("big.xlsx");
    ASSERT_TRUE(test::writeHandMadeWorkbook(big, rows));
    int reports = 0;
    qint64 lastDone = -1, lastTotal = 0;
    outcome = reception::tariffimport::importWorkbook(db, state, target, big, "Sheet1", [&](qint64 done, qint64 total) {
        lastDone = done;
        lastTotal = total;
        return ++reports < 2;
    });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.result);
    EXPECT_GT(lastDone, 0);
    EXPECT_GT(lastTotal, lastDone);
    EXPECT_EQ(snapshot(), before);

    // Run to its end, the same sheet is imported whole.
    outcome = reception::tariffimport::importWorkbook(db, state, target, big, "Sheet1", [](qint64, qint64) { return true; });
    ASSERT_TRUE(outcome.result) << outcome.error.toStdString();
    EXPECT_EQ(outcome.result->added, 39998);
}

// Three broken workbooks (no zip at all, a sheet listed but missing, a sheet whose XML breaks
// off after two good rows) are refused in the user's language, naming the file and, where it
// is known, the row and column; the catalogue is left as it was.
TEST_P(TariffImportTest, BrokenWorkbooksAreRefusedNamingTheFileAndWriteNothing) {
    const auto before = snapshot();
    const QByteArray workbook = "<workbook><sheets><sheet name=\"Sheet1\" sheetId=\"1\"/></sheets></workbook>";
    const QByteArray good = rowXml(1, textCell("A1", "name") + textCell("B1", "azad")) +
                            rowXml(2, textCell("A2", "Broken one") + numberCell("B2", "100"));
    const struct {
        const char* file;
        std::function<bool(const QString&)> make;
        std::function<QString(const QString&)> message;
    } cases[] = {
        {"corrupt.xlsx",
         [](const QString& p) {
             QFile f(p);
             return f.open(QIODevice::WriteOnly) && f.write(QByteArray("PK\x03\x04", 4) + QByteArray(300, '\x17')) > 0;
         },
         [](const QString& p) { return xlsx::notWorkbookText(p); }},
        {"no-sheet-part.xlsx", [&](const QString& p) { return test::writeHandMadeZip(p, {{"xl/workbook.xml", workbook}}); },
         [](const QString& p) { return xlsx::missingSheetText(p, "Sheet1"); }},
        {"bad-xml.xlsx",
         [&](const QString& p) {
             return test::writeHandMadeZip(p, {{"xl/workbook.xml", workbook},
                                               {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + good +
                                                                                "<row r=\"3\"><c r=\"C3\"><v>5</c></row>"}});
         },
         [](const QString& p) { return xlsx::brokenCellText(p, "Sheet1", 2, 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(c.file);
        ASSERT_TRUE(c.make(path));
        const auto outcome = reception::tariffimport::importWorkbook(db, state, target, path, "Sheet1");
        EXPECT_FALSE(outcome.result);
        EXPECT_EQ(outcome.error, c.message(path));
        EXPECT_TRUE(outcome.error.contains(path));
        EXPECT_FALSE(outcome.error.contains(QRegularExpression("[A-Za-z]{4,} [A-Za-z]{3,}"))) << outcome.error.toStdString();
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_TRUE(xlsx::brokenCellText("f.xlsx", "S", 2, 2).contains(QStringLiteral("ردیف 3، ستون C")));
    EXPECT_EQ(xlsx::columnName(27), "AB");
}
