#include "core/desktop_db/DesktopExport.h"
#include "core/tests/RecordingReportHost.h"
#include "core/xlsx/XlsxReader.h"
#include "messaging/caller_id/CallerMatch.h"
#include "patients/exports/ContactFiles.h"
#include "patients/exports/DesktopPatients.h"
#include "patients/exports/PatientListExports.h"
#include "patients/tests/PatientFixture.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include "core/SourceDir.h"

using namespace clinic;
using namespace clinic::patients;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The registry's list as the tools see it: the listed codes in order, answers to the
// questions, and what the tools asked of the window.
class ListExportsTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        state.Program_admin = true;
        state.Program_Edit_Setting = true;
        registerPatientListExports();
    }
    RegistryView view() {
        RegistryView v{db, state};
        v.listedCodes = [this] { return listed; };
        v.ask = [this](const QString& q) { asked << q; return answer; };
        v.inform = [this](const QString& t) { told << t; };
        v.showList = [this](const PatientFilter& f, const QString& caption) {
            shownCodes.clear();
            for (const Row& r : db.rows("SELECT code_bimar FROM bimaran WHERE 1>0" + f.where.andClause() + orderClause(db.engine(), f.order),
                                        f.where.values()))
                shownCodes << r.integer("code_bimar");
            shownCaption = caption;
            ++shows;
        };
        v.showListPage = [] {};
        v.reloadList = [] {};
        return v;
    }
    void run(const char* item) {
        RegistryView v = view();
        findRegistryItem(item)->run(v);
    }
    QString exportFile(const QString& name) { return state.Program_Path + "Export/" + name; }

    test::RecordingReportHost host;
    std::vector<qint64> listed;
    bool answer = true;
    QStringList asked, told;
    QList<qint64> shownCodes;
    QString shownCaption;
    int shows = 0;
};
CLINIC_ON_ENGINES(ListExportsTest);

