#include "accounts/tests/VoucherFixture.h"
#include "accounts/vouchers/VoucherLines.h"
#include "accounts/vouchers/VoucherTargets.h"
#include "accounts/vouchers_ui/TF_Link_Hesabdari.h"
#include "core/state/Paths.h"
#include "core/testing/HttpStandin.h"
#include "core/tests/RecordingReportHost.h"
#include "core/xlsx/XlsxReader.h"
#include "core/zip/ZipArchive.h"

#include <QRegularExpression>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace clinic;
using namespace clinic::accounts;

namespace {

class VoucherWindowTest : public test::VoucherFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, since the lines after it work on its database and state. The
        // window gets nothing but the state, so the database pointer has to be in it before open()
        // is called.
        VoucherFixture::SetUp();
        state.db = &db;
        ordinaryDay();
    }
    std::unique_ptr<TF_Link_Hesabdari> open() {
        auto w = std::make_unique<TF_Link_Hesabdari>(state);
        // What the window would say goes into told, so a test can compare the exact messages and
        // their number. The callback holds the fixture's pointer, so the window must not outlive
        // the test.
        w->tell = [this](const QString& t) { told << t; };
        return w;
    }
    template <typename T> static T* child(QWidget* w, const char* name) {
        // A wrong name is reported here, but null is still returned and the callers use the result
        // at once, so the name has to exist in the window.
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void confirm(QWidget* w, int system, const QString& from, const QString& to, bool excel) {
        auto* sys = child<QComboBox>(w, "CB_System");
        // The system is chosen by the code stored with the item, not by its position, so the order
        // of the list does not matter.
        sys->setCurrentIndex(sys->findData(system));
        child<QLineEdit>(w, "FT")->setText(from);
        child<QLineEdit>(w, "TT")->setText(to);
        child<QCheckBox>(w, "CB_Excel")->setChecked(excel);
        // The click comes last because the window reads the boxes at that moment. It runs the
        // handler before returning, so results can be checked on the next line.
        child<QPushButton>(w, "BB_Taeid")->click();
    }
    QStringList workbooks() const {
        // Sorted by name, so front() and back() depend on how the file names compare, not on file
        // times.
        return QDir(paths::exportFolder() + "Link_Hesabdari").entryList({"hesab_*.xlsx"}, QDir::Files, QDir::Name);
    }
    test::RecordingReportHost host;
    QStringList told;
};
CLINIC_ON_ENGINES(VoucherWindowTest);

