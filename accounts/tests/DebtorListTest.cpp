/*
 * Checks the lists of patients and of ledger accounts that owe money or are owed it, from the SQL
 * sums up to the windows, the named hook and the printed PDF. The fixture books a small set of
 * visit lines around one period, and the tests compare balances worked out by hand from them.
 * Patient rows flow from patientBalances into withBroughtForward and from there into the print
 * data, so a changed fixture line shifts the expected figures in several tests. The window tests
 * also share the fixture's state object, through which conditions go in and the chosen patient
 * code comes back.
 */
#include "accounts/statements/DebtorLists.h"
#include "accounts/statements_ui/BalanceListWindows.h"
#include "accounts/tests/LedgerFixture.h"
#include "core/db/Schema.h"
#include "core/errors/InputError.h"
#include "core/module/NamedHooks.h"
#include "core/report/ReportTemplates.h"
#include "core/tests/PdfText.h"
#include "reception/search/ReportFilter.h"

#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace clinic;
using namespace clinic::accounts;
using accounts::statements::BalanceSide;
using accounts::statements::VisitConditions;

namespace {

class DebtorListTest : public test::LedgerFixture {
protected:
    // The base set-up comes first because the tables and rows below are written through its db.
    // Patient 2 and code 0 deliberately get visit lines but no bimaran row: both still appear in
    // the all-time list, so a missing patient record must not drop a balance.
    void SetUp() override {
        LedgerFixture::SetUp();
        // The visit and patient tables belong to reception and the registry; these columns are all the lists read.
        schema::ensureTable(db, "morajeat", {"code_morajeh INTEGER NOT NULL", "code_bimar INTEGER", "tarikh VARCHAR(10)",
                                             "r_bed {MONEY} DEFAULT 0 NOT NULL", "r_bes {MONEY} DEFAULT 0 NOT NULL"});
        schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL", "name VARCHAR(50)", "famil VARCHAR(50)",
                                            "tel VARCHAR(20)"});
        for (qint64 p : {1, 3, 4, 5})
            db.exec("INSERT INTO bimaran (code_bimar, name, famil, tel) VALUES (?,?,?,?)",
                    {p, QString("Name%1").arg(p), QString("Famil%1").arg(p), QString("0912%1").arg(p)});
        // Period 1405/02/01 - 1405/02/30.
        line(1, "500", "100", "1405/02/03");
        line(1, "0", "150", "1405/01/10");   // paid in advance before the period
        line(2, "100", "100", "1405/02/04"); // balances to 0 in the period
        line(2, "70", "0", "1405/01/04");
        line(3, "0", "80", "1405/02/05");
        line(4, "900.25", "0", "1405/02/06");
        line(4, "50", "0", "1405/03/01");    // after the period
        line(5, "0", "500", "1405/02/07");
        line(0, "30", "0", "1405/02/08");    // walk-in lines sum under code 0
    }
    // Books one visit line, with bed as the debit and bes as the credit. The amounts come as text
    // so that fractions such as 900.25 reach Money exactly, without passing through a double.
    void line(qint64 bimar, const char* bed, const char* bes, const char* tarikh) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, r_bed, r_bes) VALUES (?,?,?,?,?)",
                {++n, bimar, tarikh, Money::parse(bed).toVariant(), Money::parse(bes).toVariant()});
    }
    // The range is given twice: as a condition for the searched lines and as plain from and to
    // dates, which the brought-forward sums and the print heading need. Both must name the same
    // days. The condition uses the alias m, so it fits just those statements that call the visit
    // table m. Comparing dates as text works because year, month and day are zero-padded.
    static VisitConditions period() {
        return {Conditions().add("m.tarikh BETWEEN ? AND ?", {"1405/02/01", "1405/02/30"}), "1405/02/01", "1405/02/30"};
    }
    // Turns each row into "code balance" and keeps the order, so one comparison checks membership,
    // amounts and sorting. Patient 1 with 500 debit and 100 credit in the period becomes "1 400".
    static std::vector<QString> summary(const std::vector<accounts::statements::PatientBalanceRow>& rows) {
        std::vector<QString> out;
        for (const auto& r : rows) out.push_back(QString::number(r.codeBimar) + " " + r.mandeh().toPlainText());
        return out;
    }
    // Last code_morajeh handed out; line() increments it first, so numbering starts at 1 in each
    // test.
    qint64 n = 0;
};
CLINIC_ON_ENGINES(DebtorListTest);

