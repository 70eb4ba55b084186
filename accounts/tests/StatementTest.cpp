/*
 * Checks a party's account statement as read whole, read in pages, shown in the window and
 * printed. The balance is computed while reading, running over the account's rows by date and then
 * by id, and a date filter only chooses which of the computed lines appear. Most tests rest on the
 * four rows booked for party "0012", whose ids are kept in booking order and not in statement
 * order.
 */
#include "accounts/statements/PartyStatement.h"
#include "accounts/statements_ui/TF_List_Hesab_Moshtari.h"
#include "accounts/tests/LedgerFixture.h"
#include "core/errors/InputError.h"
#include "core/module/NamedHooks.h"
#include "core/report/ReportTemplates.h"
#include "core/tests/PdfText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace clinic;
using namespace clinic::accounts;
using accounts::statements::DateFilter;

namespace {

// In statement order the rows of "0012" give 1000, then 1000 - 300 = 700, then 700 - 700 = 0, then
// 0 + 250 = 250. The expected balances of several tests come from this chain, so changing an
// amount or date here changes them too.
class StatementTest : public test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        // The party's name is found through code_tafzil, which is text: the leading zeros are part
        // of the key.
        db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari, code_tafzil) VALUES (?,?,?)", {5, "Daroo Pakhsh", "0012"});
        // Booked out of date order: the statement runs by date, then by row.
        ids = {book("0012", "0", "300", 0, "1405/02/03", "advance"),
               book("0012", "1000", "0", 0, "1405/02/01", "invoice"),
               book("0012", "0", "700", 0, "1405/02/05", "settled"),
               book("0012", "250", "0", 0, "1405/02/05", "second invoice"),
               // "12" is another party than "0012".
               book("12", "999", "0", 0, "1405/02/01")};
    }
    // Amount and side are joined into one text per line, such as "700 بد", so a comparison covers
    // the value, its side and the order at once. The side is بد for a debit balance, بس for a
    // credit one and صف for zero.
    std::vector<QString> balances(const accounts::statements::PartyStatement& s) {
        std::vector<QString> out;
        for (const auto& l : s.lines) out.push_back(l.balance.toPlainText() + " " + l.side());
        return out;
    }
    // ids[0] is the advance, which is second in the statement, and ids[2] is the settling row that
    // the window test opens and deletes.
    std::vector<qint64> ids;
};
CLINIC_ON_ENGINES(StatementTest);

TEST_P(StatementTest, BalanceRunsOverAllRowsAndFilterOnlyChoosesWhichShow) {
    struct Case { DateFilter filter; std::vector<QString> shown; };
    // A filtered list does not start from zero. The day 1405/02/05 opens with the 700 carried from
    // earlier rows, so its lines are 700 - 700 = 0 and then 250. Spaces around a date are ignored.
    const std::vector<Case> cases = {
        {{}, {"1000 بد", "700 بد", "0 صف", "250 بد"}},
        // One date alone is that single day, not an open range.
        {{" 1405/02/05 ", ""}, {"0 صف", "250 بد"}},
        {{"", "1405/02/03"}, {"700 بد"}},
        {{"1405/02/02", "1405/02/05"}, {"700 بد", "0 صف", "250 بد"}},
        {{"1405/03/01", "1405/03/30"}, {}},
    };
    for (const Case& c : cases) {
        const auto s = accounts::statements::readStatement(db, "0012", c.filter);
        EXPECT_EQ(balances(s), c.shown) << c.filter.from.toStdString() << "-" << c.filter.to.toStdString();
        // The totals are the whole account's whatever the filter.
        EXPECT_EQ(s.bed, Money::whole(1250));
        // Credits are 300 + 700 = 1000 and debits 1000 + 250 = 1250, which leaves 250. The range
        // in 1405/03 shows no line and still has these totals.
        EXPECT_EQ(s.bes, Money::whole(1000));
        EXPECT_EQ(s.mandeh(), Money::whole(250));
        EXPECT_EQ(s.partyName, "Daroo Pakhsh");
    }
    const auto all = accounts::statements::readStatement(db, "0012");
    // The advance was booked first but stands second by its date.
    EXPECT_EQ(all.lines[1].row.text("sharh"), "advance");
    // A balance appears on one side only: 700 for the debtor leaves the creditor's column at zero.
    EXPECT_EQ(all.lines[1].creditorBalance(), Money());
    EXPECT_EQ(all.lines[1].debtorBalance(), Money::whole(700));
    // Reading never writes the balance back to the ledger.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab WHERE tash IS NOT NULL OR mandeh <> 0").toLongLong(), 0);
}