// A value is quoted only when it would break the line into other fields or lines.
TEST(ContactCsvField, QuotesOnlyWhatWouldSplitTheLine) {
    const struct { QString in, out; } cases[] = {
        {"Ali", "Ali"},
        {"", ""},
        {"Ali, Jr", "\"Ali, Jr\""},
        {"Say \"Hi\"", "\"Say \"\"Hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {QStringLiteral("علی;رضا"), QStringLiteral("علی;رضا")},
    };
    for (const auto& c : cases) EXPECT_EQ(contacts::csvField(c.in), c.out) << c.in.toStdString();
}

// The three files hold, byte for byte, what the phones and messaging tools read: the
// Windows Arabic code page, CR LF after every line, usable mobiles only, in list order.
TEST_P(ListExportsTest, ContactFilesMatchTheGoldenBytes) {
    put(1, {{"name", QStringLiteral("علی")}, {"famil", QStringLiteral("کریمی")}, {"Mobil", "  09121234567 "},
            {"tel", QStringLiteral("۰۲۱۵۵۵")}});
    put(2, {{"name", "Sara"}, {"famil", "X"}, {"Mobil", "0912123456"}, {"tel", "1"}});
    put(3, {{"famil", QStringLiteral("رضایی")}, {"Mobil", "09350000000"}});
    put(4, {{"name", "Ali, Jr"}, {"famil", "Say \"Hi\""}, {"Mobil", "09111111111"}, {"tel", "1"}});
    put(5, {{"name", "Not"}, {"famil", "Listed"}, {"Mobil", "09120000000"}});
    listed = {3, 1, 2, 4};
    run("N_Export_Mobile_Number");
    EXPECT_EQ(asked, QStringList{exports::texts::ContactsQuestion});
    const QString golden = QStringLiteral(CLINIC_SOURCE_DIR "/patients/tests/fixtures/contacts/");
    for (const QString& f : {contacts::TextFile, contacts::CsvFile, contacts::VcfFile})
        EXPECT_EQ(bytesOf(exportFile(f)), bytesOf(golden + f)) << f.toStdString();
    EXPECT_EQ(host.folders, QStringList{exports::exportFolder(state)});
    EXPECT_TRUE(told.isEmpty());
}

// An empty list rewrites the three files empty and still opens the folder; a refusal, a No
// or the edit switch off leaves the files as they were.
TEST_P(ListExportsTest, ContactFilesRefusalsAndEmptyList) {
    put(1, {{"name", "A"}, {"Mobil", "09121234567"}});
    listed = {1};
    run("N_Export_Mobile_Number");
    ASSERT_FALSE(bytesOf(exportFile(contacts::TextFile)).isEmpty());

    state.Program_Edit_Setting = false;   // the gated item says nothing at all
    listed = {};
    run("N_Export_Mobile_Number");
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(told.isEmpty());
    state.Program_Edit_Setting = true;

    answer = false;
    run("N_Export_Mobile_Number");
    EXPECT_FALSE(bytesOf(exportFile(contacts::TextFile)).isEmpty());

    state.Program_admin = false;
    answer = true;
    run("N_Export_Mobile_Number");
    EXPECT_EQ(told, QStringList{exports::texts::NoRight});
    EXPECT_FALSE(bytesOf(exportFile(contacts::TextFile)).isEmpty());

    state.Program_admin = true;
    host.folders.clear();
    run("N_Export_Mobile_Number");
    for (const QString& f : {contacts::TextFile, contacts::CsvFile, contacts::VcfFile})
        EXPECT_EQ(bytesOf(exportFile(f)), QByteArray()) << f.toStdString();
    EXPECT_EQ(host.folders.size(), 1);
}

// A folder that cannot be made is said plainly and nothing is opened.
TEST_P(ListExportsTest, ContactFilesUnwritableFolder) {
    QFile blocker(state.Program_Path + "Export");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    listed = {};
    run("N_Export_Mobile_Number");
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains("Export"));
    EXPECT_TRUE(host.folders.isEmpty());
}

// The workbook holds the list's columns and rows in list order, money as plain amounts.
TEST_P(ListExportsTest, WorkbookHoldsTheListedRows) {
    put(7, {{"name", QStringLiteral("علی")}, {"famil", "B"}, {"bedehi", Money::parse("12345.5").toVariant()}});
    put(8, {{"name", "C"}, {"famil", "D"}});
    listed = {8, 7};
    RegistryView v = view();
    const QString file = exports::Export_Bimaran_To_Xlsx(v);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(file.startsWith(exportFile("Bimaran_Manual/")));
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith("_Bimaran_"));
    EXPECT_EQ(told, QStringList{exports::texts::XlsxWait});
    EXPECT_EQ(host.folders, QStringList{QFileInfo(file).absolutePath()});
    QString error;
    const xlsx::SheetRows rows = xlsx::readSheet(file, {}, &error);
    ASSERT_EQ(rows.size(), 3u) << error.toStdString();
    EXPECT_EQ(rows[0], listColumns());
    const int code = int(listColumns().indexOf("code_bimar")), name = int(listColumns().indexOf("name")),
              debt = int(listColumns().indexOf("bedehi"));
    EXPECT_EQ(rows[1][code], "8");
    EXPECT_EQ(rows[2][code], "7");
    EXPECT_EQ(rows[2][name], QStringLiteral("علی"));
    EXPECT_EQ(rows[2][debt], "12345.5");
}

