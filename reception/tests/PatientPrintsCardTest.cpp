/*
 * Tests the prints made from one patient line at the desk (a card row, a card group and an A5
 * receipt) and the listing of a patient's lines in the window. The fixture writes two lines for
 * patient 100, and view points the desk at the newer one. Each print test passes that view to a
 * print function, then reads what reached host.pages, host.previews and host.messages. These lists
 * gather output, so cases clear them before the next print. Text inside a PDF is compared only
 * where pdftotext returned some.
 */
#include "ReportMonthFixture.h"
#include "core/report/FixedLayout.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/TF_Paziresh.h"
#include "reception/balance/PatientVisits.h"
#include "reception/patient_prints/CardPrints.h"
#include "reception/patient_prints/LineReceipt.h"
#include "reception/patient_prints/PatientPrintsRegistration.h"

#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::patient_prints;

namespace {

// Writes the page to a temporary PDF and reads it back through pdftotext, where "-" sends the text
// to standard output. An unwritten PDF or a tool that does not start gives an empty string, which
// callers take as a reason to skip their text checks.
QString pdfText(const report::PositionedPage& page) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("card.pdf");
    if (!report::writePdf(page, pdf)) return {};
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PatientPrintsCardTest : public test::ReportMonthTest {
public:
    qint64 code = 0;
    void SetUp() override {
        ReportMonthTest::SetUp();
        code = next++;
        // The amounts agree with each other: 1000.25 charged less 400.2 paid leaves 600.05. The
        // odd decimals make each amount easy to find in the printed text.
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_bakhsh, code_pezeshk, code_darman,"
                " code_user_insert, code_shift, code_bimeh, code_dastyar, tedad_darman, sen, sharh_darman, r_azad,"
                " r_bimar, r_bimeh, r_mabeh, r_takhfif, r_bed, r_bes, r_mandeh)"
                " VALUES (?,'1403/05/10',100,1,5,7,3,1,2,4,1,42,'tooth 6',1500.25,1000.25,500,77.0001,0,1000.25,400.2,600.05)",
                {code});
        // An older unpaid line: the patient's whole balance is more than this line's.
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_darman, r_bed, r_bes) VALUES (?,'1403/01/01',100,7,99,0)",
                {next++});
    }
    admission::DeskView view(admission::DeskContext& ctx, bool editing = false) {
        // The context comes in by non-const reference, so callers must hold it in a named local
        // beside the view; a temporary would not compile.
        admission::DeskView v{ctx};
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
    // Row 27 is the last on the card: 43 + 40 * 27 = 1123. It also stays last in the table,
    // because the checks after the loop read the page that this case leaves behind.
    const Case cases[] = {{0, true, 43}, {28, false, 0}, {-1, false, 0}, {27, true, 1123}};
    for (const Case& c : cases) {
        host.pages.clear();
        admission::DeskContext ctx = desk();
        admission::DeskView v = view(ctx);
        printCardRow(v, [&] { return c.row; });
        ASSERT_EQ(host.pages.size(), c.printed ? 1 : 0) << c.row;
        if (!c.printed) continue;
        for (const report::PlacedText& t : host.pages[0].texts()) EXPECT_EQ(t.box.bottom(), c.line) << c.row;
    }
    EXPECT_TRUE(host.messages.isEmpty());
    ASSERT_EQ(host.pages.size(), 1);
    const QString text = pdfText(host.pages[0]);
    if (!text.isEmpty()) {
        for (const char* w : {"27", "1403/05/10", "tooth 6", "1,000.25", "400.2", "600.05"})
            EXPECT_TRUE(text.contains(w)) << w;
    }
}