TEST_P(StatementTest, UndatedRowsComeFirstOnEveryEngineAndCountBeforeAFilteredDay) {
    const qint64 undated = book("0012", "50", "0", 0, "1405/02/01", "undated");
    // The date is removed directly in the table after booking. Database engines differ in where
    // they sort NULL, so the statement has to fix the place of such rows itself.
    db.exec("UPDATE hesab SET tarikh=NULL WHERE id=?", {undated});
    const auto all = accounts::statements::readStatement(db, "0012");
    // The size is asserted because the next lines index into the list.
    ASSERT_EQ(all.lines.size(), 5u);
    EXPECT_EQ(all.lines[0].row.text("sharh"), "undated");
    // The undated 50 shifts every later balance: 50, 1050, 750, 50, 300.
    EXPECT_EQ(balances(all), (std::vector<QString>{"50 بد", "1050 بد", "750 بد", "50 بد", "300 بد"}));
    // A filtered day starts from every row before it, the undated one included.
    EXPECT_EQ(balances(accounts::statements::readStatement(db, "0012", {"1405/02/05", ""})),
              (std::vector<QString>{"50 بد", "300 بد"}));
}

TEST_P(StatementTest, PagesOfOneRowGiveTheWholeStatement) {
    // Rows of one date follow by id across page ends; the balance carries from page to page.
    // Undated rows (an older program's) are pages of their own, never skipped.
    for (const char* amount : {"5", "7"}) {
        // The two amounts differ so that swapping the undated rows would change the first balance
        // from 5 to 7.
        const qint64 undated = book("0012", amount, "0", 0, "1405/02/09", "undated");
        db.exec("UPDATE hesab SET tarikh = NULL WHERE id = ?", {undated});
    }
    // The whole account, a closed range and a single day each start and stop the paging at another
    // place.
    for (const DateFilter& f : {DateFilter{}, DateFilter{"1405/02/02", "1405/02/05"}, DateFilter{"1405/02/05", ""}}) {
        accounts::statements::StatementPages pages(db, "0012", f);
        // The head brings the party and totals without lines; the pages below supply those.
        accounts::statements::PartyStatement paged = pages.head();
        // One row a page is the hardest split: a page ends between the two rows of 1405/02/05 and
        // between the two undated ones. Each page must go on from the last row's id and balance,
        // without repeating or skipping a row.
        while (!pages.atEnd())
            for (auto& l : pages.next(1)) paged.lines.push_back(l);
        const auto whole = accounts::statements::readStatement(db, "0012", f);
        EXPECT_EQ(balances(paged), balances(whole)) << f.from.toStdString();
        ASSERT_EQ(paged.lines.size(), whole.lines.size());
        // Equal balances alone would not show which rows were read, so the ids are compared as
        // well.
        for (size_t i = 0; i < whole.lines.size(); ++i)
            EXPECT_EQ(paged.lines[i].row.integer("id"), whole.lines[i].row.integer("id"));
    }
}

TEST_P(StatementTest, CreditorSideAndPartyWithoutRows) {
    book("77", "100", "0", 0, "1405/01/01");
    book("77", "0", "160.5", 0, "1405/01/02");
    // 100 - 160.5 is -60.5. It is shown as 60.5 on the creditor's side, without a sign.
    const auto s = accounts::statements::readStatement(db, "77");
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[1].side(), "بس");
    EXPECT_EQ(s.lines[1].creditorBalance(), Money::parse("60.5"));
    EXPECT_EQ(s.lines[1].debtorBalance(), Money());

    // An account without rows has no totals at all, which is different from totals of zero.
    // Callers have to test for a value before using one.
    const auto none = accounts::statements::readStatement(db, "404");
    EXPECT_TRUE(none.lines.empty());
    EXPECT_FALSE(none.bed.has_value());
    EXPECT_FALSE(none.mandeh().has_value());
}