// Which stored mobile numbers fall in which list (the length without trailing blanks, a 09
// start of the stored text for the first: a leading blank counts).
TEST_P(ListExportsTest, MobileFiltersSortNumbers) {
    const struct { qint64 code; QVariant mobil; bool with, without; } cases[] = {
        {1, "09121234567", true, false},
        {2, "09121234568  ", true, false},
        {8, " 09121234569 ", false, true},
        {9, " 0912123456", false, false},
        {3, "0912123456", false, true},
        {4, "", false, true},
        {5, QVariant(), false, false},
        {6, "091212345678", false, true},
        {7, "08121234567", false, false},
    };
    QList<qint64> with, without;
    for (const auto& c : cases) {
        put(c.code, {{"Mobil", c.mobil}});
        if (c.with) with << c.code;
        if (c.without) without << c.code;
    }
    run("BB_Daray_Mobile");
    EXPECT_EQ(QSet<qint64>(shownCodes.begin(), shownCodes.end()), QSet<qint64>(with.begin(), with.end()));
    EXPECT_EQ(shownCaption, QStringLiteral(" تعداد بيماران داري موبايل :2"));
    run("BB_Bimaran_Not_Mobile");
    EXPECT_EQ(QSet<qint64>(shownCodes.begin(), shownCodes.end()), QSet<qint64>(without.begin(), without.end()));
    EXPECT_EQ(shownCaption, QStringLiteral(" تعداد موارد بيماران بدون موبايل : 4"));
}

// The patients a patient referred, by code; no current patient leaves the list alone.
TEST_P(ListExportsTest, ReferredPatients) {
    put(10);
    put(12, {{"code_bimar_moraf", 10}});
    put(11, {{"code_bimar_moraf", 10}});
    put(13, {{"code_bimar_moraf", 12}});
    put(14);
    RegistryView v = view();
    v.current = PatientRecord::fromRow(db.first("SELECT * FROM bimaran WHERE code_bimar=?", {10}));
    findRegistryItem("N_List_Bimaran_Morafi_shodeh")->run(v);
    EXPECT_EQ(shownCodes, (QList<qint64>{11, 12}));
    v.current = PatientRecord::fromRow(db.first("SELECT * FROM bimaran WHERE code_bimar=?", {14}));
    findRegistryItem("N_List_Bimaran_Morafi_shodeh")->run(v);
    EXPECT_TRUE(shownCodes.isEmpty());
    EXPECT_EQ(shows, 2);
    v.current = PatientRecord();
    findRegistryItem("N_List_Bimaran_Morafi_shodeh")->run(v);
    EXPECT_EQ(shows, 2);
}

// The column layout is written for administrators only.
TEST_P(ListExportsTest, GridLayoutSave) {
    QStandardItemModel model(1, 3);
    QHeaderView header(Qt::Horizontal);
    header.setModel(&model);
    RegistryView v = view();
    v.listHeader = &header;
    state.Program_admin = false;
    findRegistryItem("N_Save_Grid")->run(v);
    EXPECT_EQ(told, QStringList{exports::texts::NoRight});
    EXPECT_FALSE(QFile::exists(state.Program_Path + "DBGrid/Bimaran/Bimaran.txt"));
    state.Program_admin = true;
    findRegistryItem("N_Save_Grid")->run(v);
    EXPECT_EQ(told.last(), exports::texts::Saved);
    EXPECT_TRUE(QFile::exists(state.Program_Path + "DBGrid/Bimaran/Bimaran.txt"));
}