// The line's group goes to the place named (1 to 8) with the patient's whole balance; any
// other row is refused, and a line being typed is saved first without asking the row.
TEST_P(PatientPrintsCardTest, ALineGroupGoesToItsPlaceOnTheCard) {
    struct Case { int row; bool editing; QString message; };
    // An empty message means the group is printed; otherwise the message is the only output and no
    // page is made.
    const Case cases[] = {
        {3, false, {}},
        {0, false, invalidRowMessage()},
        {12, false, invalidRowMessage()},
        {28, false, invalidRowMessage()},
        {-1, false, invalidRowMessage()},
        {3, true, admission::msg::SaveBeforePrint},
    };
    for (const Case& c : cases) {
        host.pages.clear();
        host.messages.clear();
        admission::DeskContext ctx = desk();
        admission::DeskView v = view(ctx, c.editing);
        bool asked = false;
        // The callback notes that it was called, which shows that an unsaved line is turned away
        // before the row is asked for.
        printCardGroup(v, [&] { asked = true; return c.row; });
        EXPECT_EQ(asked, !c.editing);
        EXPECT_EQ(host.messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.row;
        EXPECT_EQ(host.pages.size(), c.message.isEmpty() ? 1 : 0) << c.row;
    }
    admission::DeskContext ctx = desk();
    admission::DeskView v = view(ctx);
    host.pages.clear();
    printCardGroup(v, [] { return 3; });
    ASSERT_EQ(host.pages.size(), 1);
    const report::PositionedPage& page = host.pages[0];
    // Place 3 has two groups of 135 above it, so nothing may start higher than 43 + 270 = 313.
    const qreal top = 43 + 135 * 2;
    for (const report::PlacedText& t : page.texts()) EXPECT_GE(t.box.top(), top);
    const QString first = page.texts()[0].text;
    EXPECT_TRUE(first.startsWith(QStringLiteral("[3][1403/05/10]كد بيمار=[100]بيمه=[Tamin]بخش=[Dept One]دندانپزشك=[Dr A]")))
        << first.toStdString();
    EXPECT_EQ(page.texts()[2].text, QStringLiteral("شرح درمان=[tooth 6]"));
    EXPECT_TRUE(page.texts()[3].text.contains(QStringLiteral("مابه التفاوت=[77.0001]")));
    // The debt is the patient's, not the line's: 600.05 from this line plus 99 from the older one
    // gives 699.05.
    EXPECT_TRUE(page.texts()[4].text.contains(QStringLiteral("قبض=[%1]بدهي=[%2]").arg(code).arg("699.05")))
        << page.texts()[4].text.toStdString();
    const QString text = pdfText(page);
    if (!text.isEmpty()) {
        for (const char* w : {"tooth 6", "Tamin", "Dr A", "699.05"}) EXPECT_TRUE(text.contains(w)) << w;
    }
}

// Two copies of the line on the sheet; the remaining amount only where the desk shows debts.
TEST_P(PatientPrintsCardTest, TheA5ReceiptPrintsTheLineTwice) {
    for (bool on : {true, false}) {
        set("setting", "show_bedehi_ghabz", on ? 1 : 0);
        host.previews.clear();
        admission::DeskContext ctx = desk();
        admission::DeskView v = view(ctx);
        printLineReceipt(v);
        ASSERT_EQ(host.previews.size(), 1);
        const QString html = host.previews[0].html;
        EXPECT_EQ(html.count(QStringLiteral("تاريخ جواب")), 2);
        EXPECT_EQ(html.count("400.2"), 2);
        EXPECT_EQ(html.count(QStringLiteral("درمانگاه نمونه")), 2);
        EXPECT_EQ(html.count(QStringLiteral("باقيمانده")), on ? 2 : 0);
        EXPECT_EQ(html.count("77.0001"), on ? 2 : 0);
    }
    QTemporaryDir dir;
    // The loop ended with debts switched off, so this PDF is the receipt without the remaining
    // amount; the names must still appear once per copy.
    ASSERT_TRUE(report::writePdf(host.previews[0], dir.filePath("a5.pdf")));
    QProcess p;
    p.start("pdftotext", {dir.filePath("a5.pdf"), "-"});
    if (p.waitForFinished(30000)) {
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_EQ(text.count("Ali Rezaei"), 2);
        EXPECT_EQ(text.count("Asst"), 2);
    }

    host.previews.clear();
    admission::DeskContext ctx = desk();
    admission::DeskView v = view(ctx, true);
    printLineReceipt(v);
    // Messages were not cleared in this test, so the exact match also shows that the two receipts
    // above reported nothing.
    EXPECT_EQ(host.messages, QStringList{admission::msg::SaveBeforePrint});
    EXPECT_TRUE(host.previews.isEmpty());
}

// Ctrl+Enter lists the typed patient's lines through the window's own routine.
TEST_P(PatientPrintsCardTest, AllThePatientsLinesAreListedInTheWindow) {
    registerPatientPrints();
    admission::TF_Paziresh w(state);
    QStringList told;
    w.tell = [&](const QString& t) { told << t; };
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("100");
    w.runDeskItem("N83");
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_TRUE(told.isEmpty());
    w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("101");
    w.runDeskItem("N83");
    // Patient 101 has no lines, so the grid must be emptied instead of keeping the two rows of
    // patient 100, and the window says so once.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(told, QStringList{balance::noLinesMessage()});
    const admission::DeskMenuItem* item = admission::findDeskMenuItem("N83");
    ASSERT_TRUE(item);
    // Qt treats the main Return key and the keypad's Enter as different keys; the shortcut is tied
    // to Return.
    EXPECT_EQ(item->key, QKeySequence(Qt::CTRL | Qt::Key_Return));
}

}  // namespace