// Confirm builds the chosen system, shows its rows and totals, and with "Excel" writes them;
// the exact-share workbook is the text workbook of its own sheet.
TEST_P(VoucherWindowTest, ConfirmBuildsShowsAndWritesTheWorkbook) {
    auto w = open();
    // The From date has a one-digit day, nine characters in place of ten. That is enough to refuse
    // the build with one message and no voucher line; the name row, radif 0, is left out of the
    // count.
    confirm(w.get(), 1, "1405/02/1", "1405/02/10", false);
    EXPECT_EQ(told, QStringList{" پارامتر های تایید کامل نیست  "});
    EXPECT_EQ(db.scalar("SELECT count(*) FROM link_hesabdari WHERE radif>0").toInt(), 0);

    confirm(w.get(), 1, "1405/02/10", "1405/02/10", true);
    auto* grid = child<QTableWidget>(w.get(), "DBGrid1");
    EXPECT_EQ(grid->rowCount(), 10);   // the name row and nine lines
    // The grid's titles in words where the column is the voucher's own; the workbook below
    // keeps the table's names for the outside program.
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c) titles << grid->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titles.mid(0, 8), QStringLiteral("شناسه|كد سيستم|سيستم|از تاريخ|تا تاريخ|شماره سند|شعبه|رديف").split('|'));
    EXPECT_EQ(titles.value(8), "f1");
    // Eight columns of the voucher's own come first, then f1 to f18 at positions 8 to 25, so 26
    // and 27 are the debit and credit columns.
    EXPECT_EQ(titles.mid(26), QStringList({QStringLiteral("بدهكار F19"), QStringLiteral("بستانكار f20")}));
    EXPECT_EQ(child<QLabel>(w.get(), "L_Sum_Bed")->text(), "6,582");
    EXPECT_EQ(child<QLabel>(w.get(), "L_Sum_Bes")->text(), "6,582");
    ASSERT_EQ(workbooks().size(), 1);
    EXPECT_EQ(host.folders, QStringList{QDir::cleanPath(paths::exportFolder() + "Link_Hesabdari")});
    const QString dir = paths::exportFolder() + "Link_Hesabdari/";
    const xlsx::SheetRows web = xlsx::readSheet(dir + workbooks().front());
    // One title row, the name row and nine lines make 11, so web[1] is the name row and web[10]
    // the last line.
    ASSERT_EQ(web.size(), 11u);
    // The table's own columns in its order, and nothing of the program's bookkeeping.
    QStringList head = {"id", "code_system", "name_system", "from_tarikh", "to_tarikh", "shomare_sanad", "shobeh", "radif"};
    for (int i = 1; i <= 20; ++i) head << QStringLiteral("f%1").arg(i);
    EXPECT_EQ(QStringList(web[0].begin(), web[0].end()), head);
    // Columns are found by title; indexOf gives -1 for a missing one, hence the check before f20
    // is used as an index.
    const int f20 = int(web[0].indexOf("f20")), f13 = int(web[0].indexOf("f13"));
    ASSERT_GE(f20, 0);
    EXPECT_EQ(web[1][int(web[0].indexOf("radif"))], "0");
    EXPECT_EQ(web[10][f13], "  درآمد مرکز   1405/02/10");
    EXPECT_EQ(web[10][f20], "5033");

    // The clock moves on before the second export. Both files must remain and the new one must
    // sort last, because back() is read below as the workbook of system 2.
    Clock::setNow(QDateTime(QDate(2026, 4, 30), QTime(11, 0, 5)));
    confirm(w.get(), 2, "1405/02/10", "1405/02/10", true);
    EXPECT_EQ(w->shownSystem(), 2);
    ASSERT_EQ(workbooks().size(), 2);
    xlsx::XlsxReader reader;
    ASSERT_TRUE(reader.open(dir + workbooks().back()));
    EXPECT_EQ(reader.sheetNames(), QStringList{"List of Data"});
    xlsx::SheetRows exact;
    ASSERT_TRUE(reader.readSheet(exact));
    ASSERT_EQ(exact.size(), 11u);
    EXPECT_EQ(exact[0], web[0]);
    // System 2 keeps the fractions of the shares, so its debit total below is 6,583.3 where system
    // 1 showed 6,582.
    EXPECT_EQ(exact[2][f20], "399.9");
    EXPECT_EQ(exact[3][f20], "800.4");
    // Every cell, empty ones too, carries the one style whose number format is text.
    zip::ZipReader archive;
    // The parts are read raw from the archive, because the rows read above hold cell text and not
    // cell styles.
    ASSERT_TRUE(archive.open(dir + workbooks().back()));
    QByteArray styles, sheet;
    ASSERT_TRUE(archive.read("xl/styles.xml", styles));
    ASSERT_TRUE(archive.read("xl/worksheets/sheet1.xml", sheet));
    EXPECT_TRUE(styles.contains("formatCode=\"@\"")) << styles.toStdString();
    const QString cells = QString::fromUtf8(sheet);
    // The first pattern counts all cells and the second those with style 1, so equal counts mean
    // no cell has another style or none.
    EXPECT_EQ(cells.count(QRegularExpression("<c ")), cells.count(QRegularExpression("<c r=\"[A-Z]+[0-9]+\" s=\"1\"")));
    // Keeps the equality above from passing on 0 = 0. A full sheet is 28 columns by 11 rows, 308
    // cells, well over the 220 asked for.
    EXPECT_GT(cells.count(QRegularExpression("<c ")), 11 * 20);
    EXPECT_EQ(child<QLabel>(w.get(), "L_Sum_Bed")->text(), "6,583.3");
    // Still just the refusal from the first Confirm: the two successful builds said nothing.
    EXPECT_EQ(told.size(), 1);
}

// A refused build says the whole list and shows nothing new.
TEST_P(VoucherWindowTest, RefusedBuildIsSaid) {
    db.exec("DELETE FROM bimeha");
    auto w = open();
    confirm(w.get(), 1, "1405/02/10", "1405/02/10", true);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains("bimeha code_bimeh=5"));
    EXPECT_TRUE(workbooks().isEmpty());
}

// The send button posts what the boxes hold, the token typed once and never shown again.
TEST_P(VoucherWindowTest, SendPostsWithTheTypedSettings) {
    test::HttpStandin standin;
    ASSERT_TRUE(standin.start());
    standin.setReply("/s", test::HttpStandinReply::json(R"({"status":"100","message":"ok","result":[{"n":"1"}]})"));
    {
        auto w = open();
        // The voucher is built first, as the send button posts lines already in the table. No
        // workbook is needed for it.
        confirm(w.get(), 1, "1405/02/10", "1405/02/10", false);
        child<QLineEdit>(w.get(), "E_web_url_send")->setText(standin.url("/s"));
        child<QLineEdit>(w.get(), "E_web_url_send_token")->setText("secret-token");
        child<QLineEdit>(w.get(), "E_web_url_send_session")->setText("9");
        child<QPushButton>(w.get(), "BB_Send_Web")->click();
        EXPECT_EQ(told, (QStringList{"n : 1", "ok"}));
        EXPECT_TRUE(child<QLineEdit>(w.get(), "E_web_url_send_token")->text().isEmpty());
    }
    ASSERT_EQ(standin.requests().size(), 1);
    // The session box arrives as station_id, and %5B%7B is the escaped "[{" that opens the array
    // of lines.
    EXPECT_TRUE(standin.requests().front().body.startsWith("token=secret-token&station_id=9&json=%5B%7B"));
    // The first window is gone by now, so the address shown here can come only from what was
    // stored, while the token box starts empty.
    auto again = open();
    EXPECT_TRUE(child<QLineEdit>(again.get(), "E_web_url_send_token")->text().isEmpty());
    EXPECT_EQ(child<QLineEdit>(again.get(), "E_web_url_send")->text(), standin.url("/s"));
}

}  // namespace
