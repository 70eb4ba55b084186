/*
 * Tests the patient prints at the desk: statements, invoices and receipts over a date range,
 * today's receipts run as menu items, and the card and A5 prints of a single line. Fixtures insert
 * lines with known amounts and build a DeskView, and the print code leaves its results in
 * host.pages, host.previews and host.messages. For the range and today's prints, view also records
 * each filter sent to the window's list, and codes runs that filter against the database to show
 * which lines it covers. Cases share the host and the state, so they clear or set what they depend
 * on at the start of each pass.
 */
#include "ReportMonthFixture.h"
#include "core/report/FixedLayout.h"
#include "core/state/Paths.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/DeskPickers.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/balance/PatientVisits.h"
#include "reception/patient_prints/CardPrints.h"
#include "reception/patient_prints/LineReceipt.h"
#include "reception/patient_prints/PatientLines.h"
#include "reception/patient_prints/PatientPrintsRegistration.h"
#include "reception/patient_prints/PatientStatements.h"
#include "reception/search_ui/TF_Mahdode_Tarikh.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include "core/tests/PdfText.h"
#include <QTest>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::patientprints;

namespace {

using test::pageText;

// Base for the range and today's receipt tests. It supplies lines with chosen amounts and a desk
// whose list is replaced by a recorder, so a test can compare the printed lines with the listed
// ones without opening a window.
class PatientPrintsTest : public test::ReportMonthTest {
public:
    // Filters handed to showList, in call order. A refused print must add nothing here.
    QList<Conditions> shown;

    // A line of patient `bimar` with its own amounts (r_bed, r_bes as given).
    qint64 line(const char* tarikh, qint64 bimar, const char* bed, const char* bes, qint64 bakhsh = 1, qint64 user = 3,
                qint64 shift = 1, int marked = 0) {
        const qint64 code = next++;
        // One amount, bed, fills r_azad, r_bimar and r_bed alike, so a total built from any of
        // them comes out the same; only bes differs. The marked flag goes into select_print, which
        // the A5 invoice uses to pick its lines.
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_bakhsh, code_pezeshk, code_darman,"
                " code_user_insert, code_shift, code_bimeh, tedad_darman, select_print, r_azad, r_bimar, r_bed, r_bes,"
                " sharh_darman, Sh_Bimeh) VALUES (?,?,?,?,5,7,?,?,2,1,?,?,?,?,?,'tooth 6','SB-77')",
                {code, tarikh, bimar, bakhsh, user, shift, marked, Money::parse(bed).toVariant(),
                 Money::parse(bed).toVariant(), Money::parse(bed).toVariant(), Money::parse(bes).toVariant()});
        return code;
    }
    reception::admission::DeskView view(reception::admission::DeskContext& ctx, qint64 patient) {
        reception::admission::DeskView v{ctx};
        v.deskPatient = patient;
        // The requested order is ignored, since codes applies the LineOrder text itself when it
        // runs the filter.
        v.showList = [this](const Conditions& f, reception::visit::ListOrder) { shown << f; };
        return v;
    }
    // The codes of the lines a filter lists, in the list's order.
    QList<qint64> codes(const Conditions& f) {
        QList<qint64> out;
        // Runs the list's own statement with the filter's bound values, so the result is what the
        // window would show and not a second reading of the conditions.
        for (const Row& r : db.rows(reception::visit::listStatement(db, f, reception::visit::orderText(LineOrder)), f.values())) out << r.integer("code_morajeh");
        return out;
    }
};
CLINIC_ON_ENGINES(PatientPrintsTest);