TEST_P(StatementTest, CommandsRefusedWithoutTheirRights) {
    // Opening the statement and deleting a line hang on separate rights, so each is removed before
    // the call that needs it.
    state.rights.remove("ab_hesabdari");
    EXPECT_THROW(accounts::statements::requireOpen(state), InputError);
    state.rights.remove("ab_del_hesab");
    EXPECT_THROW(accounts::statements::deleteLine(db, state, ids[0]), InputError);
    // Four rows of "0012" and one of "12" are all still there, so the refusal comes before the
    // delete.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab").toLongLong(), 5);
}

TEST_P(StatementTest, WindowFiltersDeletesAndOpensDocuments) {
    // The window takes its party from the state when it is constructed, so this has to be set
    // first.
    state.accounts.Code_Tafzil_Entekhabi = "0012";
    // Document 41 is tied to the settling row, which becomes row 0 once the list is filtered to
    // its day.
    db.exec("UPDATE hesab SET code_fac=? WHERE id=?", {41, ids[2]});
    QList<qint64> opened;
    // The hook receives the document's number as its second argument. The lambda refers to a local
    // list, so the hook must be emptied before this test returns.
    modules::setHook(accounts::statements::OpenWarehouseDocumentHook, [&](AppState&, const QVariantList& args) {
        opened << args.value(1).toLongLong();
        return QVariant();
    });
    TF_List_Hesab_Moshtari w(state);
    QStringList told;
    // Messages are collected and questions answered with yes in place of dialogs, which would wait
    // for a user.
    w.tell = [&](const QString& m) { told << m; };
    w.ask = [](const QString&) { return true; };
    EXPECT_TRUE(w.windowTitle().contains("Daroo Pakhsh"));
    ASSERT_EQ(w.grid()->rowCount(), 4);
    // The balance label shows the account's 250, taken from all its rows.
    EXPECT_EQ(w.findChild<QLabel*>("L_Sum_Mandeh")->text(), Money::whole(250).toDisplayText());

    // Enter in a date box applies the dates, typed in Persian digits as at the desk.
    w.findChild<QLineEdit*>("E_Az_Tarikh")->setText(QStringLiteral("۱۴۰۵/۰۲/۰۵"));
    QTest::keyClick(w.findChild<QLineEdit*>("E_Az_Tarikh"), Qt::Key_Return);
    ASSERT_EQ(w.grid()->rowCount(), 2);
    // Column 6 is the running balance. Zero in the first line shows that the earlier 700 was
    // carried into the filtered day.
    EXPECT_EQ(w.grid()->item(0, 6)->text(), Money().toDisplayText());
    // A bound that names no day is refused and the list stays as it was.
    w.findChild<QLineEdit*>("E_Ta_Tarikh")->setText("1405/13/40");
    QTest::keyClick(w.findChild<QLineEdit*>("E_Ta_Tarikh"), Qt::Key_Return);
    // One message and an unchanged row count show that the refused bound was not applied in part.
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(w.grid()->rowCount(), 2);
    told.clear();
    w.findChild<QLineEdit*>("E_Ta_Tarikh")->clear();
    EXPECT_EQ(w.grid()->item(0, 7)->text(), "صف");

    // A letter on the document's row opens it; moving through the list does not.
    w.grid()->setCurrentCell(0, 0);
    // Down and up end on row 0 again, so the letter below is pressed on the row that has the
    // document.
    QTest::keyClick(w.grid(), Qt::Key_Down);
    QTest::keyClick(w.grid(), Qt::Key_Up);
    EXPECT_TRUE(opened.isEmpty());
    QTest::keyClick(w.grid(), Qt::Key_A);
    EXPECT_EQ(opened, QList<qint64>{41});
    // Emptying the hook drops the lambda before its captured list goes out of scope.
    modules::setHook(accounts::statements::OpenWarehouseDocumentHook, {});

    // Delete: refused without the right, else the row goes and the totals follow.
    state.rights.remove("ab_del_hesab");
    // The question would be answered with yes, so only the missing right can stop this delete.
    w.deleteCurrent();
    EXPECT_EQ(told, QStringList{accounts::ledger::noRightText()});
    state.rights["ab_del_hesab"] = 1;
    w.deleteCurrent();
    // The filter still holds after the delete: of the day's two rows the second invoice is left.
    ASSERT_EQ(w.grid()->rowCount(), 1);
    // Without the credit of 700 the account stands at 1250 - 300 = 950, though the list shows only
    // one line.
    EXPECT_EQ(w.findChild<QLabel*>("L_Sum_Mandeh")->text(), Money::whole(950).toDisplayText());
    EXPECT_FALSE(ledgerRow(db, ids[2]).has_value());
}

