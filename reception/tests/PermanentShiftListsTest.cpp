#include "ReportMonthFixture.h"
#include "core/tests/PdfText.h"
#include "reception/permanent/PermanentMarking.h"
#include "reception/permanent/PermanentMenu.h"
#include "reception/permanent/ShiftLists.h"
#include "reception/visit/VisitStore.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::permanent;

namespace {

class PermanentShiftListsTest : public test::ReportMonthTest {
public:
    std::unique_ptr<reception::admission::DeskContext> deskCtx;   // made once the database is open
    int reloads = 0;

    void SetUp() override {
        test::ReportMonthTest::SetUp();
        deskCtx = std::make_unique<reception::admission::DeskContext>(db, state);
        registerPermanent();
        month();
        // The search also named a doctor and a user; the last line owes more than it paid.
        auto last = *reception::search::lastSearch(state);
        last.params.Onvan_Pezeshk_Gozaresh = "[Dr B ][6]";
        last.params.Name_User_Gozaresh = "searcher";
        last.params.Code_Morajeh_Az_Gozaresh = "1";
        reception::search::publish(state, last);
        db.exec("UPDATE morajeat SET r_bed=? WHERE code_morajeh=11", {Money::parse("2000.1234").toVariant()});
        db.exec("UPDATE bimaran SET s_r_bed=?, s_r_bes=?, bedehi=? WHERE code_bimar=101",
                {Money::parse("3000.5").toVariant(), Money::parse("1000.25").toVariant(),
                 Money::parse("2000.25").toVariant()});
    }
    reception::admission::DeskView view() {
        reception::admission::DeskView v{*deskCtx};
        v.listFilter = reception::search::lastSearch(state)->conditions;
        v.listOrder = reception::visit::ListOrder::ByCode;
        v.currentLine = *reception::visit::load(db, 11);
        v.reloadList = [this] { ++reloads; };
        return v;
    }
    // Runs the registered menu item and returns what its preview got.
    report::Rendered run(const char* item) {
        auto v = view();
        reception::admission::findDeskMenuItem(item)->run(v);
        return host.previews.isEmpty() ? report::Rendered{} : host.previews.last();
    }
    qint64 marked() { return count("SELECT COUNT(*) FROM morajeat WHERE code_sabt_daem_darman=1"); }
};
CLINIC_ON_ENGINES(PermanentShiftListsTest);

QString shown(const char* v) { return Money::parse(v).toDisplayText(); }

// The full shift list prints every listed line with the desk's user, shift and current date,
// the centre, the search's labels, and totals exact to the fourth decimal.
TEST_P(PermanentShiftListsTest, ShiftListPrintsTheListWithExactTotals) {
    const report::Rendered r = run("N112");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.page.orientation, QPageLayout::Landscape);
    EXPECT_TRUE(r.html.contains(QStringLiteral("درمانگاه نمونه")));
    EXPECT_TRUE(r.html.contains(QStringLiteral("<p>با شرايط جستجو تاريخ : 1403/05/01")));
    EXPECT_TRUE(r.html.contains(QStringLiteral("از كد : 1")));
    const QString text = test::pageText(r);
    for (const QString& s : {QString("reception"), QString("morning"), QString("1403/05/03"), QString("searcher"),
                             QString("Ali Rezaei"), shown("900000001034.567"), shown("900000001800.1226")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("777"));   // the line outside the list
}

// Each item prints its own layout: the simple ones without the centre, the fifth with the
// doctor of the search and never its user, the last with the listed lines' exact balance.
TEST_P(PermanentShiftListsTest, EachItemHasItsOwnLayout) {
    struct Case { const char* item; bool centre; const char* present; const char* absent; };
    const Case cases[] = {
        {"N62", true, "Ali Rezaei", "1403/05/02"},
        {"N22", true, "2,000.25", nullptr},
        {"N32", false, "searcher", nullptr},
        {"N42", false, "[Dr B ][6]", "searcher"},
        {"N52", false, "765.5556", nullptr},
    };
    for (const Case& c : cases) {
        const report::Rendered r = run(c.item);
        ASSERT_TRUE(r.ok) << c.item;
        EXPECT_EQ(r.html.contains(QStringLiteral("درمانگاه نمونه")), c.centre) << c.item;
        EXPECT_TRUE(r.html.contains(QString::fromUtf8(c.present))) << c.item;
        if (c.absent) {
            EXPECT_FALSE(r.html.contains(QString::fromUtf8(c.absent))) << c.item;
        }
    }
    const report::Rendered fifth = run("N42");
    EXPECT_TRUE(fifth.html.contains(QStringLiteral("<b>جمع کل</b> : ") + shown("900000001034.567")));
    EXPECT_TRUE(fifth.html.contains(QStringLiteral("<p>تاريخ : 1403/05/01")));
    EXPECT_EQ(fifth.page.orientation, QPageLayout::Portrait);
    EXPECT_TRUE(run("N52").html.contains(QStringLiteral("<b>بدهي</b> : ") + shown("765.5556")));
}

// With the automatic marking right the listed lines become permanent only when the list
// really came out; without the list right nothing is previewed.
TEST_P(PermanentShiftListsTest, PrintedListsMarkTheirLines) {
    host.printFromPreview = true;
    run("N112");
    EXPECT_EQ(marked(), 0);   // printed, but the user has no automatic marking

    state.rights.insert("ab_sabt_daem_darman_after_print", 1);
    host.printFromPreview = false;
    run("N52");
    EXPECT_EQ(marked(), 0);   // only looked at
    EXPECT_TRUE(host.messages.isEmpty());

    host.printFromPreview = true;
    run("N52");
    EXPECT_EQ(marked(), 12);
    EXPECT_EQ(host.messages, QStringList{msg::marked()});
    EXPECT_EQ(reloads, 1);

    state.rights.insert("ab_view_sarjame_darman_print", 0);
    host.previews.clear();
    run("N32");
    EXPECT_TRUE(host.previews.isEmpty());
    EXPECT_EQ(host.messages.last(), msg::noRight());
}

}  // namespace