// Closing the date dialog without an answer, or clearing both dates, covers every line of
// the patient; its "ok" pressed at once covers the working date. The search's own filter
// is left as it was, while the window lists exactly the printed lines.
TEST_P(PatientPrintsTest, TheDateDialogsAnswerChoosesTheStatementsLines) {
    month();
    // Patient 100 has seven other lines from the fixture, so this one makes eight. It is the only
    // one on the working date, which is why the dialog's default answer finds just 10.5.
    const qint64 today = line("1403/05/10", 100, "10.5", "0");
    // Kept for the comparison after the loop: the dialogs run on the same state that holds the
    // last search, and must not alter its conditions.
    const QString searchWhere = reception::search::lastSearch(state)->conditions.andClause();
    auto dialog = [this](bool clear) {
        // Uses the real dialog without showing it: ok is called directly and the conditions are
        // read back. The inner lambda copies clear, because it is called after the outer one has
        // returned.
        return [this, clear]() -> std::optional<Conditions> {
            reception::search::TF_Mahdode_Tarikh d(state);
            if (clear) d.findChild<QLineEdit*>("E_Date_To")->clear();
            d.ok();
            return d.conditions();
        };
    };
    struct Case { RangeAsk ask; int lines; QString total; };
    // No answer and a cleared date must give the same eight lines and the same total. The one-day
    // case comes last because the text checks below read its preview.
    const Case cases[] = {
        {[] { return std::nullopt; }, 8, "500,000,000,787.4996"},
        {dialog(true), 8, "500,000,000,787.4996"},
        {dialog(false), 1, "10.5"},
    };
    for (const Case& c : cases) {
        host.previews.clear();
        shown.clear();
        reception::admission::DeskContext ctx = desk();
        reception::admission::DeskView v = view(ctx, 100);
        printPatientRange(v, RangeForm::Statement, c.ask);
        // Exactly one listing per print; the filter in it is then run to count the lines the
        // statement should hold.
        ASSERT_EQ(shown.size(), 1);
        const QList<qint64> listed = codes(shown[0]);
        ASSERT_EQ(listed.size(), c.lines);
        EXPECT_EQ(listed.last(), c.lines == 1 ? today : listed.last());
        ASSERT_EQ(host.previews.size(), 1);
        EXPECT_TRUE(host.previews[0].html.contains(c.total)) << c.total.toStdString();
        EXPECT_EQ(host.previews[0].page.orientation, QPageLayout::Landscape);
    }
    EXPECT_EQ(reception::search::lastSearch(state)->conditions.andClause(), searchWhere);

    // The statement's whole balance counts every line of the patient, whatever the range.
    const QString text = pageText(host.previews[0]);
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains("Ali Rezaei"));
        EXPECT_TRUE(text.contains("10.5"));
        EXPECT_TRUE(text.contains("1403/05/10"));
    }
    EXPECT_TRUE(host.previews[0].html.contains(QStringLiteral("مانده بدهي")));
    EXPECT_TRUE(host.previews[0].html.contains(QStringLiteral("درمانگاه نمونه")));
}

// Who is refused: no patient everywhere; a walk-in's negative code only by the A4 invoice
// and the statements. The A5 invoice covers the lines ticked for printing, the A4 all.
TEST_P(PatientPrintsTest, InvoicesChooseTheirPatientsAndLines) {
    // Only the first line of patient 100 is marked for printing. The A5 invoice therefore totals
    // 1,000.0001, while the A4 adds the unmarked line: 1000.0001 + 2000.0002 = 3,000.0003. Since
    // that second line is unpaid, the A4 figure shows that the total counts charges and not
    // payments.
    line("1403/05/01", 100, "1000.0001", "1000.0001", 1, 3, 1, 1);
    line("1403/05/02", 100, "2000.0002", "0");
    line("1403/05/03", -5, "30", "30", 1, 3, 1, 1);
    // Stands for a date dialog closed without an answer, so dates never narrow the lines and only
    // the form's own choice of lines is tested.
    const RangeAsk all = [] { return std::nullopt; };
    struct Case { RangeForm form; qint64 patient; bool refused; QString total; QPageSize::PageSizeId paper; };
    // The paper and total matter only for accepted cases. The A4 invoice of patient 100 must stay
    // last, as its preview is read again after the loop.
    const Case cases[] = {
        {RangeForm::InvoiceA5, 0, true, {}, QPageSize::A5},
        {RangeForm::InvoiceA5, -5, false, "30", QPageSize::A5},
        {RangeForm::InvoiceA5, 100, false, "1,000.0001", QPageSize::A5},
        {RangeForm::InvoiceA4, -5, true, {}, QPageSize::A4},
        {RangeForm::Statement, -5, true, {}, QPageSize::A4},
        {RangeForm::Receipt, -5, true, {}, QPageSize::A4},
        {RangeForm::InvoiceA4, 100, false, "3,000.0003", QPageSize::A4},
    };
    for (const Case& c : cases) {
        host.previews.clear();
        host.messages.clear();
        shown.clear();
        reception::admission::DeskContext ctx = desk();
        reception::admission::DeskView v = view(ctx, c.patient);
        printPatientRange(v, c.form, all);
        // Labels a failure with the form's number and the patient, since several cases share a
        // form or a patient.
        const std::string at = std::to_string(int(c.form)) + "/" + std::to_string(c.patient);
        if (c.refused) {
            // A refusal gives this one message and stops before both the list and the preview.
            EXPECT_EQ(host.messages, QStringList{reception::admission::msg::PatientNotChosen}) << at;
            EXPECT_TRUE(shown.isEmpty() && host.previews.isEmpty()) << at;
            continue;
        }
        ASSERT_EQ(host.previews.size(), 1) << at;
        const report::Rendered& r = host.previews[0];
        EXPECT_EQ(r.page.size.id(), c.paper) << at;
        EXPECT_TRUE(r.html.contains(QStringLiteral("سر جمع دريافتي")) && r.html.contains(c.total)) << at;
        EXPECT_TRUE(r.html.contains(QStringLiteral("بدينوسيله گواهي مي شود درمانهاي ذيل جهت بيمار فوق انجام شده است")));
    }
    ASSERT_EQ(host.previews.size(), 1);
    const QString text = pageText(host.previews[0]);
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains("Ali Rezaei"));
        EXPECT_TRUE(text.contains("tooth 6"));
        EXPECT_TRUE(text.contains("3,000.0003"));
    }
}

