/*
 * Runs the exports against a month of visits and reads the desktop tables back with SQL, so the
 * checks rest on what was written as well as on the returned counts. The visit and insurer copies
 * are started as named hooks with the last search's conditions and an order column, the doctors'
 * work copy as a named window. They share state, which carries the search and the rights, and a
 * question handler that lives outside the fixture and is set and cleared around each test.
 */
#include "ReportMonthFixture.h"
#include "core/desktop_db/DesktopExport.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/report/ReportData.h"
#include "reception/report_templates/TemplateCommands.h"
#include "core/module/NamedWindows.h"
#include "reception/desktop_copies/DesktopCopiesMenu.h"
#include "reception/desktop_exports/VisitDesktopExports.h"

using namespace clinic;
using namespace clinic::reception;

namespace {

// The admission window's copies reach the desktop database by name, with the list's
// conditions, values and order; the month's lines and their exact amounts arrive there.
class VisitDesktopExportsTest : public test::ReportMonthTest {
protected:
    void SetUp() override {
        ReportMonthTest::SetUp();
        reception::desktopexports::registerDesktopExports();
        // The handler records the question and answers yes, so an export goes ahead without a
        // dialog and the test can still see what was asked.
        desktop_db::setHostAsk([this](const QString& q) { asked << q; return true; });
        state.rights.insert("ab_export_access", 1);
        month();
    }
    // The handler captures this, so it has to go before the fixture does; left in place, a later
    // question would write into a destroyed list.
    void TearDown() override {
        desktop_db::setHostAsk({});
        ReportMonthTest::TearDown();
    }
    // Both hook arguments come from here: the conditions of the published search and the column to
    // order by. A search must already be in state, because its conditions are read without a
    // check.
    QVariant call(const QString& routine) {
        const auto last = reception::search::lastSearch(state);
        return modules::callHook(routine, state, {QVariant::fromValue(last->conditions), "m.code_morajeh"});
    }
    // A desktop file that cannot be opened gives an empty result, which is why the tests assert
    // the row count before they index into the rows.
    Rows side(const QString& sql) {
        const auto file = desktop_db::open(state, desktop_db::Mode::Read);
        return file ? file->rows(sql) : Rows{};
    }
    QStringList asked;
};
CLINIC_ON_ENGINES(VisitDesktopExportsTest);

TEST_P(VisitDesktopExportsTest, ListedVisitsReplaceTheDesktopTable) {
    EXPECT_EQ(call(reception::desktopcopies::ExportVisits).toInt(), 12);
    EXPECT_EQ(call(reception::desktopcopies::ExportVisits).toInt(), 12);   // emptied first, never appended twice
    // Ordering by rowid shows the order in which the rows were inserted, so rows[0] being visit 1
    // also proves that the order passed to the hook was followed.
    const Rows rows = side("SELECT code_morajeh, name_pezeshk, name_bimeh, r_bes FROM morajeat ORDER BY rowid");
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0].integer("code_morajeh"), 1);
    EXPECT_EQ(rows[0].text("name_pezeshk"), "Dr A");
    EXPECT_EQ(rows[0].text("name_bimeh"), "Tamin");
    // The largest and the smallest amount of the month both have to survive the trip to the last
    // of their four decimals; a rounding on the way would show at one end or the other.
    EXPECT_EQ(Money::fromVariant(rows[0].value("r_bes")), Money::parse("99999999999.9999"));
    EXPECT_EQ(Money::fromVariant(rows[9].value("r_bes")), Money::parse("0.0001"));
    // One question for each of the two exports.
    EXPECT_EQ(asked, QStringList(2, desktop_db::msg::ExportQuestion));
    EXPECT_EQ(host.folders.last(), desktop_db::folderPath(state));

    // No at the question, or no right: nothing is written.
    db.exec("DELETE FROM morajeat WHERE code_morajeh > ?", {1});
    // One visit is left in the clinic's table by now, while the desktop copy still has 12. An
    // export that wrote in spite of the refusal would leave 1 row there, so the 12 at the end
    // proves that neither refusal touched the table.
    desktop_db::setHostAsk([](const QString&) { return false; });
    EXPECT_EQ(call(reception::desktopcopies::ExportVisits).toInt(), -1);
    // The answer is yes again, so that the second refusal can come from the missing right alone.
    desktop_db::setHostAsk([](const QString&) { return true; });
    state.rights.remove("ab_export_access");
    EXPECT_EQ(call(reception::desktopcopies::ExportVisits).toInt(), -1);
    EXPECT_EQ(host.messages.last(), desktop_db::msg::NoRight);
    EXPECT_EQ(side("SELECT code_morajeh FROM morajeat").size(), 12u);
}

