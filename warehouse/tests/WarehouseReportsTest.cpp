/*
 * Runs the warehouse reports against a small fixed stock and checks their rows, then the path that
 * shows them on the desktop. The fixture seeds three goods in two stores and installs a recording
 * host in place of the desktop. Most tests look up a catalogue entry by its procedure name and
 * fetch its rows directly; the run test goes through runWarehouseReport, whose messages and
 * previews end up in the host. The seeded dates lie around the closing date 1403/05/10, so a line
 * counts or not depending on the filter.
 */
#include "warehouse/tests/KardexFixture.h"
#include "warehouse/reports/WarehouseReportProcedures.h"
#include "warehouse/reports/WarehouseReportRun.h"
#include "core/report/ReportHost.h"

namespace clinic::test {
using namespace clinic::warehouse;

namespace {
// Records what the report routines ask of the desktop.
struct RecordingHost : report::ReportHost {
    // Texts in the order they were shown; a refused run is recognised by the last one.
    QStringList messages;
    int previews = 0;
    QString lastHtml;
    void message(const QString& text) override { messages << text; }
    void openFolder(const QString&) override {}
    // Counts the call and keeps the page. The false returned here does not turn a run into a
    // failure: the tests still expect Shown.
    bool preview(const report::Rendered& r) override {
        ++previews;
        lastHtml = r.html;
        return false;
    }
    bool print(const report::Rendered&) override { return false; }
    void design(const QString&, const QString&, const report::ReportData&) override {}
};
}  // namespace

class WarehouseReportsTest : public KardexTest {
protected:
    void SetUp() override {
        KardexTest::SetUp();
        // The host is a global pointer to a member of this fixture, so it has to be reset before
        // the fixture is destroyed; TearDown does that.
        report::setHost(&host);
        // The last two numbers are the reorder level and the maximum: gauze is reordered at 5 and
        // filled up to 20. A maximum of 0 stands for none.
        goods(10, "gauze", 5, 20);
        goods(11, "syringe", 2, 0);
        goods(12, "mask", 1, 0);   // never entered: stock 0, below its level
        line(10, 1, "1403/05/01", "8", "", 1, true, "1403/05/12");
        line(10, 1, "1403/05/02", "", "5", 2);
        line(10, 2, "1403/05/03", "4", "", 1, true, "1403/09/01");
        line(11, 1, "1403/04/20", "10", "", 3, true, "1403/05/05");
        line(11, 1, "1403/05/11", "", "1", 2);          // after the closing date
        line(11, 1, "1403/05/01", "", "40", 8, false);   // a pro forma: no stock
    }
    void TearDown() override {
        report::setHost(nullptr);
        KardexTest::TearDown();
    }
    // Fetches a report's rows without rendering it. A report that yields no table fails the test
    // but returns an empty one, so callers check the row count before they read cells.
    DataTable rows(const QString& sp, const ReportFilterRow& f, MovementType m = MovementType::All) {
        ReportRequest r;
        r.report = entry(sp);
        r.filter = f;
        r.movement = m;
        auto t = warehouseReportRows(db, state, r);
        EXPECT_TRUE(t.has_value()) << sp.toStdString();
        return t.value_or(DataTable());
    }
    // Looks the report up in the catalogue, so the tests use the entries users get. A missing name
    // records a failure and gives back an empty entry.
    WarehouseReportEntry entry(const QString& sp) {
        for (const WarehouseReportEntry& e : warehouseReports(db))
            if (e.sp_name == sp) return e;
        ADD_FAILURE() << "not in the catalogue: " << sp.toStdString();
        return {};
    }
    static QString text(const DataTable& t, int r, const char* f) { return t.value(r, f).toString(); }
    static Money qty(const DataTable& t, int r, const char* f) { return Money::fromVariant(t.value(r, f)); }
    RecordingHost host;
};

TEST_P(WarehouseReportsTest, StockPerGoodsAndStoreUpToTheClosingDate) {
    ReportFilterRow f = freshFilterRow("1403/05/10");
    const DataTable t = rows(reportnames::StockPerGoodsAndStore, f);
    ASSERT_EQ(t.rowCount(), 3);
    // 8 received less 5 issued.
    EXPECT_EQ(qty(t, 0, "mojodi"), q("3"));   // gauze, store 1
    EXPECT_EQ(text(t, 0, "name_anbar"), "main");
    EXPECT_EQ(qty(t, 1, "mojodi"), q("4"));   // gauze, store 2
    EXPECT_EQ(qty(t, 2, "mojodi"), q("10"));  // syringe: the later issue and the pro forma left out
    // Store 2 has only ever held gauze, so one row is left.
    f.code_anbar = 2;
    EXPECT_EQ(rows(reportnames::StockPerGoodsAndStore, f).rowCount(), 1);
}

TEST_P(WarehouseReportsTest, PeriodMovementsTakeTheDatesAndTheMovementType) {
    ReportFilterRow f = freshFilterRow("1403/05/10");
    f.from_tarikh = "1403/05/01";
    f.to_tarikh = "1403/05/02";
    const DataTable all = rows(reportnames::PeriodMovements, f);
    // The entry of 8 and the issue of 5; both end dates belong to the period.
    EXPECT_EQ(all.rowCount(), 2);   // the pro forma is no movement
    const DataTable out = rows(reportnames::PeriodMovements, f, MovementType::Out);
    ASSERT_EQ(out.rowCount(), 1);
    EXPECT_EQ(qty(out, 0, "qout"), q("5"));
    EXPECT_EQ(text(out, 0, "name_kala"), "gauze");
}

// The party and goods-kind boxes typed in Persian or Arabic-Indic digits filter as the same codes.
TEST_P(WarehouseReportsTest, PartyAndGoodsKindTypedInPersianDigits) {
    // Only the issue of 5 carries this date, so it is the one line that either filter below may
    // find.
    db.exec("UPDATE anbar_itm SET code_noa_kala=4, Code_Tafzil='0013' WHERE Tarikh='1403/05/02'");
    ReportFilterRow f = freshFilterRow("1403/05/10");
    f.from_tarikh = "1403/05/01";
    f.to_tarikh = "1403/05/02";
    ReportFilterRow kind = f, party = f;
    kind.code_noa_kala = QStringLiteral("۴");
    party.code_tafzil = QStringLiteral("٠٠١٣");
    // Each filter is tried alone; together, one that was ignored would be hidden by the other.
    for (const ReportFilterRow& one : {kind, party}) {
        const DataTable t = rows(reportnames::PeriodMovements, one);
        ASSERT_EQ(t.rowCount(), 1);
        EXPECT_EQ(qty(t, 0, "qout"), q("5"));
    }
}

TEST_P(WarehouseReportsTest, ReorderListNamesGoodsAtOrBelowTheirLevel) {
    const DataTable t = rows(reportnames::ReorderList, freshFilterRow("1403/05/10"));
    ASSERT_EQ(t.rowCount(), 1);   // gauze has 7 > 5 over both stores, syringe 9 > 2; the mask has none
    EXPECT_EQ(text(t, 0, "code_kala"), "12");
    // The mask has no maximum, so its shortage is counted up to the level: 1-0=1.
    EXPECT_EQ(qty(t, 0, "kambood"), q("1"));
    ReportFilterRow one = freshFilterRow("1403/05/10");
    // Restricting the store compares the level with that store's stock alone, which brings gauze
    // onto the list beside the mask.
    one.code_anbar = 1;   // gauze has 3 in store 1: at or below 5, short of its maximum 20 by 17
    const DataTable store1 = rows(reportnames::ReorderList, one);
    ASSERT_EQ(store1.rowCount(), 2);
    EXPECT_EQ(qty(store1, 0, "kambood"), q("17"));
}

TEST_P(WarehouseReportsTest, ExpiringGoodsWithinTheExpiryBoundsStillInStock) {
    ReportFilterRow f = freshFilterRow("1403/05/10");
    f.from_exp_tarikh = "1403/05/01";
    f.to_exp_tarikh = "1403/06/01";
    const DataTable t = rows(reportnames::ExpiringGoods, f);
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(text(t, 0, "exp_tarikh"), "1403/05/05");   // syringe
    EXPECT_EQ(text(t, 1, "exp_tarikh"), "1403/05/12");   // gauze in store 1, 3 left
    // The issue of 5 was written without an expiry date and still lowers this figure: 8-5=3.
    EXPECT_EQ(qty(t, 1, "mojodi"), q("3"));
    f.to_exp_tarikh.clear();   // open upper bound
    // Adds the gauze in store 2, which expires on 1403/09/01.
    EXPECT_EQ(rows(reportnames::ExpiringGoods, f).rowCount(), 3);
}

TEST_P(WarehouseReportsTest, RunShowsTheShippedTemplatesAndRefusesWhatItMust) {
    for (const WarehouseReportEntry& e : warehouseReports(db)) {
        ReportRequest r;
        r.report = e;
        r.filter = freshFilterRow("1403/05/10");
        EXPECT_EQ(runWarehouseReport(db, state, r), ReportOutcome::Shown) << e.sp_name.toStdString();
    }
    // One preview for each report in the catalogue; a new report changes this number and the sizes
    // in the catalogue test.
    EXPECT_EQ(host.previews, 4);
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();

    ReportRequest unknown;
    // The template name is a good one, so the refusal can only come from the unknown procedure.
    unknown.report = {0, 9, "x", "sp_not_there", "gardesh_dore.html"};
    EXPECT_EQ(runWarehouseReport(db, state, unknown), ReportOutcome::Unknown);
    EXPECT_EQ(host.messages.last(), reportmsg::Unknown + "sp_not_there");

    // Here the procedure is known and the template name is at fault: parent folders, either kind
    // of slash, an absolute path, a drive letter and an empty name. Only a plain file name may be
    // used.
    for (const char* bad : {"../gardesh_dore.html", "..\\x.html", "/etc/passwd", "sub/x.html", "..", "C:x.html", ""}) {
        ReportRequest r;
        r.report = {0, 1, "x", reportnames::PeriodMovements, QString::fromLatin1(bad)};
        EXPECT_EQ(runWarehouseReport(db, state, r), ReportOutcome::BadTemplate) << bad;
    }
    // Still the four from the loop above: no refused run reached the preview.
    EXPECT_EQ(host.previews, 4);

    // A right that is present with the value 0 counts as not granted.
    state.rights.insert("ab_view_anbar", 0);
    ReportRequest r;
    r.report = entry(reportnames::ReorderList);
    EXPECT_EQ(runWarehouseReport(db, state, r), ReportOutcome::NoRight);
    EXPECT_EQ(host.messages.last(), reportmsg::NoRight);
}

TEST_P(WarehouseReportsTest, CatalogueSearchFoldsYehAndKaf) {
    EXPECT_EQ(warehouseReports(db).size(), 4u);
    // "کالا" typed with the Arabic kaf still finds the names written with the Persian one.
    EXPECT_EQ(warehouseReports(db, QStringLiteral("كالا")).size(), 4u);
    // A word found in one name only, which shows that the search narrows the list and does not
    // just return everything.
    EXPECT_EQ(warehouseReports(db, QStringLiteral("گردش")).size(), 1u);
}

CLINIC_ON_ENGINES(WarehouseReportsTest);

}  // namespace clinic::test
