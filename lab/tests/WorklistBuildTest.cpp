#include "core/errors/InputError.h"
#include "lab/tests/WorklistFixture.h"
#include "lab/worklists/WorklistBuild.h"

using namespace clinic;
using namespace clinic::lab;
using namespace clinic::lab::worklists;

namespace {

class WorklistBuildTest : public test::WorklistFixture {
protected:
    DataTable build(const QString& button, const WorklistRange& range = {}, const QString& session = "desk-1/1") {
        const Worklist* list = findWorklist(button);
        EXPECT_NE(list, nullptr) << button.toStdString();
        buildWorklist(db, session, *list, range);
        return worklistRows(db, session);
    }
    // Each row as "code:fields" joined by "|", e.g. "101:* " for radif_1 and radif_2.
    static QString summary(const DataTable& t, const QStringList& fields) {
        QStringList rows;
        for (int r = 0; r < t.rowCount(); ++r) {
            QStringList values;
            for (const QString& f : fields) values << (t.value(r, f).isNull() ? QStringLiteral("~") : t.value(r, f).toString());
            rows << t.value(r, "code_noskheh").toString() + ":" + values.join(',');
        }
        return rows.join('|');
    }
};
CLINIC_ON_ENGINES(WorklistBuildTest);

// Only orders that contain the list's test stay, each with its own header data; a result
// row of another patient than the order's does not count, and an order without header is
// not listed.
TEST_P(WorklistBuildTest, FerritinListHoldsExactlyTheOrdersWithTheTest) {
    const DataTable t = build("Ferritin");
    EXPECT_EQ(summary(t, {"radif_1", "radif_2", "code_bimar", "code_gens", "sen", "shomare_nobat", "name_bimar", "name_gens"}),
              "101:*,~,1,1,30,5,Ali  Ahmadi,Male|103:*,~,3,1,40,7,Reza  Nouri,Male");
    const TurnRange turns = turnRange(t);
    EXPECT_EQ(turns.first, "5");
    EXPECT_EQ(turns.last, "7");
}

// A member-matched column is marked by a panel order; a column matched on the ordered test
// only when that test itself was ordered.
TEST_P(WorklistBuildTest, MarksFollowTheMatchModeOfEachColumn) {
    const QStringList cols = {"radif_1", "radif_2", "radif_3", "radif_4", "radif_5", "radif_6", "radif_7", "radif_8"};
    EXPECT_EQ(summary(build("Hematology 2"), cols), "101:*, , , , , , ,~|104: , , , , ,*, ,~");
}

// A column the layout does not print still keeps its order in the list.
TEST_P(WorklistBuildTest, UnprintedColumnKeepsItsOrder) {
    result(103, 3, "1403/05/02", 125, 125, 902);
    EXPECT_EQ(summary(build("Serology 2"), {"radif_1", "radif_9"}), "103: ,*");
}

TEST_P(WorklistBuildTest, TextListsNameTheOrdersTestsOfTheirClass) {
    struct Case { const char* button; QString expected; };
    const Case cases[] = {
        {"Hematology 1", "101:CBC      .\\|104:CBC      PT      .\\"},
        {"Biochemistry 1", "102:FBS=       BUN=       .\\"},
        // Every order with a header; one whose rows are another patient's has no names.
        {"All test Patient", "101:Ferritin=       CBC=       .\\|102:FBS=       BUN=       .\\|103:Ferritin=       .\\|"
                             "104:CBC=       PT=       .\\|105:.\\|106:Urine=       .\\"},
        {"Urinalysis 1", "106:UA "},
        {"Paristology 1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(summary(build(c.button), {"all_test"}), c.expected);
    }
}

// One date or one code alone is that single value, not a range up to it; both make a range.
TEST_P(WorklistBuildTest, DateAndCodeBoxesFilterTheOrders) {
    struct Case { WorklistRange range; const char* orders; };
    const Case cases[] = {
        {{"", "", "", ""}, "101,102,103,104,105,106"},
        {{"1403/05/01", "", "", ""}, "101,102"},
        {{"", " 1403/05/02 ", "", ""}, "103"},
        {{"1403/05/01", "1403/05/03", "", ""}, "101,102,103,104,105"},
        {{"", "", "104", ""}, "104"},
        {{"", "", "", "102"}, "102"},
        {{"", "", "102", "105"}, "102,103,104,105"},
        {{"1403/05/01", "1403/05/03", "103", "106"}, "103,104,105"},
        // Persian and Arabic-Indic digits, and unpadded dates, are the same bounds.
        {{"۱۴۰۳/۰۵/۰۱", "١٤٠٣/٠٥/٠٣", "", ""}, "101,102,103,104,105"},
        {{"1403/5/1", "14030503", "۱۰۳", "١٠٦"}, "103,104,105"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.range.dateFrom + "|" + c.range.dateTo + "|" + c.range.codeFrom + "|" + c.range.codeTo).toStdString());
        const DataTable t = build("All test Patient", c.range);
        QStringList codes;
        for (int r = 0; r < t.rowCount(); ++r) codes << t.value(r, "code_noskheh").toString();
        EXPECT_EQ(codes.join(','), c.orders);
    }
    EXPECT_THROW(build("Ferritin", {"", "", "1o3", ""}), InputError);
}

// Each session replaces only its own rows: a build elsewhere, before or after, leaves them.
TEST_P(WorklistBuildTest, SessionsKeepTheirOwnLists) {
    auto second = openSecond();
    build("Ferritin", {}, "desk-1/1");
    buildWorklist(*second, "desk-2/7", *findWorklist("Hematology 2"), {});
    EXPECT_EQ(summary(worklistRows(db, "desk-1/1"), {"radif_1"}), "101:*|103:*");
    build("Ferritin", {"1403/05/02", "", "", ""}, "desk-1/1");
    EXPECT_EQ(summary(worklistRows(*second, "desk-2/7"), {"radif_1", "radif_6"}), "101:*, |104: ,*");
    EXPECT_EQ(summary(worklistRows(db, "desk-1/1"), {"radif_1"}), "103:*");
    // An empty build leaves the session empty and no turn range.
    const DataTable none = build("ANA", {}, "desk-1/1");
    EXPECT_EQ(none.rowCount(), 0);
    EXPECT_TRUE(turnRange(none).first.isEmpty());
    EXPECT_EQ(worklistRows(*second, "desk-2/7").rowCount(), 2);
}

// A day's list is built in the same statements whether it holds one order or sixty.
TEST_P(WorklistBuildTest, BuildStatementsDoNotGrowWithTheOrders) {
    for (int code = 200; code < 260; ++code) {
        header(code, 1, 1, 30, "1");
        result(code, 1, "1403/05/09", 441, 441, 905);
        result(code, 1, "1403/05/09", 1, 1, 901);
    }
    header(300, 1, 1, 30, "1");
    result(300, 1, "1403/05/10", 441, 441, 905);
    result(300, 1, "1403/05/10", 1, 1, 901);
    for (const char* button : {"Biochemistry 2", "All test Patient"}) {
        QStringList day[2];
        for (int d = 0; d < 2; ++d) {
            db.setTraceHook([&](const QString& sql) { day[d] << sql; });
            buildWorklist(db, "desk-1/1", *findWorklist(button), {d == 0 ? "1403/05/10" : "1403/05/09", "", "", ""});
            db.setTraceHook({});
        }
        EXPECT_EQ(worklistRows(db, "desk-1/1").rowCount(), 60) << button;
        EXPECT_EQ(day[0].size(), day[1].size()) << button << "\n" << day[1].join('\n').toStdString();
    }
}

}  // namespace