// The only line belongs to patient 100 while the desk holds 101, so the filter matches nothing.
// The filter still reaches the window, which then shows an empty list beside the message, and no
// blank receipt is previewed.
TEST_P(PatientPrintsTest, AnEmptyRangeSaysSoAndStillListsIt) {
    line("1403/05/01", 100, "5", "5");
    reception::admission::DeskContext ctx = desk();
    reception::admission::DeskView v = view(ctx, 101);
    printPatientRange(v, RangeForm::Receipt, [] { return std::nullopt; });
    EXPECT_EQ(host.messages, QStringList{reception::admission::msg::NoRowsInBank});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(codes(shown[0]).isEmpty());
    EXPECT_TRUE(host.previews.isEmpty());
}

// Adds one line that every one of today's receipts should list and four that each differ from it
// in a single respect: department, user, shift or day. A missing condition in a receipt's filter
// then shows up as one particular extra code.
class TodayReceiptsTest : public PatientPrintsTest {
public:
    qint64 here = 0, otherDept = 0, otherUser = 0, otherShift = 0, yesterday = 0;
    void SetUp() override {
        PatientPrintsTest::SetUp();
        registerPatientPrints();
        // The receipts do nothing without this right, so it is granted here and taken away only by
        // the test of refusals.
        state.rights.insert("ab_print_tekrari_ghabz", 1);
        // Leaves 100.0001 - 60.0001 = 40 owing. The other lines of today are fully paid, so the
        // patient's debt comes from this line and yesterday's 500 alone.
        here = line("1403/05/10", 100, "100.0001", "60.0001");
        otherDept = line("1403/05/10", 100, "200", "200", 2);
        otherUser = line("1403/05/10", 100, "300", "300", 1, 8);
        otherShift = line("1403/05/10", 100, "400", "400", 1, 3, 2);
        yesterday = line("1403/05/09", 100, "500", "0");
    }
    // Runs the item as the menu would. The lookup result is used without a check, so the name must
    // be that of an existing item.
    void run(const char* item, reception::admission::DeskView& v) { reception::admission::findDeskMenuItem(item)->run(v); }
};
CLINIC_ON_ENGINES(TodayReceiptsTest);

// Today's receipts list this shift's lines of the patient: all departments, or this user's
// in the current line's department.
TEST_P(TodayReceiptsTest, EachReceiptListsItsLinesOfToday) {
    reception::admission::DeskContext ctx = desk();
    reception::admission::DeskView v = view(ctx, 100);
    // N120 takes its department from the current line, so this must be set before it runs; the
    // other two items cover all departments.
    v.currentLine.set("code_bakhsh", 1);
    run("N120", v);
    run("N119", v);
    run("N34", v);
    ASSERT_EQ(shown.size(), 3);
    // Department 1, user 3, shift 1 and today together leave a single line.
    EXPECT_EQ(codes(shown[0]), (QList<qint64>{here}));
    // Another shift and yesterday stay out even here. The order is that of insertion, and the
    // comparison checks it too.
    const QList<qint64> all{here, otherDept, otherUser};
    EXPECT_EQ(codes(shown[1]), all);
    EXPECT_EQ(codes(shown[2]), all);
    ASSERT_EQ(host.previews.size(), 2) << "the one-department and share receipts preview, the other prints";
    EXPECT_TRUE(host.previews[0].html.contains("60.0001"));
    EXPECT_TRUE(host.previews[0].html.contains("SB-77"));
    EXPECT_TRUE(host.previews[0].html.contains("reception"));
    // Paid is 60.0001 + 200 + 300 and payable is 100.0001 + 200 + 300, over the same three lines.
    EXPECT_TRUE(host.previews[1].html.contains("560.0001")) << "paid on the share receipt";
    EXPECT_TRUE(host.previews[1].html.contains("600.0001")) << "payable on the share receipt";

    // No printer here: the direct print is kept as a PDF, and the desk is told where.
    ASSERT_EQ(host.messages.size(), 1);
    const QStringList kept = QDir(paths::exportFolder()).entryList({"*.pdf"});
    // The message is matched against this one file, so the export folder must hold no PDF from
    // before the run.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(host.messages[0].endsWith(kept[0]));
}