TEST_P(DebtorListTest, PatientSidesOverTheSearchedLines) {
    const auto debtors = accounts::statements::patientBalances(db, period(), BalanceSide::Debtors);
    // Largest debt first. Patient 2 is missing because 100 - 100 leaves 0 in the period, and a
    // zero balance belongs to neither side.
    EXPECT_EQ(summary(debtors), (std::vector<QString>{"4 900.25", "1 400", "0 30"}));
    EXPECT_EQ(debtors[1].name, "Name1 Famil1");
    EXPECT_EQ(debtors[1].tel, "09121");
    EXPECT_EQ(debtors[1].bed, Money::whole(500));
    EXPECT_EQ(debtors[1].bes, Money::whole(100));
    // Creditors keep their negative sign and run from the largest credit down: -500 before -80.
    EXPECT_EQ(summary(accounts::statements::patientBalances(db, period(), BalanceSide::Creditors)),
              (std::vector<QString>{"5 -500", "3 -80"}));
    // Without conditions the period is all time: patient 2 now owes 70.
    EXPECT_EQ(summary(accounts::statements::patientBalances(db, {}, BalanceSide::Debtors)),
              (std::vector<QString>{"4 950.25", "1 250", "2 70", "0 30"}));
}

TEST_P(DebtorListTest, ConditionValuesAreBoundNeverPasted) {
    // Pasted into the SQL, the quote would end the literal and the OR would match every line.
    // Bound, the whole text is one value that equals no tarikh, so the result is empty.
    const VisitConditions hostile{Conditions().add("m.tarikh = ?", {"1405/02/03' OR '1'='1"}), {}, {}};
    EXPECT_TRUE(accounts::statements::patientBalances(db, hostile, BalanceSide::Debtors).empty());
    EXPECT_TRUE(accounts::statements::withBroughtForward(db, hostile, {}).empty());
    // A condition without dates takes in all of patient 4's lines: 900.25 + 50 = 950.25.
    const VisitConditions one{Conditions().add("m.code_bimar = ?", {4}), {}, {}};
    EXPECT_EQ(summary(accounts::statements::patientBalances(db, one, BalanceSide::Debtors)), (std::vector<QString>{"4 950.25"}));
}

TEST_P(DebtorListTest, BroughtForwardAndTotalBalances) {
    const auto list = accounts::statements::patientBalances(db, period(), BalanceSide::Debtors);
    const auto rows = accounts::statements::withBroughtForward(db, period(), list);
    ASSERT_EQ(rows.size(), 3u);
    struct Expect { qint64 code; const char* period; const char* before; const char* total; };
    // The total covers all dates, so it is not simply period plus brought forward. Patient 4 has
    // 900.25 + 0 but a total of 950.25, because the 50 booked after the period counts too. Patient
    // 1 has no later line, so 400 - 150 = 250.
    const Expect expected[] = {{4, "900.25", "0", "950.25"}, {1, "400", "-150", "250"}, {0, "30", "0", "30"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].period.codeBimar, expected[i].code);
        EXPECT_EQ(rows[i].period.mandeh(), Money::parse(expected[i].period)) << expected[i].code;
        EXPECT_EQ(rows[i].before, Money::parse(expected[i].before)) << expected[i].code;
        EXPECT_EQ(rows[i].total, Money::parse(expected[i].total)) << expected[i].code;
    }
    // No from-date: brought forward, total and period balance are all one figure.
    const auto allTime = accounts::statements::withBroughtForward(db, {}, accounts::statements::patientBalances(db, {}, BalanceSide::Debtors));
    for (const auto& r : allTime) {
        EXPECT_EQ(r.before, r.total) << r.period.codeBimar;
        EXPECT_EQ(r.period.mandeh(), r.total) << r.period.codeBimar;
    }
}