// Every insurer has its column group, the table growing when an insurer is added; a
// doctor missing from the doctors' table is named in a message.
TEST_P(VisitDesktopExportsTest, DoctorsPerInsurerCoverEveryInsurer) {
    visit("1403/05/04", 1, 9, 100, "5.5");   // doctor 9 is nobody's
    EXPECT_EQ(call(reception::desktopcopies::ExportDoctorsByInsurer).toInt(), 3);
    EXPECT_EQ(asked, QStringList{desktop_db::msg::SummaryQuestion});
    EXPECT_EQ(host.messages, (QStringList{desktop_db::msg::Wait, reception::desktopexports::msg::unknownDoctor(9)}));

    // The new codes lie on both sides of insurer 2, which separates position from code: sorted,
    // they are 1, 2 and 9, so insurer 9 fills the group b3, and Tamin, code 2, stays in b2.
    db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (1,'Azad'),(9,'Last')");
    // Visit 11, worth 1234.5678, moves to insurer 9. Doctor 6 then keeps two visits under b2,
    // 0.0001 and -200, which make -199.9999, and has one under b3.
    db.exec("UPDATE morajeat SET code_bimeh = ? WHERE code_morajeh = ?", {9, 11});
    EXPECT_EQ(call(reception::desktopcopies::ExportDoctorsByInsurer).toInt(), 3);
    const Rows rows = side("SELECT * FROM sarjame_bimeh_pezeshkan ORDER BY code_pezeshk");
    ASSERT_EQ(rows.size(), 3u);
    const Row& a = rows[0];
    EXPECT_EQ(a.integer("code_pezeshk"), 5);
    EXPECT_EQ(a.text("name_pezeshk"), "Dr A");
    EXPECT_EQ(a.integer("code_b1"), 1);
    // An insurer without visits for the doctor still fills its group, with a zero count and a zero
    // amount.
    EXPECT_EQ(a.integer("tedad_b1"), 0);
    EXPECT_EQ(Money::fromVariant(a.value("pardakhti_b1")), Money());
    EXPECT_EQ(a.text("name_b2"), "Tamin");
    EXPECT_EQ(a.integer("tedad_b2"), 9);
    // Nine visits of 99999999999.9999 each.
    EXPECT_EQ(Money::fromVariant(a.value("pardakhti_b2")), Money::parse("899999999999.9991"));
    EXPECT_EQ(a.text("name_b3"), "Last");
    const Row& b = rows[1];
    EXPECT_EQ(b.integer("tedad_b2"), 2);
    EXPECT_EQ(Money::fromVariant(b.value("pardakhti_b2")), Money::parse("-199.9999"));
    EXPECT_EQ(b.integer("tedad_b3"), 1);
    EXPECT_EQ(Money::fromVariant(b.value("pardakhti_b3")), Money::parse("1234.5678"));
    // The unknown doctor keeps a row, with an empty name, so the visit is not lost from the
    // summary.
    EXPECT_EQ(rows[2].text("name_pezeshk"), "");

    // A payment taken at the cash desk for doctor 5's insured visits adds to what was paid,
    // not to the visits counted.
    db.exec("UPDATE settinga SET code_darman_daryaft_sandogh = 900");
    // The line carries the treatment code that was just set as the cash desk's, and its amount
    // closes the gap to a round figure: 899999999999.9991 + 0.0009 = 900000000000. The count has
    // to stay at 9.
    db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_bakhsh, code_pezeshk, code_darman, code_user_insert,"
            " code_shift, code_pay, code_bimeh, tedad_darman, r_bed, r_bes) VALUES (99, '1403/05/04', 100, 1, 5, 900, 3, 1, 1, 2,"
            " 1, 0, ?)",
            {Money::parse("0.0009").toVariant()});
    // Still three rows, since the payment belongs to a doctor who already has one.
    EXPECT_EQ(call(reception::desktopcopies::ExportDoctorsByInsurer).toInt(), 3);
    const Rows paid = side("SELECT tedad_b2, pardakhti_b2 FROM sarjame_bimeh_pezeshkan WHERE code_pezeshk = 5");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].integer("tedad_b2"), 9);
    EXPECT_EQ(Money::fromVariant(paid[0].value("pardakhti_b2")), Money::parse("900000000000"));
}

