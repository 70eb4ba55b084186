/*
 * Drives the ledger report window the way a user does, finding its boxes and buttons by object
 * name, and compares listed rows, total labels and printed pages with rows booked just before. The
 * fixture seeds parties and headings; a test then books its ledger rows before it builds the
 * window, because the window fills its first list while it is being built. Questions and messages
 * go through callbacks on the window, so no dialog blocks a run. Choices and document openings
 * travel through the shared state and a named hook.
 */
#include "accounts/headings/Headings.h"
#include "accounts/ledger_report/LedgerReport.h"
#include "accounts/ledger_report_ui/TF_Karkerd_Hesab.h"
#include "accounts/tests/LedgerFixture.h"
#include "core/errors/InputError.h"
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"
#include "core/tests/PdfText.h"
#include "core/tests/RecordingReportHost.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace clinic;
using namespace clinic::accounts;

namespace {

class LedgerReportWindowTest : public test::LedgerFixture {
protected:
    void SetUp() override {
        // The base has to run first: the statements below already use the database it prepares.
        LedgerFixture::SetUp();
        db.execute("UPDATE setting SET onvan=?", {"درمانگاه نمونه"});
        // The tests book against detail codes 101 and 102, so those must belong to parties here
        // for their names to be found.
        db.execute("INSERT INTO moshtari (code_moshtari, name_moshtari, code_tafzil) VALUES (1, ?, '101'), (2, ?, '102')",
                   {"لابراتوار نور", "پخش دارو"});
        db.execute("INSERT INTO babat (code_babat, name_babat) VALUES (2, 'Lab')");
        // Three sub-headings under one heading let a choice of 21 and 22 leave out a row booked on
        // 23.
        db.execute("INSERT INTO babat_item (code_babat_item, code_babat, name_babat_item) VALUES (21, 2, 'Crowns'), "
                   "(22, 2, 'Bridges'), (23, 2, 'Other')");
    }
    // Replaces the window's question and message callbacks: questions are answered yes and kept,
    // messages are kept. The lambdas write into the fixture's lists and are set after
    // construction, so they catch only what the window asks or tells from then on. Call it before
    // the first click.
    void answer(TF_Karkerd_Hesab& w) {
        w.ask = [this](const QString& q) { questions << q; return true; };
        w.tell = [this](const QString& t) { told << t; };
    }
    QLineEdit* edit(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }
    QLabel* label(QWidget& w, const char* name) { return w.findChild<QLabel*>(name); }
    // Gives the printed page as plain letters. KC normalization folds Arabic presentation forms
    // back to the ordinary letters, and the direction marks are removed because one inside a
    // phrase would make contains() miss it.
    static QString words(const report::Rendered& r) {
        QString text = test::pageText(r, {"-layout"}).normalized(QString::NormalizationForm_KC);
        return text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
    }
    QStringList questions, told;
};
CLINIC_ON_ENGINES(LedgerReportWindowTest);

// A long period shows its first page with the whole count and totals; the list reads on at its
// end, and the printed list and sorting take every row.
TEST_P(LedgerReportWindowTest, LongSearchShowsAPageAndReadsOn) {
    // One full page and a part of a second, so a single read at the end of the list must bring the
    // remaining 25 rows.
    const int n = TF_Karkerd_Hesab::PageSize + 25;
    {
        Transaction tx(db);
        // Each row has a debit of 2 and its own voucher number from 0 to n - 1: the sum must be 2
        // * n, and the last voucher shows which row ends the list.
        for (int i = 0; i < n; ++i) book("101", "2", "0", i, "1405/03/01");
        tx.commit();
    }
    TF_Karkerd_Hesab w(state);
    answer(w);
    // The scroll bar has a range only once the grid is laid out, hence the fixed size, the show
    // and the event round before the search.
    w.resize(900, 500);
    w.show();
    QCoreApplication::processEvents();
    edit(w, "E_Az_Tarikh")->setText("1405/03/01");
    edit(w, "E_Ta_Tarikh")->setText("1405/03/01");
    w.findChild<QPushButton*>("SB_Search")->click();
    // Caption and sum already cover n rows while the grid holds only PageSize of them, so they
    // cannot be added up from the loaded rows.
    EXPECT_EQ(label(w, "L_Caption")->text(), accounts::ledgerreport::searchCaption(n));
    EXPECT_EQ(label(w, "L_Sum_Bed")->text(), Money::whole(2 * n).toDisplayText());
    ASSERT_EQ(w.grid()->rowCount(), TF_Karkerd_Hesab::PageSize);
    QScrollBar* bar = w.grid()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Reaching the maximum loads the rest within this call; no events are processed before the
    // count is checked.
    bar->setValue(bar->maximum());
    EXPECT_EQ(w.grid()->rowCount(), n);
    EXPECT_EQ(w.rows().back().integer("shomare_sanad"), n - 1);
}

// The window opens only with the accounting right; the search lists the matching rows with
// their totals, and the multi-select's sub-headings narrow it.
TEST_P(LedgerReportWindowTest, SearchWithTotalsAndSubHeadingChoice) {
    state.rights["ab_hesabdari"] = 0;
    try {
        accounts::ledgerreport::requireOpen(state);
        ADD_FAILURE() << "opened without the accounting right";
    } catch (const InputError& e) {
        EXPECT_EQ(e.message(), accounts::ledger::noRightText());
    }
    state.rights["ab_hesabdari"] = 1;
    EXPECT_NO_THROW(accounts::ledgerreport::requireOpen(state));

    // 55 old rows, one credit row and two on sub-headings make 58, more than the 50 the window
    // opens with.
    for (int i = 0; i < 55; ++i) book("101", "1", "0", 0, "1405/01/01");
    // Booked before the two rows below but dated later, so finding it at the front shows the
    // opening list goes by date and not by id.
    const qint64 newest = book("102", "0", "300", 9, "1405/02/10");
    LedgerRow r;
    r.codeTafzil = "101";
    r.bed = Money::parse("1250000");
    r.tarikh = "1405/02/01";
    r.codeBabat = 2;
    r.codeBabatItem = 21;
    appendLedgerRow(db, state, r);
    // The same row object is booked again with only the sub-heading and the debit changed; party,
    // date and heading carry over.
    r.codeBabatItem = 23;
    r.bed = Money::parse("5");
    appendLedgerRow(db, state, r);

    TF_Karkerd_Hesab w(state);
    answer(w);
    EXPECT_EQ(w.rows().size(), 50u);
    EXPECT_EQ(w.rows().front().integer("id"), newest);

    // Both bounds are inclusive: rows on 02/01 and 02/10 stay and the 55 of 01/01 drop out. Debits
    // are 1,250,000 + 5, credit is 300, and the balance is 1,250,005 - 300 = 1,249,705.
    edit(w, "E_Az_Tarikh")->setText("1405/02/01");
    edit(w, "E_Ta_Tarikh")->setText("1405/02/10");
    w.findChild<QPushButton*>("SB_Search")->click();
    EXPECT_EQ(questions.value(0), accounts::ledgerreport::askSearchText());
    EXPECT_EQ(w.rows().size(), 3u);
    EXPECT_EQ(label(w, "L_Caption")->text(), accounts::ledgerreport::searchCaption(3));
    EXPECT_EQ(label(w, "L_Sum_Bed")->text(), "1,250,005");
    EXPECT_EQ(label(w, "L_Sum_Bes")->text(), "300");
    EXPECT_EQ(label(w, "L_Mandeh")->text(), "1,249,705");

    // Stands in for the multi-select dialog: the choice returns through the shared state, and its
    // code list and its SQL condition must name the same sub-headings.
    w.pickSubHeadings = [this] {
        accounts::headings::TickedChoice c;
        c.codes = {21, 22};
        c.sqlWhere.in("code_babat_item", QList<qint64>{21, 22});
        c.names = "Crowns - Bridges - ";
        accounts::headings::handBack(state, c);
    };
    w.findChild<QPushButton*>("SB_Babat_Item_Select")->click();
    EXPECT_EQ(told.value(0), "Crowns - Bridges - ");
    EXPECT_TRUE(edit(w, "E_Name_Babat_Item")->styleSheet().contains("red"));
    // The date bounds are still in their boxes, so both conditions apply: 23 and the row without a
    // sub-heading fall out, leaving 21.
    w.findChild<QPushButton*>("SB_Search")->click();
    ASSERT_EQ(w.rows().size(), 1u);
    EXPECT_EQ(w.rows().front().integer("code_babat_item"), 21);

    // Showing all also drops the dates and the sub-heading choice, and lists all 58 rows, not just
    // the opening 50.
    w.findChild<QPushButton*>("SB_All")->click();
    EXPECT_TRUE(edit(w, "E_Az_Tarikh")->text().isEmpty());
    EXPECT_TRUE(edit(w, "E_Name_Babat_Item")->styleSheet().isEmpty());
    EXPECT_EQ(w.rows().size(), 58u);
    EXPECT_TRUE(w.filter().babatItems.isEmpty());
}

// The trial balance prints each account's turnover and its balance on one side, with the
// sums of all four columns.
TEST_P(LedgerReportWindowTest, TrialBalancePrintout) {
    // Must exist before the print action is triggered, since it collects the preview that is
    // examined below.
    test::RecordingReportHost host;
    book("101", "500", "0", 0, "1405/01/10");
    book("101", "0", "120", 0, "1405/01/11");
    book("102", "0", "900", 0, "1405/01/10");
    TF_Karkerd_Hesab w(state);
    answer(w);
    w.findChild<QAction*>("N_Taraz_Azmayeshi")->trigger();
    ASSERT_EQ(host.previews.size(), 1);
    // The table runs across the page from the right, not left to right in its left half.
    {
        // Checked on the document itself and ahead of the text, so it still runs where pdftotext
        // is missing.
        const auto doc = report::makeDocument(host.previews[0]);
        int tables = 0;
        for (QTextFrame* f : doc->rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(f)) {
                ++tables;
                EXPECT_EQ(t->format().width(), QTextLength(QTextLength::PercentageLength, 100));
                EXPECT_EQ(t->format().layoutDirection(), Qt::RightToLeft);
            }
        EXPECT_EQ(tables, 1);
    }
    const QString text = words(host.previews[0]);
    if (text.isEmpty()) GTEST_SKIP() << "no pdftotext";
    auto lineWith = [&](const QString& word) {
        for (const QString& l : text.split('\n')) if (l.contains(word)) return l;
        return QString();
    };
    for (const QString& want : {QString("تراز آزمايشي"), QString("درمانگاه نمونه"), QString("جمع عمليات"),
                                QString("جمع مانده"), QString("كد حساب"), QString("عنوان حساب")})
        EXPECT_TRUE(text.contains(want)) << want.toStdString();
    // Turnover debit and credit, then the balance on its side only.
    auto numbers = [](const QString& line) {
        QStringList out;
        auto it = QRegularExpression("[0-9][0-9,]*").globalMatch(line);
        while (it.hasNext()) out << it.next().captured();
        // Sorted as text, because the order of figures on a right-to-left line depends on the
        // extraction. A comma sorts before digits, so "1,020" comes ahead of "380".
        std::sort(out.begin(), out.end());
        return out;
    };
    // Account 101 turned over 500 and 120, so 380 is left on the debit side and 0 on the credit
    // side; the code 101 is itself one of the figures.
    EXPECT_EQ(numbers(lineWith("101")), (QStringList{"0", "101", "120", "380", "500"})) << text.toStdString();
    EXPECT_EQ(numbers(lineWith("102")), (QStringList{"0", "0", "102", "900", "900"})) << text.toStdString();
    // Column titles contain the same word, hence the last match. Turnover sums are 500 and 120 +
    // 900 = 1,020; balances are 380 and 900.
    const QString sums = text.split('\n').filter(QString("جمع")).constLast();   // the sums close the table
    EXPECT_EQ(numbers(sums), (QStringList{"1,020", "380", "500", "900"})) << text.toStdString();
}

// A key on a row booked by a warehouse document asks the warehouse to open it; other rows
// ask nothing.
TEST_P(LedgerReportWindowTest, AKeyOnADocumentRowOpensTheDocument) {
    QVariantList opened;
    modules::setHook(accounts::ledgerreport::OpenDocumentHook, [&](AppState&, const QVariantList& a) { opened = a; return QVariant(); });
    LedgerRow r;
    r.codeTafzil = "101";
    r.bed = Money::parse("10");
    r.tarikh = "1405/02/10";
    // The document code is what sets this row apart; with the later date it is listed first, and
    // the plain row second.
    r.codeFac = 812;
    appendLedgerRow(db, state, r);
    book("101", "3", "0", 0, "1405/02/09");
    TF_Karkerd_Hesab w(state);
    answer(w);
    ASSERT_EQ(w.rows().size(), 2u);
    // The plain row goes first, while nothing has been opened yet, so an empty list proves the key
    // asked nothing.
    w.grid()->setCurrentCell(1, 0);
    QTest::keyClick(w.grid(), Qt::Key_Space);
    EXPECT_TRUE(opened.isEmpty());
    w.grid()->setCurrentCell(0, 0);
    QTest::keyClick(w.grid(), Qt::Key_Space);
    EXPECT_EQ(opened, QVariantList{812});
    // The hook outlives the test and its lambda refers to a local variable, so it is emptied
    // before that variable goes.
    modules::setHook(accounts::ledgerreport::OpenDocumentHook, {});
}

}  // namespace