TEST_P(DebtorListTest, BroughtForwardOfAListLongerThanOneStatement) {
    // Patients 100..1099 owe their code in the period and paid 1 before it; each keeps its own
    // figures across the statements the list is summed in.
    {
        Transaction tx(db);
        for (qint64 p = 100; p < 1100; ++p) {
            // For patient 250 this gives 250 in the period, -1 before it and 249 in total, so
            // figures swapped between patients would show. The temporary QByteArray lives until
            // the call ends, which keeps its constData pointer valid.
            line(p, QByteArray::number(p).constData(), "0", "1405/02/10");
            line(p, "0", "1", "1405/01/10");
        }
        tx.commit();
    }
    const auto rows = accounts::statements::withBroughtForward(db, period(), accounts::statements::patientBalances(db, period(), BalanceSide::Debtors));
    // The 1000 patients booked here plus the fixture's debtors 4, 1 and 0.
    ASSERT_EQ(rows.size(), 1003u);
    for (const auto& r : rows) {
        if (r.period.codeBimar < 100) continue;
        ASSERT_EQ(r.before, Money::whole(-1)) << r.period.codeBimar;
        ASSERT_EQ(r.total, Money::whole(r.period.codeBimar - 1)) << r.period.codeBimar;
    }
}

TEST_P(DebtorListTest, ClosedListHandsBackTheCurrentPatient) {
    const std::vector<accounts::statements::PatientBalanceRow> list = {{0, {}, {}, {}, {}}, {7, {}, {}, {}, {}}, {-3, {}, {}, {}, {}}};
    struct Case { int current; qint64 code; };
    // Row -1 means no current row and 3 lies past the end; both give 0. Row 2 exists, but its code
    // -3 is not positive, so it gives 0 as well.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 7}, Case{2, 0}, Case{3, 0}})
        EXPECT_EQ(accounts::statements::handBackCode(list, c.current), c.code) << c.current;
    EXPECT_EQ(accounts::statements::handBackCode({}, 0), 0);

    // A value no row carries, so the 1 found after the key press must have been written by the
    // window.
    state.Code_Bimar_Entekhabi = 99;
    state.Program_Debug = true;   // the list's statement is traced with its values
    // The constructor already runs the list's statement, so tracing has to be on before this line
    // and can go off right after it.
    PatientBalanceList w(state, period(), BalanceSide::Debtors);
    state.Program_Debug = false;
    EXPECT_GE(w.width(), 600) << "opens at a size to read its rows, not its grid's bare hint";
    EXPECT_GE(w.height(), 400);
    // The search condition stands twice in the statement, so its two dates are bound twice, in the
    // same order.
    EXPECT_TRUE(db.scalar("SELECT sql_text FROM sql_text_log").toString().endsWith("[1405/02/01, 1405/02/30, 1405/02/01, 1405/02/30]"));
    ASSERT_EQ(w.grid()->rowCount(), 3);
    // Rows are 4, 1, 0 by falling debt, so grid row 1 is patient 1.
    w.grid()->setCurrentCell(1, 0);
    QTest::keyClick(w.grid(), Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 1);

    // The hook takes the search's conditions as an argument; an empty list hands back 0.
    const QVariant none = QVariant::fromValue(VisitSearch{Conditions().add("m.code_bimar = ?", {12345}), {}, {}});
    // The hook blocks in a modal dialog. The timer must be queued before the call: it fires inside
    // the dialog's own event loop and closes it, otherwise the test would hang.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "TF_List_Bestankaran" && top->isVisible()) static_cast<QDialog*>(top)->reject();
    });
    EXPECT_EQ(modules::callHook("TF_List_Bestankaran", state, {QVariant(), none}).toLongLong(), 0);
    // The earlier choice of patient 1 is overwritten, not kept, when nothing is handed back.
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 0);

    // Called without them (as admission does), the list follows the search this login made last.
    reception::search::ReportFilter last;
    last.conditions.add("m.code_bimar = ?", {5});
    reception::search::publish(state, last);
    // Accepted this time, without choosing a row: patient 5, the one creditor the published search
    // leaves, is handed back.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "TF_List_Bestankaran" && top->isVisible()) static_cast<QDialog*>(top)->accept();
    });
    EXPECT_EQ(modules::callHook("TF_List_Bestankaran", state).toLongLong(), 5);
}

