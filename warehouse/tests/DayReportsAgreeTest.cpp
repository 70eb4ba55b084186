// The day's work summary and the report launcher's income by department read one day's visit
// lines by one rule: what counts as a service (no payment or refund line of any desk) and what
// a document owes (a sheet that keeps its money on itself owes its typed addition less its
// discount too). A reception service, a cash-desk receipt, a pharmacy sheet paid at the
// counter with a typed addition and discount, and its refund the next day.
#include "warehouse/tests/PharmacyFixture.h"
#include "warehouse/pharmacy/PharmacySheets.h"
#include "accounts/summaries/WorkSummary.h"
#include "core/report_launcher/ReportOperations.h"
#include "core/state/AppState.h"
#include "records/reports/IncomeReports.h"

namespace clinic::test {
namespace {

using namespace warehouse::pharmacy;

class DayReportsAgree : public PharmacyTest {
protected:
    void SetUp() override {
        PharmacyTest::SetUp();
        state.db = &db;
        state.Program_admin = true;
        if (!reportlauncher::findOperation(101)) records::reports::registerIncomeOperations();
        db.exec("DELETE FROM bakhshha WHERE code_bakhsh IN (3, 4, 9)");
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (3, 'Clinic'), (4, 'Desk'), (9, 'Pharmacy')");
        db.exec("UPDATE settinga SET code_darman_daryaft_sandogh = 900, code_bakhsh_sandogh = 4");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (40, 'N', 'F')");
    }
    // A visit line of reception or the cash desk, as their desks write it.
    void visitLine(qint64 code, qint64 bakhsh, qint64 darman, qint64 tedad, qint64 bed, qint64 bes) {
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_bakhsh, code_darman, tedad_darman, code_pay,"
                " code_user_insert, code_shift, code_noskheh, r_azad, r_bimar, r_bimeh, r_bed, r_bes)"
                " VALUES (?, '1403/02/10', 40, ?, ?, ?, 1, 5, 1, 0, ?, ?, 0, ?, ?)",
                {code, bakhsh, darman, tedad, W(bed).toVariant(), W(bed).toVariant(), W(bed).toVariant(),
                 W(bes).toVariant()});
    }
    // "department | services | payable | paid" of each report, by department name.
    QStringList summaryLines(const QString& day) {
        QStringList out;
        for (const auto& d : accounts::summaries::buildWorkSummary(db, state, accounts::summaries::Scope::workingDate(day))
                                 .departments)
            out << QStringList{d.name, QString::number(d.tedad), d.bed.toPlainText(), d.bes.toPlainText()}.join(" | ");
        out.sort();
        return out;
    }
    QStringList launcherLines(const QString& day) {
        ReportFilter f;
        f.fday = f.tday = day;
        const DataTable t = reportlauncher::Exec_Proc(db, state, 101, f);
        EXPECT_FALSE(reportlauncher::isFailureRow(t));
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << QStringList{t.value(r, "dept_name").toString(), QString::number(t.value(r, "tedad").toLongLong()),
                               Money::fromVariant(t.value(r, "r_bed")).toPlainText(),
                               Money::fromVariant(t.value(r, "r_bes")).toPlainText()}
                       .join(" | ");
        out.sort();
        return out;
    }
};

TEST_P(DayReportsAgree, ServicesAndPayableLineByLine) {
    visitLine(9001, 3, 500, 2, 100000, 0);      // two services at reception, not yet paid
    visitLine(9002, 4, 900, 1, 0, 100000);      // their payment at the cash desk
    // Three units of a drug, with an addition of 500 and a discount of 3000 typed on the
    // sheet, paid in full at the counter.
    Sheet s = savedSheet(2, 40);
    add(s.code_noskheh, 102, 3);
    s = *loadSheet(db, s.code_noskheh);
    ASSERT_TRUE(startEdit(state, s));
    s.r_mabeh = W(500);
    s.r_takhfif = W(3000);
    rebalance(s);
    s.r_bes = s.r_bed;
    ASSERT_EQ(saveSheet(db, state, Mode::Editing, s), QString());
    const Money payable = loadSheet(db, s.code_noskheh)->r_bed;
    ASSERT_EQ(payable, W(3 * 5400 + 500 - 3000));

    const QString day1 = "1403/02/10";
    const QStringList expected1{"Clinic | 2 | 100000 | 0", "Desk | 0 | 0 | 100000",
                                "Pharmacy | 3 | " + payable.toPlainText() + " | " + payable.toPlainText()};
    EXPECT_EQ(summaryLines(day1), expected1);
    EXPECT_EQ(launcherLines(day1), expected1);

    // The next day 5400 is handed back for a returned unit: a refund line of its own, money
    // but no service, on a day with nothing else.
    state.Program_Tarikh = "1403/02/11";
    s = *loadSheet(db, s.code_noskheh);
    ASSERT_TRUE(startEdit(state, s));
    s.r_bes = payable - W(5400);
    ASSERT_EQ(saveSheet(db, state, Mode::Editing, s), QString());
    // The sheet's addition and discount belong to the day of its lines, not again to the day
    // of its refund.
    const QStringList expected2{"Pharmacy | 0 | 0 | -5400"};
    EXPECT_EQ(summaryLines("1403/02/11"), expected2);
    EXPECT_EQ(launcherLines("1403/02/11"), expected2);
    // Both days together: the sheet once.
    ReportFilter both;
    both.fday = "1403/02/10";
    both.tday = "1403/02/11";
    const DataTable t = reportlauncher::Exec_Proc(db, state, 101, both);
    Money bed;
    for (int r = 0; r < t.rowCount(); ++r) bed = bed + Money::fromVariant(t.value(r, "r_bed"));
    EXPECT_EQ(bed, W(100000) + payable);
    EXPECT_EQ(accounts::summaries::buildWorkSummary(db, state, accounts::summaries::Scope::dateRange("1403/02/10", "1403/02/11"))
                  .visits.bed,
              W(100000) + payable);
}

CLINIC_ON_ENGINES(DayReportsAgree);

}  // namespace
}  // namespace clinic::test
