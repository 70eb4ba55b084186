/*
 * Exports the fixture's listed sheets to a workbook and to a desktop database, then reads both
 * back and compares cells. Both exports take the same filter, so the sheets arrive in the order of
 * the list: 102, 101, 103. The desktop export also goes through a pair of callbacks, one for
 * questions and one for messages, and needs the administrator flag in the state.
 */
#include "core/desktop_db/DesktopDb.h"
#include "core/state/Paths.h"
#include "core/xlsx/XlsxReader.h"
#include "insurance/registry_ops/SheetExports.h"
#include "RegistryOpsFixture.h"

#include <QDir>
#include <QDirIterator>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::registryops;

namespace {

using test::RegistryOpsTest;
using ExportsTest = RegistryOpsTest;

// Shorter numbers are padded with a zero, an empty value counts as 0, and a number of three digits
// is kept whole, not cut to two.
TEST(SheetPageText, TwoDigits) {
    const struct {
        QVariant page;
        const char* text;
    } cases[] = {{7, "07"}, {0, "00"}, {QVariant(), "00"}, {10, "10"}, {123, "123"}};
    for (const auto& c : cases) EXPECT_EQ(Safeh_Do_Ragham(c.page), c.text) << c.page.toString().toStdString();
}

// The workbook holds every column of the listed sheets in the list's order, under
// Export/Noskhehha/<day>, and the day folder is opened.
TEST_P(ExportsTest, WorkbookHoldsTheWholeSearchInListOrder) {
    const QString file = exportWorkbook(db, filter);
    ASSERT_FALSE(file.isEmpty()) << host.messages.join('|').toStdString();
    const QString folder = QDir(paths::programPath()).filePath("Export/Noskhehha");
    EXPECT_TRUE(file.startsWith(folder)) << file.toStdString();
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith("_Noskhehha_"));
    EXPECT_EQ(host.folders.size(), 1);

    const xlsx::SheetRows rows = xlsx::readSheet(file);
    // One heading row and three sheets. Columns are then found by their heading, so the test does
    // not depend on their position.
    ASSERT_EQ(rows.size(), 4u);
    const int code = rows[0].indexOf("code_noskheh");
    const int total = rows[0].indexOf("r_noskheh");
    ASSERT_GE(code, 0);
    ASSERT_GE(total, 0);
    EXPECT_GE(rows[0].indexOf("sh_bimeh"), 0);
    EXPECT_EQ(rows[1][code], "102");
    EXPECT_EQ(rows[2][code], "101");
    EXPECT_EQ(rows[3][code], "103");
    EXPECT_EQ(rows[2][total], "1000");
}

// The desktop file is made when missing; both tables are replaced by the listed sheets.
TEST_P(ExportsTest, DesktopTablesAreReplacedByTheListedSheets) {
    // Agrees to every question, so in the first call only the missing administrator right can stop
    // the export.
    auto answer = [](const QString&) { return true; };
    QStringList said;
    const desktop_db::DesktopUi ui{answer, [&said](const QString& t) { said << t; }};

    // A refusal returns -1, which keeps it apart from an export of no sheets, and leaves no file
    // behind.
    EXPECT_EQ(exportDesktop(db, state, ui, filter), -1);   // not an administrator
    EXPECT_EQ(said, (QStringList{" عدم مجوز "}));
    EXPECT_FALSE(QFileInfo::exists(desktop_db::filePath(state)));

    state.Program_admin = true;
    EXPECT_EQ(exportDesktop(db, state, ui, filter), 3);
    // With 103 gone the second export writes two sheets; had the rows been added to the first
    // three, the tables would hold five.
    db.execute("DELETE FROM noskhehha WHERE code_noskheh = ?", {103});
    EXPECT_EQ(exportDesktop(db, state, ui, filter), 2);   // a second export replaces the rows

    const auto side = desktop_db::open(state, desktop_db::Mode::Read);
    ASSERT_TRUE(side);
    // rowid follows the order of insertion, so row 0 is sheet 102 and row 1 is sheet 101, as in
    // the list.
    const Rows sheets = side->rows("SELECT code_noskheh, name_bimar, sh_bimeh_2, name_Pezeshk, name_bimeh, r_bimeh"
                                   " FROM noskhehha ORDER BY rowid");
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].text("code_noskheh"), "102");
    EXPECT_EQ(sheets[0].text("sh_bimeh_2"), "45612");
    // The insurance number and the two-digit page are joined without a separator: 123 and 07.
    EXPECT_EQ(sheets[1].text("sh_bimeh_2"), "12307");   // "123 " trimmed, page 7
    EXPECT_EQ(sheets[1].text("name_bimar"), "N1 F1");
    EXPECT_EQ(sheets[1].text("name_Pezeshk"), "Dr A");
    EXPECT_EQ(sheets[1].text("name_bimeh"), "Ins5");
    EXPECT_EQ(sheets[1].text("r_bimeh"), "700");
    // The second table, noskhehha3, is filled by the same export and must hold the same two sheets
    // in the same order.
    const Rows shortRows = side->rows("SELECT radif, name_bimar, sh_bimeh, r_bimeh FROM noskhehha3 ORDER BY rowid");
    ASSERT_EQ(shortRows.size(), 2u);
    EXPECT_EQ(shortRows[1].text("name_bimar"), "N1 F1");
    EXPECT_EQ(shortRows[1].text("r_bimeh"), "700");
}

CLINIC_ON_ENGINES(ExportsTest);

}  // namespace