TEST_P(DebtorListTest, AccountSidesPerDetailCode) {
    db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari, code_tafzil) VALUES (?,?,?)", {5, "Supplier", "0012"});
    book("0012", "0", "400");
    book("0012", "100", "0");
    book("12", "75", "0");                         // another party than "0012"
    book("EVEN", "60", "0");
    book("EVEN", "0", "60");                       // debit equal to credit: in neither list
    book("9", "1000", "0");
    book("9", "0", "1");

    // An account without a moshtari row has an empty name, which leaves two spaces in the text, as
    // in "9  999" from 1000 - 1.
    auto listed = [&](BalanceSide side) {
        std::vector<QString> out;
        for (const auto& r : accounts::statements::accountBalances(db, side))
            out.push_back(r.codeTafzil + " " + r.name + " " + r.mandeh().toPlainText());
        return out;
    };
    EXPECT_EQ(listed(BalanceSide::Debtors), (std::vector<QString>{"9  999", "12  75"}));
    EXPECT_EQ(listed(BalanceSide::Creditors), (std::vector<QString>{"0012 Supplier -300"}));

    struct Case { qint64 tag; const char* caption; };
    for (const Case c : {Case{0, " بدهكاران "}, Case{10, " بستانكاران "}}) {
        // The tag picks the side, 0 for debtors and 10 for creditors, and must be set before the
        // window is constructed.
        state.accounts.Tag_F_Bedehkaran = c.tag;
        TF_Bedehkaran w(state);
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w.grid()->rowCount(), c.tag == 0 ? 2 : 1);
    }

    // A missing right refuses with InputError; the value 1 lets the call through.
    state.rights.remove("ab_view_hesab");
    EXPECT_THROW(accounts::statements::requireAccountLists(state), InputError);
    state.rights["ab_view_hesab"] = 1;
    EXPECT_NO_THROW(accounts::statements::requireAccountLists(state));
}

TEST_P(DebtorListTest, BroughtForwardPrintShowsPeriodAndBothBalances) {
    const auto rows = accounts::statements::withBroughtForward(db, period(), accounts::statements::patientBalances(db, period(), BalanceSide::Debtors));
    // The directory is deleted with this object, so it must outlive the reading of the PDF below.
    QTemporaryDir out;
    const QString pdf = out.filePath("debtors.pdf");
    ASSERT_EQ(report::writeReportPdf(report::templatePath(accounts::statements::DebtorsBroughtForwardTemplate),
                                     accounts::statements::broughtForwardPrintData(rows, period()), pdf),
              report::Outcome::PdfWritten);
    const QString text = test::pdfFileText(pdf);
    // Writing the PDF has been asserted by now, so a machine without the text tool skips just the
    // content checks.
    if (text.isEmpty()) GTEST_SKIP() << "no pdftotext";
    // Sums: period 1,330.25, brought forward -150, total 1,230.25.
    for (const QString& w : {QStringLiteral("1405/02/01"), QStringLiteral("1405/02/30"), QStringLiteral("Name1 Famil1"),
                            QStringLiteral("-150"), QStringLiteral("1,330.25"), QStringLiteral("1,230.25")})
        EXPECT_TRUE(text.contains(w)) << w.toStdString() << "\n" << text.toStdString();
}

}  // namespace
