/*
 * Works the cash-book window the way a clerk does, finding boxes and buttons by their object
 * names, and checks both what the window shows and what reached the table. answer() comes before
 * the first click, because it replaces the window's questions and messages with recorders. The
 * window looks at the rights in the shared state while it is open, so a test can take one away or
 * give it back between two clicks. The last test uses no window: it follows rows from list()
 * through listPrintData() to the rendered page and the printed text.
 */
#include "core/report/ReportRenderer.h"
#include "core/report/ReportTemplates.h"
#include "accounts/cashbook/CashBookPrint.h"
#include "accounts/cashbook_ui/TF_Hesab_Sandogh.h"
#include "accounts/tests/CashBookFixture.h"
#include "accounts/tests/PrintedText.h"
#include "core/tests/RecordingReportHost.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace clinic;
using namespace clinic::accounts;

namespace {

class CashBookWindowTest : public test::CashBookFixture {
protected:
    // Every question is answered yes and kept in questions, so a test can check what was asked and
    // in what order.
    void answer(TF_Hesab_Sandogh& w) {
        w.ask = [this](const QString& q) { questions << q; return true; };
        w.tell = [this](const QString& t) { told << t; };
    }
    // The object names are something these tests depend on: findChild returns null when no child
    // has the name.
    QLineEdit* edit(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }
    QComboBox* combo(QWidget& w, const char* name) { return w.findChild<QComboBox*>(name); }
    void click(QWidget& w, const char* name) { w.findChild<QPushButton*>(name)->click(); }
    void enter(QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }
    QStringList questions, told;
};
CLINIC_ON_ENGINES(CashBookWindowTest);

TEST_P(CashBookWindowTest, RowIsTypedAfterAddAndSavedByEnterInTheHeading) {
    put("1405/02/10", 5, 1, "10", "0");   // another user's: not in the opening list
    TF_Hesab_Sandogh w(state);
    answer(w);
    EXPECT_EQ(w.windowTitle(), accounts::cashbook::openingCaption(0));
    EXPECT_TRUE(edit(w, "DBE_sharh")->isReadOnly());

    // Enter in the heading while browsing does nothing, even with every right.
    enter(combo(w, "DBLCB_Name_Babat"));
    // The heading box takes Enter as a save only while a row is being added or edited; a question
    // here would mean that it tried to save while browsing.
    EXPECT_TRUE(questions.isEmpty());

    state.rights.remove("ab_insert_darman");
    click(w, "BB_Add");
    EXPECT_EQ(told, QStringList{accounts::cashbook::noRightText()});
    EXPECT_FALSE(w.pending());
    // Given back to the same open window, whose next click on Add then succeeds: the right is
    // looked at on each click.
    state.rights["ab_insert_darman"] = 1;

    click(w, "BB_Add");
    ASSERT_TRUE(w.pending());
    EXPECT_EQ(edit(w, "DBE_tarikh")->text(), "1405/02/10");
    edit(w, "DBE_sharh")->setText("Taxi");
    edit(w, "DBE_bed")->setText("35,000");
    enter(combo(w, "DBLCB_Name_Babat"));
    EXPECT_FALSE(w.pending());
    // One question for the add and one for the save; the refused add before them asked nothing.
    // The texts are compared letter for letter, spaces included.
    EXPECT_EQ(questions, (QStringList{QStringLiteral("  آيا مورد جديد اضاافه شود ؟ "), QStringLiteral("  آيا مورد ذخيره شود ؟ ")}));
    ASSERT_EQ(w.rows().size(), 1u);
    const Row saved = db.first("SELECT * FROM hesab_sandogh WHERE sharh='Taxi'");
    // The grouping comma typed as 35,000 is gone and the amount is stored as 35000.
    EXPECT_EQ(Money::fromVariant(saved.value("bed")), Money::parse("35000"));
    EXPECT_EQ(saved.integer("code_user"), 4);

    // Without the edit right Edit does nothing; a refused delete keeps the row.
    state.rights.remove("ab_edit_darman");
    click(w, "BB_Edit");
    EXPECT_FALSE(w.pending());
    state.rights.remove("ab_del_sandogh");
    click(w, "BB_Del");
    EXPECT_EQ(told.last(), accounts::cashbook::noRightText());
    EXPECT_EQ(count(), 2);
    state.rights["ab_del_sandogh"] = 1;
    // Two rows are stored, but the list holds just this clerk's. Deleting it empties the list and
    // leaves the row of user 5 in the table.
    click(w, "BB_Del");
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(w.rows().empty());
}

// An amount is read with its thousands grouped; a comma that groups none («3,5») or a slash
// («3/5», a fraction as Persian users write it) is refused and nothing is stored.
TEST_P(CashBookWindowTest, AnAmountWithAStrayCommaOrASlashIsRefused) {
    struct Case { const char* typed; const char* stored; };   // nullptr: refused
    // A comma has to be followed by a group of three digits, so 3,5 is refused while 35,000 is
    // read. The third value, in Persian digits with the Arabic thousands separator, is read as
    // 3500.
    for (const Case c : {Case{"3,5", nullptr}, Case{"3/5", nullptr}, Case{"۳٬۵۰۰", "3500"}, Case{"35,000", "35000"}}) {
        SCOPED_TRACE(c.typed);
        // Rows and messages start from nothing for each value, since the checks below count both.
        db.exec("DELETE FROM hesab_sandogh");
        told.clear();
        // A refused value leaves its window with the row still open, so the next value needs a new
        // one.
        TF_Hesab_Sandogh w(state);
        answer(w);
        click(w, "BB_Add");
        ASSERT_TRUE(w.pending());
        edit(w, "DBE_sharh")->setText("Taxi");
        edit(w, "DBE_bed")->setText(QString::fromUtf8(c.typed));
        click(w, "BB_Save");
        if (c.stored) {
            EXPECT_FALSE(w.pending()) << told.join('|').toStdString();
            EXPECT_EQ(Money::fromVariant(db.scalar("SELECT bed FROM hesab_sandogh WHERE sharh='Taxi'")), Money::parse(c.stored));
        } else {
            EXPECT_EQ(told.size(), 1);
            // The row stays open after the refusal, so the clerk can correct the amount without
            // typing everything again.
            EXPECT_TRUE(w.pending());
            EXPECT_EQ(count(), 0);
        }
    }
}

// With no shift chosen at login rows carry shift 0; the entry panel's shift box has no entry for
// it, and must neither show the first shift nor write it back on a save.
TEST_P(CashBookWindowTest, ARowOfShiftZeroKeepsItsShiftThroughEditAndAdd) {
    // Cleared before the window is built, so that it opens on the rows of shift 0.
    state.Program_Code_Shift = 0;
    const qint64 id = put("1405/02/10", 4, 0, "10", "0", "Tea");
    TF_Hesab_Sandogh w(state);
    answer(w);
    ASSERT_EQ(w.rows().size(), 1u);
    EXPECT_EQ(combo(w, "DBLCB_name_shift_1")->currentText(), QString());

    click(w, "BB_Edit");
    ASSERT_TRUE(w.pending());
    // Saved with nothing changed, so any shift other than 0 found afterwards could have come from
    // the shift box alone.
    click(w, "BB_Save");
    EXPECT_FALSE(w.pending());
    EXPECT_EQ(db.scalar("SELECT code_shift FROM hesab_sandogh WHERE id=?", {id}).toLongLong(), 0);

    click(w, "BB_Add");
    edit(w, "DBE_sharh")->setText("Bread");
    click(w, "BB_Save");
    // A new row takes shift 0 from the session, although the box has no entry for it.
    EXPECT_EQ(db.scalar("SELECT code_shift FROM hesab_sandogh WHERE sharh='Bread'").toLongLong(), 0);
}

TEST_P(CashBookWindowTest, SearchChoicesFilterTheListAndAreNeverSaved) {
    // The window's user box starts from this column. A choice made for a search must not be
    // written back to it, which the last check of the test looks at.
    db.exec("UPDATE setting SET code_user=?", {4});
    const qint64 reza = put("1405/02/09", 5, 2, "10", "0");
    put("1405/02/10", 4, 1, "10", "0");
    {
        // The inner block ends the window before setting is read again, so something written on
        // closing would be noticed too.
        TF_Hesab_Sandogh w(state);
        answer(w);
        EXPECT_EQ(combo(w, "DBLCB_name_user")->currentData().toLongLong(), 4);
        combo(w, "DBLCB_name_user")->setCurrentIndex(combo(w, "DBLCB_name_user")->findData(5));
        click(w, "BB_Report");
        ASSERT_EQ(w.rows().size(), 1u);
        EXPECT_EQ(w.rows()[0].integer("id"), reza);
        EXPECT_EQ(w.windowTitle(), accounts::cashbook::searchCaption(1));

        // Entering an empty date box fills the working date.
        edit(w, "E_Date_To")->setFocus();
        // The focus event is sent by hand, because setFocus need not deliver one in a window that
        // is not shown and active.
        QFocusEvent focusIn(QEvent::FocusIn);
        QApplication::sendEvent(edit(w, "E_Date_To"), &focusIn);
        EXPECT_EQ(edit(w, "E_Date_To")->text(), "1405/02/10");

        // Without the report right Search does nothing.
        state.rights.remove("ab_report_darman");
        combo(w, "DBLCB_name_user")->setCurrentIndex(0);
        click(w, "BB_Report");
        EXPECT_EQ(w.rows().size(), 1u);
        // Search without its right stays silent, unlike Add and Delete, which show the text for a
        // right not held.
        EXPECT_TRUE(told.isEmpty());
        ASSERT_NE(w.findChild<QMenu*>("PopupMenu_Hesab_Sandogh"), nullptr);
        EXPECT_NE(w.findChild<QMenu*>("N11"), nullptr);
    }
    EXPECT_EQ(db.scalar("SELECT code_user FROM setting").toLongLong(), 4);
}

TEST_P(CashBookWindowTest, PrintedListTotalsPaidReceivedAndBalance) {
    db.exec("UPDATE setting SET onvan=?", {"Clinic Nour"});
    db.exec("INSERT INTO babat (code_babat, name_babat) VALUES (1, 'Sundry')");
    // The database may already hold shifts with these codes, so they are removed first and the
    // insert gives names the test knows.
    db.exec("DELETE FROM shiftha WHERE code_shift IN (1, 2)");
    db.exec("INSERT INTO shiftha (code_shift, name_shift) VALUES (1, 'Morning'), (2, 'Evening')");
    // Paid is 120,000 + 30,000 = 150,000 and received is 500,000, so the balance is 350,000. All
    // three are later looked for on the one line that holds 150,000.
    put("1405/02/10", 4, 1, "120000", "0", "Bread");
    put("1405/02/10", 4, 1, "0", "500000", "Deposit back");
    put("1405/02/10", 4, 1, "30000", "0", "Taxi");
    const report::ReportData data =
        accounts::cashbook::listPrintData(accounts::cashbook::list(db, {}), accounts::cashbook::centreName(db));
    // Every page's foot carries its number and the print date and time.
    const report::Rendered page = report::renderFile(report::templatePath(accounts::cashbook::ListTemplate), data);
    // At this stage %1 and %2 still stand in the foot unfilled, in the places of the page number
    // and the number of pages.
    EXPECT_TRUE(page.pageFooter.startsWith(QStringLiteral("صفحه %1 از %2"))) << page.pageFooter.toStdString();
    EXPECT_TRUE(page.pageFooter.contains(QStringLiteral("تاريخ چاپ : ") + data.values().value("printed_at").toString()))
        << page.pageFooter.toStdString();
    const test::PrintedText printed = test::printTemplate(accounts::cashbook::ListTemplate, data);
    // Everything from here on reads the printed text, so the test is skipped and not failed where
    // that text cannot be had.
    if (printed.text.isEmpty()) GTEST_SKIP() << "no pdftotext";
    const QString& text = printed.text;
    auto lineWith = [&](const QString& word) { return printed.lineWith(word); };
    EXPECT_TRUE(text.contains("Clinic Nour"));
    EXPECT_TRUE(lineWith("Bread").contains("120,000"));
    EXPECT_TRUE(lineWith("Bread").contains("Sara"));
    EXPECT_TRUE(lineWith("Bread").contains("Sundry"));
    const QString sums = lineWith("150,000");
    EXPECT_TRUE(sums.contains("500,000"));
    EXPECT_TRUE(sums.contains("350,000"));
    // Every label stands apart from its figure.
    EXPECT_FALSE(sums.contains(QStringLiteral("پرداخت150,000"))) << sums.toStdString();
    // The list of one shift names it; a list of two shifts names none.
    EXPECT_TRUE(lineWith(QStringLiteral("شيفت")).contains("Morning"));
    put("1405/02/10", 4, 2, "1000", "0", "Ink");
    // The centre's name is passed as "x" because just the shift name is looked at here.
    EXPECT_EQ(accounts::cashbook::listPrintData(accounts::cashbook::list(db, {}), "x").values().value("name_shift").toString(), "");
}

}  // namespace