TEST_P(StatementTest, LongStatementShowsAPageAndReadsOnAtTheEndOfTheList) {
    // Twenty rows beyond a page make sure that a second, shorter page exists.
    const int n = TF_List_Hesab_Moshtari::PageSize + 20;
    {
        // A single transaction round the bookings saves a commit for every row.
        Transaction tx(db);
        // All rows share one date, so the page boundary can be placed by id alone.
        for (int i = 0; i < n; ++i) book("88", "10", "0", 0, "1405/03/01");
        tx.commit();
    }
    state.accounts.Code_Tafzil_Entekhabi = "88";
    TF_List_Hesab_Moshtari w(state);
    // The small size makes the page taller than the view. Showing the window and handling its
    // events then lays out the grid, which gives the scroll bar a range.
    w.resize(800, 400);
    w.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.grid()->rowCount(), TF_List_Hesab_Moshtari::PageSize);
    // The totals are the whole account's from the start.
    EXPECT_EQ(w.findChild<QLabel*>("L_Sum_Bed")->text(), Money::whole(10 * n).toDisplayText());
    QScrollBar* bar = w.grid()->verticalScrollBar();
    // Without a range, setting the bar to its maximum would change nothing and no further page
    // would be read.
    ASSERT_GT(bar->maximum(), 0);
    // Reaching the end of the bar is what makes the window append the remaining twenty rows.
    bar->setValue(bar->maximum());
    ASSERT_EQ(w.grid()->rowCount(), n);
    // The last balance is 10 times n, so the running sum went on from the first page and did not
    // restart.
    EXPECT_EQ(w.grid()->item(n - 1, 6)->text(), Money::whole(10 * n).toDisplayText());
}

TEST_P(StatementTest, PrintShowsPartyDashesForEmptyDateAndRowSums) {
    // The working date differs from the dates of the booked rows, so finding it in the text proves
    // that it was printed as such.
    state.Program_Tarikh = "1405/02/20";
    // Only the first bound is given. The same filter goes to the print data, where the empty bound
    // becomes "---".
    const auto s = accounts::statements::readStatement(db, "0012", {"1405/02/03", ""});
    QTemporaryDir out;
    const QString pdf = out.filePath("statement.pdf");
    ASSERT_EQ(report::writeReportPdf(report::templatePath(accounts::statements::StatementTemplate),
                                     accounts::statements::statementPrintData(db, state, s, {"1405/02/03", ""}), pdf),
              report::Outcome::PdfWritten);
    const QString text = test::pdfFileText(pdf);
    // Text comes back empty when the extracting tool is not installed, and the content then cannot
    // be judged.
    if (text.isEmpty()) GTEST_SKIP() << "no pdftotext";
    // "-300" is the printed row's own sum, 0 less 300. The account's balance of 250 would not
    // produce it.
    for (const QString& w : {QStringLiteral("Daroo Pakhsh"), QStringLiteral("0012"), QStringLiteral("---"),
                            QStringLiteral("1405/02/20"), QStringLiteral("advance"), QStringLiteral("-300")})
        EXPECT_TRUE(text.contains(w)) << w.toStdString() << "\n" << text.toStdString();
    // Both invoices lie on other days, so the word may not appear anywhere.
    EXPECT_FALSE(text.contains("invoice")) << text.toStdString();
}

}  // namespace