// The doctors' summary of the last search, numbered from 1, for administrators.
TEST_P(VisitDesktopExportsTest, DoctorsWorkOfTheLastSearch) {
    state.Program_admin = true;
    ASSERT_TRUE(modules::openNamedWindow("Export_Access_Karkerd_Pezeshk", state, nullptr));
    // Reading by id ties the numbering to the doctors: 1 is doctor 5 and 2 is Dr B.
    const Rows rows = side("SELECT id, code_pezeshk, name_pezeshk, darsad, daryafti FROM karkerd_pezeshk ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].integer("id"), 1);
    EXPECT_EQ(rows[0].integer("code_pezeshk"), 5);
    EXPECT_EQ(rows[1].text("name_pezeshk"), "Dr B");
    EXPECT_EQ(rows[1].integer("darsad"), 30);
    // Three visits added up: 0.0001 + 1234.5678 - 200.
    EXPECT_EQ(Money::fromVariant(rows[1].value("daryafti")), Money::parse("1034.5679"));
}

// With no search run, the copy offered after the summary holds the laboratory column the
// summary showed, not one worked out again over other days.
TEST_P(VisitDesktopExportsTest, DoctorsWorkCopyHoldsWhatTheSummaryShowed) {
    state.Program_admin = true;
    state.reception.Report_Filter = QVariant();
    state.Program_Tarikh = "1403/05/02";
    // The answer depends on the days asked for: 11 when both ends are the working date, 7 for any
    // other range. A copy that worked the column out over other days would hold 7 and differ from
    // the summary.
    modules::setHook(modules::hooknames::LabByDoctor, [](AppState&, const QVariantList& a) {
        const bool working = a.value(0).toString() == "1403/05/02" && a.value(1).toString() == "1403/05/02";
        return QVariant::fromValue(QHash<qint64, Money>{{5, Money::whole(working ? 11 : 7)}});
    });
    const report::ReportData shown =
        reporttemplates::groupData(db, state, {}, *reporttemplates::groupByNumber(17), nullptr);
    // Stays empty when doctor 5 is not among the summary's rows; the assertion after the loop then
    // stops the test before two missing values could be compared.
    QString shownLab;
    for (const QVariant& r : shown.values().value("DB_Karkerd_pezeshk").toList())
        if (r.toMap().value("code_pezeshk").toString() == "5") shownLab = r.toMap().value("s_labratvar").toString();
    ASSERT_FALSE(shownLab.isEmpty());
    ASSERT_TRUE(modules::openNamedWindow("Export_Access_Karkerd_Pezeshk", state, nullptr));
    // The hook is shared by the whole program, so it is emptied before the next assertion, which
    // can leave the test early.
    modules::setHook(modules::hooknames::LabByDoctor, {});
    const Rows rows = side("SELECT labratvar FROM karkerd_pezeshk WHERE code_pezeshk = 5");
    ASSERT_EQ(rows.size(), 1u);
    // The summary keeps its figure as display text, so the stored amount is formatted before the
    // two are compared.
    EXPECT_EQ(report::displayText(rows[0].value("labratvar"), true), shownLab);
}

}  // namespace