// The listed patients go to the desktop file with the courtesy name; its rows come back
// by personnel number with new codes, or untransferred with their own codes. A second run
// of either takes nothing twice.
TEST_P(ListExportsTest, DesktopExportThenImportTwice) {
    put(1, {{"name", "A"}, {"famil", "One"}, {"code_gens", 1}, {"sh_kargozini", "100"}, {"bedehi", Money::parse("10.25").toVariant()}});
    put(2, {{"name", "B"}, {"famil", "Two"}, {"code_gens", 2}, {"sh_kargozini", ""}});
    put(3, {{"name", "C"}, {"famil", "Three"}, {"code_gens", 0}, {"sh_kargozini", "200"}, {"Mobil", "09121234567"}});
    listed = {3, 1, 2};
    run("N_Export_To_Access");
    EXPECT_EQ(asked, QStringList{desktop_db::msg::ExportQuestion});
    EXPECT_EQ(host.folders, QStringList{desktop_db::folderPath(state)});
    {
        const auto side = desktop_db::open(state, desktop_db::Mode::Read);
        ASSERT_TRUE(side);
        const Rows rows = side->rows("SELECT code_bimar, name_famil, trans, bedehi FROM bimaran ORDER BY rowid");
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].integer("code_bimar"), 3);
        EXPECT_EQ(rows[0].text("name_famil"), "");
        EXPECT_EQ(rows[1].text("name_famil"), QStringLiteral(" جناب آقاي A One"));
        EXPECT_EQ(rows[2].text("name_famil"), QStringLiteral(" سركار خانم B Two"));
        EXPECT_EQ(rows[1].integer("trans"), 0);
        EXPECT_EQ(Money::fromVariant(rows[1].value("bedehi")), Money::parse("10.25"));
    }

    // Patient 3 left the main database: the personnel-number import brings it back under
    // the next code; patient 1's number is there already and patient 2 has none.
    db.exec("DELETE FROM bimaran WHERE code_bimar = ?", {3});
    put(9);
    auto ui = desktop_db::DesktopUi{[](const QString&) { return true; }, [](const QString&) {}};
    desktop::ImportOutcome first = desktop::Import_Access_Bimaran_Sh_Kargozini(db, state, ui);
    EXPECT_EQ(first.imported, 1);
    EXPECT_EQ(first.skipped, 1);
    EXPECT_EQ(db.scalar("SELECT famil FROM bimaran WHERE code_bimar = ?", {10}).toString(), "Three");
    EXPECT_EQ(db.scalar("SELECT famil_key FROM bimaran WHERE code_bimar = ?", {10}).toString(), searchKey("Three"));
    EXPECT_EQ(messaging::callerid::matchCaller(db, "09121234567"), 10) << "an imported patient's call is matched at once";
    desktop::ImportOutcome second = desktop::Import_Access_Bimaran_Sh_Kargozini(db, state, ui);
    EXPECT_EQ(second.imported, 0);
    EXPECT_EQ(second.skipped, 2);

    // The direct import takes patient 3 with its own code and marks every row it read.
    desktop::ImportOutcome direct = desktop::Import_Access_Bimaran_Bedon_Shart(db, state, ui);
    EXPECT_EQ(direct.imported, 1);
    EXPECT_EQ(direct.skipped, 2);
    EXPECT_EQ(db.scalar("SELECT famil FROM bimaran WHERE code_bimar = ?", {3}).toString(), "Three");
    EXPECT_EQ(db.scalar("SELECT sh_kargozini FROM bimaran WHERE code_bimar = ?", {1}).toString(), "100");
    desktop::ImportOutcome again = desktop::Import_Access_Bimaran_Bedon_Shart(db, state, ui);
    EXPECT_TRUE(again.ran);
    EXPECT_EQ(again.imported + again.skipped, 0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimaran").toInt(), 5);
}

// Without the file the imports say so and change nothing; without the right nothing is read.
TEST_P(ListExportsTest, DesktopImportRefusals) {
    QStringList said;
    auto ui = desktop_db::DesktopUi{[](const QString&) { return true; }, [&](const QString& t) { said << t; }};
    EXPECT_FALSE(desktop::Import_Access_Bimaran_Bedon_Shart(db, state, ui).ran);
    EXPECT_EQ(said.last(), desktop_db::msg::missingFile());
    EXPECT_FALSE(QFile::exists(desktop_db::filePath(state)));
    state.Program_admin = false;
    said.clear();
    EXPECT_FALSE(desktop::Import_Access_Bimaran_Sh_Kargozini(db, state, ui).ran);
    EXPECT_EQ(said, (QStringList{desktop_db::msg::ImportWarning, desktop_db::msg::NoRight}));
}

}  // namespace