// The share receipt shows the patient's whole balance only where the desk shows debts.
TEST_P(TodayReceiptsTest, TheShareReceiptShowsTheDebtWhenTheDeskDoes) {
    const QString debt = QStringLiteral("مبلغ بدهي بيمار");
    for (bool on : {true, false}) {
        set("setting", "show_bedehi_ghabz", on ? 1 : 0);
        host.previews.clear();
        reception::admission::DeskContext ctx = desk();
        reception::admission::DeskView v = view(ctx, 100);
        run("N119", v);
        ASSERT_EQ(host.previews.size(), 1);
        // Both the label and the amount follow the setting, so neither may remain when debts are
        // hidden.
        EXPECT_EQ(host.previews[0].html.contains(debt), on);
        EXPECT_EQ(host.previews[0].html.contains("540"), on) << "40 today and 500 of yesterday";
    }
}

// Without the reprint right nothing happens; a line being typed is saved first; a walk-in's
// negative code is refused only by the one-department receipt.
TEST_P(TodayReceiptsTest, RefusalsLeaveTheListAsItWas) {
    struct Case { const char* item; bool right; bool editing; qint64 patient; QString message; };
    // The first two cases show that the right is checked before anything else: even with a line
    // being typed, its absence gives no message at all. The last one is accepted with a negative
    // code and ends only because that patient has no lines.
    const Case cases[] = {
        {"N34", false, false, 100, {}},
        {"N119", false, true, 100, {}},
        {"N120", true, true, 100, reception::admission::msg::SaveBeforePrint},
        {"N120", true, false, -5, reception::admission::msg::PatientNotChosen},
        {"N34", true, false, 0, reception::admission::msg::PatientNotChosen},
        {"N119", true, false, -5, reception::admission::msg::NoRowsInBank},
    };
    for (const Case& c : cases) {
        shown.clear();
        host.messages.clear();
        // Rights live in the shared state and would carry over from the previous case, so each
        // pass sets this one explicitly.
        state.rights.insert("ab_print_tekrari_ghabz", c.right ? 1 : 0);
        reception::admission::DeskContext ctx = desk();
        reception::admission::DeskView v = view(ctx, c.patient);
        v.editing = c.editing;
        run(c.item, v);
        EXPECT_EQ(host.messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.item;
        // Only the case that got as far as looking for lines has sent its filter to the list.
        EXPECT_EQ(shown.size(), c.message == reception::admission::msg::NoRowsInBank ? 1 : 0) << c.item;
        EXPECT_TRUE(host.previews.isEmpty());
    }
}

class PatientPrintsCardTest : public test::ReportMonthTest {
public:
    // Code of the newer line, set in SetUp; view makes it the current line and the group test
    // looks for it in the print.
    qint64 code = 0;
    void SetUp() override {
        ReportMonthTest::SetUp();
        code = next++;
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_bakhsh, code_pezeshk, code_darman,"
                " code_user_insert, code_shift, code_bimeh, code_dastyar, tedad_darman, sen, sharh_darman, r_azad,"
                " r_bimar, r_bimeh, r_mabeh, r_takhfif, r_bed, r_bes, r_mandeh)"
                " VALUES (?,'1403/05/10',100,1,5,7,3,1,2,4,1,42,'tooth 6',1500.25,1000.25,500,77.0001,0,1000.25,400.2,600.05)",
                {code});
        // An older unpaid line: the patient's whole balance is more than this line's.
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_darman, r_bed, r_bes) VALUES (?,'1403/01/01',100,7,99,0)",
                {next++});
    }
    reception::admission::DeskView view(reception::admission::DeskContext& ctx, bool editing = false) {
        reception::admission::DeskView v{ctx};
        // Only the two codes are set, so amounts, names and dates in the prints have to be read
        // from the database.
        v.currentLine.set("code_morajeh", code);
        v.currentLine.set("code_bimar", 100);
        v.editing = editing;
        return v;
    }
};
CLINIC_ON_ENGINES(PatientPrintsCardTest);

// A card row lands on its line (43 + 40 per row); rows past the card's 28 print nothing.
TEST_P(PatientPrintsCardTest, ACardRowLandsOnItsLine) {
    struct Case { int row; bool printed; qreal line; };
    // Rows run from 0 to 27, and both neighbours of that range are tried. Row 27 gives 43 + 40 *
    // 27 = 1123 and comes last so that its page is left for the text checks.
    const Case cases[] = {{0, true, 43}, {28, false, 0}, {-1, false, 0}, {27, true, 1123}};
    for (const Case& c : cases) {
        host.pages.clear();
        reception::admission::DeskContext ctx = desk();
        reception::admission::DeskView v = view(ctx);
        printCardRow(v, [&] { return c.row; });
        ASSERT_EQ(host.pages.size(), c.printed ? 1 : 0) << c.row;
        if (!c.printed) continue;
        for (const report::PlacedText& t : host.pages[0].texts()) EXPECT_EQ(t.box.bottom(), c.line) << c.row;
    }
    // Rows outside the card are passed over silently here, unlike the group print, which reports
    // them.
    EXPECT_TRUE(host.messages.isEmpty());
    ASSERT_EQ(host.pages.size(), 1);
    const QString text = pageText(host.pages[0]);
    if (!text.isEmpty()) {
        for (const char* w : {"27", "1403/05/10", "tooth 6", "1,000.25", "400.2", "600.05"})
            EXPECT_TRUE(text.contains(w)) << w;
    }
}

// The line's group goes to the place named (1 to 8) with the patient's whole balance; the
// card's other rows (0, 9 to 27) print an empty page, rows the card does not have are refused,
// and a line being typed is saved first without asking the row.
TEST_P(PatientPrintsCardTest, ALineGroupGoesToItsPlaceOnTheCard) {
    struct Case { int row; bool editing; QString message; bool placed; };
    // The table covers both ends of the places (1 and 8), the rows just outside them (0 and 9),
    // the card's last row (27) and the first rows it lacks (28 and -1).
    const Case cases[] = {
        {3, false, {}, true},
        {1, false, {}, true},
        {8, false, {}, true},
        {0, false, {}, false},
        {12, false, {}, false},
        {9, false, {}, false},
        {27, false, {}, false},
        {28, false, invalidRowMessage(), false},
        {-1, false, invalidRowMessage(), false},
        {3, true, reception::admission::msg::SaveBeforePrint, false},
    };
    for (const Case& c : cases) {
        host.pages.clear();
        host.messages.clear();
        reception::admission::DeskContext ctx = desk();
        reception::admission::DeskView v = view(ctx, c.editing);
        bool asked = false;
        printCardGroup(v, [&] { asked = true; return c.row; });
        EXPECT_EQ(asked, !c.editing);
        EXPECT_EQ(host.messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.row;
        // The count must hold before the page is indexed below, so this check stops the test
        // instead of going on.
        ASSERT_EQ(host.pages.size(), c.message.isEmpty() ? 1 : 0) << c.row;
        if (c.message.isEmpty()) {
            // A row without a place still sends a page to the printer, only with no text on it;
            // this is what sets it apart from a refusal.
            EXPECT_EQ(host.pages[0].texts().isEmpty(), !c.placed) << c.row;
        }
    }
    reception::admission::DeskContext ctx = desk();
    reception::admission::DeskView v = view(ctx);
    host.pages.clear();
    printCardGroup(v, [] { return 3; });
    ASSERT_EQ(host.pages.size(), 1);
    const report::PositionedPage& page = host.pages[0];
    // Two groups of 135 come before place 3, so its text starts at 313 or lower on the page.
    const qreal top = 43 + 135 * 2;
    for (const report::PlacedText& t : page.texts()) EXPECT_GE(t.box.top(), top);
    const QString first = page.texts()[0].text;
    EXPECT_TRUE(first.startsWith(QStringLiteral("[3][1403/05/10]كد بيمار=[100]بيمه=[Tamin]بخش=[Dept One]دندانپزشك=[Dr A]")))
        << first.toStdString();
    // Texts are read by position, so the order in which the group places its parts is checked as
    // well as their wording.
    EXPECT_EQ(page.texts()[2].text, QStringLiteral("شرح درمان=[tooth 6]"));
    EXPECT_TRUE(page.texts()[3].text.contains(QStringLiteral("مابه التفاوت=[77.0001]")));
    EXPECT_TRUE(page.texts()[4].text.contains(QStringLiteral("قبض=[%1]بدهي=[%2]").arg(code).arg("699.05")))
        << page.texts()[4].text.toStdString();
    const QString text = pageText(page);
    if (!text.isEmpty()) {
        for (const char* w : {"tooth 6", "Tamin", "Dr A", "699.05"}) EXPECT_TRUE(text.contains(w)) << w;
    }
}

// Two copies of the line on the sheet; the remaining amount only where the desk shows debts.
TEST_P(PatientPrintsCardTest, TheA5ReceiptPrintsTheLineTwice) {
    // Debts are switched off in the second pass, so the preview left for the text check is the one
    // without the remaining amount.
    for (bool on : {true, false}) {
        set("setting", "show_bedehi_ghabz", on ? 1 : 0);
        host.previews.clear();
        reception::admission::DeskContext ctx = desk();
        reception::admission::DeskView v = view(ctx);
        printLineReceipt(v);
        ASSERT_EQ(host.previews.size(), 1);
        const QString html = host.previews[0].html;
        EXPECT_EQ(html.count(QStringLiteral("تاريخ جواب")), 2);
        EXPECT_EQ(html.count("400.2"), 2);
        EXPECT_EQ(html.count(QStringLiteral("درمانگاه نمونه")), 2);
        EXPECT_EQ(html.count(QStringLiteral("باقيمانده")), on ? 2 : 0);
        EXPECT_EQ(html.count("77.0001"), on ? 2 : 0);
    }
    const QString text = pageText(host.previews[0]);
    if (!text.isEmpty()) {
        EXPECT_EQ(text.count("Ali Rezaei"), 2);
        EXPECT_EQ(text.count("Asst"), 2);
    }

    host.previews.clear();
    reception::admission::DeskContext ctx = desk();
    reception::admission::DeskView v = view(ctx, true);
    printLineReceipt(v);
    EXPECT_EQ(host.messages, QStringList{reception::admission::msg::SaveBeforePrint});
    EXPECT_TRUE(host.previews.isEmpty());
}

// Ctrl+Enter lists the typed patient's lines through the window's own routine: all of them,
// the earliest date of the patient's list left aside (the 1403/01/01 line shows).
TEST_P(PatientPrintsCardTest, AllThePatientsLinesAreListedInTheWindow) {
    registerPatientPrints();
    // This date lies after the 1403/01/01 line. A list that obeyed it would show one row, so the
    // two rows expected below prove that it is set aside.
    setSetting(db, "settingc", "show_all_record_after_tarikh_paziresh", "1403/03/01");
    reception::admission::TF_Paziresh w(state);
    QStringList told;
    w.tell = [&](const QString& t) { told << t; };
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("100");
    w.runDeskItem("N83");
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_TRUE(told.isEmpty());
    w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("101");
    w.runDeskItem("N83");
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(told, QStringList{reception::balance::noLinesMessage()});

    // The key acts from the patient box, where a plain Enter goes on to the service.
    const reception::admission::DeskPickers saved = reception::admission::pickers();
    bool picked = false;
    reception::admission::pickers().service = [&](AppState&, QWidget*) { picked = true; };
    auto* box = w.findChild<QLineEdit*>("ME_Code_Bimar");
    box->setText("100");
    // Brings back the day's list, whose row count differs from 2. Without this step the final
    // count could be left over from an earlier listing and would say nothing about the key.
    w.reloadDayList();
    ASSERT_NE(grid->model()->rowCount(), 2);
    w.show();
    w.activateWindow();
    // The key press depends on the box having focus, which needs an active window first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
    reception::admission::pickers() = saved;
    EXPECT_EQ(grid->model()->rowCount(), 2);
    // The service picker belongs to a plain Enter; its silence shows that the Ctrl combination did
    // not also set off that step.
    EXPECT_FALSE(picked);
}

}  // namespace
