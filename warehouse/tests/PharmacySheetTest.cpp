#include "warehouse/tests/PharmacyFixture.h"
#include "warehouse/pharmacy/SheetPayment.h"
#include "warehouse/pharmacy/PharmacyPrints.h"
#include "warehouse/pharmacy/PharmacySearch.h"
#include "warehouse/pharmacy/PharmacySchema.h"
#include "reception/balance/BalanceCopies.h"
#include "core/state/AppState.h"
#include "accounts/balance/PatientBalance.h"
#include "accounts/daily_cash/DailyCash.h"
#include "accounts/posting/IncomePosting.h"
#include "accounts/statements/DebtorLists.h"
#include "accounts/summaries/WorkSummary.h"
#include "insurance/deletes/SheetDeletes.h"
#include "insurance/sheets/Sheets.h"
#include "records/sheet/SheetMoney.h"
#include "records/sheet/SheetPayableStep.h"
#include "reception/visit/SheetPaymentLine.h"
#include "reception/visit/VisitListQuery.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/DeskContext.h"
#include "reception/admission/VisitEditDelete.h"
#include "reception/visit/VisitStore.h"
#include "reception/bulk_edit/ListedVisits.h"

#include <QTextDocument>

namespace clinic::test {
namespace {

using namespace warehouse::pharmacy;

class PharmacySheet : public PharmacyTest {};

TEST_P(PharmacySheet, TotalsSplitInsuredAndFreeLinesAndLinesWaitForTheIssue) {
    const Sheet s = savedSheet(2, 40);
    const qint64 a = add(s.code_noskheh, 101, 2);          // 24000 / 6000 / 18000
    add(s.code_noskheh, 101, 2, true);                      // free: 24000 / 24000 / 0
    add(s.code_noskheh, 103, 1);                            // 7000 / 2100 / 4900
    const Sheet t = *loadSheet(db, s.code_noskheh);
    EXPECT_EQ(t.r_azad_kol, W(55000));
    EXPECT_EQ(t.r_bimar_kol, W(32100));
    EXPECT_EQ(t.r_noskheh, W(31000));
    EXPECT_EQ(t.r_bimar, W(8100));
    EXPECT_EQ(t.r_bimeh, W(22900));
    EXPECT_EQ(t.r_bed, W(32100));
    EXPECT_EQ(t.r_bes, W(33000));
    EXPECT_EQ(t.r_mandeh, W(-900));

    const Row l = line(a);
    EXPECT_EQ(l.integer("radif"), 1);
    EXPECT_EQ(l.integer("code_bimar"), 40);
    EXPECT_EQ(l.integer("code_bakhsh"), 9);
    EXPECT_EQ(l.text("tarikh"), "1403/02/10");
    EXPECT_EQ(l.integer("code_user_insert"), 5);
    EXPECT_EQ(money(l, "r_bed"), W(6000));
    EXPECT_EQ(money(l, "r_bes"), W(0));
    // The automatic issue's pending rule takes every pharmacy line.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_noskheh = ? AND code_daro = 2 AND tedad_darman > 0"
                        " AND LENGTH(barcode) > 0 AND (ID_Anbar_Hdr IS NULL OR ID_Anbar_Hdr < 1)",
                        {s.code_noskheh}).toLongLong(),
              3);
}

// Money taken at the pharmacy counter is money taken: a paid sheet leaves its patient owing
// nothing, and the day's cash figures (the cash desk's summary, the daily cash report, the
// income the ledger is credited with) count the payment once. The payment follows the sheet:
// its patient, its paid amount and its deletion.
TEST_P(PharmacySheet, APaidSheetIsMoneyTaken) {
    drug(104, 2, 9, 4, "50014", "6260000000014", 23400, 23400, 0);
    const QString day = "1403/02/10";
    auto balance = [&](qint64 patient) { return accounts::mandehBimar(db, patient); };
    auto cashFigures = [&] {
        const auto summary = accounts::summaries::buildWorkSummary(
            db, state, accounts::summaries::Scope::userShiftDate(5, 1, day));
        accounts::dailycash::Input in;
        in.codeUser = 5;
        in.codeShift = 1;
        in.tarikh = day;
        return QList<Money>{summary.cash.amount.value_or(Money()), accounts::dailycash::paymentKinds(db, in).cash.amount,
                            accounts::income::dayIncome(db, day)};
    };
    auto paid = [&](qint64 sheet, qint64 amount, qint64 patient) {
        Sheet s = *loadSheet(db, sheet);
        ASSERT_TRUE(startEdit(state, s));
        s.r_bes = W(amount);
        s.code_bimar = patient;
        ASSERT_EQ(saveSheet(db, state, Mode::Editing, s), QString());
    };

    std::vector<qint64> sheets;
    for (int i = 0; i < 5; ++i) {
        const Sheet s = savedSheet(2, 40);
        add(s.code_noskheh, 104, 1);   // the counter takes the rounded 24000
        paid(s.code_noskheh, 23400, 40);
        sheets.push_back(s.code_noskheh);
    }
    EXPECT_EQ(balance(40), W(0));
    EXPECT_EQ(cashFigures(), QList<Money>(3, W(5 * 23400)));
    for (const auto& d : accounts::debtors(db)) EXPECT_NE(d.code, 40);
    // The payment is no drug line of the sheet.
    EXPECT_EQ(sheetLines(db, sheets[0]).size(), 1u);
    EXPECT_EQ(loadSheet(db, sheets[0])->r_bimar_kol, W(23400));

    // The sheet changes hands: its debt and its payment go together.
    paid(sheets[0], 23400, 41);
    EXPECT_EQ(balance(40), W(0));
    EXPECT_EQ(balance(41), W(0));
    // Nothing paid: the patient owes the sheet, and the cash is that much less.
    paid(sheets[1], 0, 40);
    EXPECT_EQ(balance(40), W(23400));
    EXPECT_EQ(cashFigures(), QList<Money>(3, W(4 * 23400)));
    // A deleted sheet takes its payment with it.
    ASSERT_EQ(deleteSheet(db, state, sheets[2]), QString());
    EXPECT_EQ(balance(40), W(23400));
    EXPECT_EQ(cashFigures(), QList<Money>(3, W(3 * 23400)));

    // Admission neither edits nor deletes the payment line on its own: it follows the sheet.
    const qint64 payment = paymentLine(db, sheets[3]);
    ASSERT_GT(payment, 0);
    for (const char* r : {"ab_delete_darman", "ab_edit_darman"}) state.rights.insert(r, 1);
    reception::admission::DeskContext desk(db, state);
    const auto stored = reception::visit::load(db, payment);
    ASSERT_TRUE(stored);
    EXPECT_EQ(reception::admission::canDelete(desk, *stored), reception::admission::msg::SheetPaymentLine);
    EXPECT_EQ(reception::admission::canEdit(desk, *stored), reception::admission::msg::SheetPaymentLine);
    // A percentage of the listed paid amounts leaves the payment line as its sheet says.
    Conditions listed;
    listed.add("m.code_bimar = ?", {40});
    reception::bulkedit::editPaidAmounts(desk, listed, 50);
    EXPECT_EQ(reception::visit::load(db, payment)->money("r_bes"), W(23400));
    // The insurance desk's delete of the sheet with its lines takes the payment too.
    EXPECT_EQ(insurance::sheetdeletes::deleteSheetWithLines(db, state, sheets[3], std::nullopt), 1);
    EXPECT_FALSE(reception::visit::load(db, payment));
    EXPECT_EQ(balance(40), W(23400));
    EXPECT_EQ(cashFigures(), QList<Money>(3, W(2 * 23400)));
}

TEST_P(PharmacySheet, PaidAmountRoundingOnTheSheet) {
    drug(104, 2, 9, 4, "50014", "6260000000014", 23400, 23400, 0);
    drug(105, 2, 9, 5, "50015", "6260000000015", 24000, 24000, 0);
    const struct {
        qint64 drug;
        qint64 paid, remaining;
    } cases[] = {{104, 24000, -600}, {105, 24000, 0}};
    for (const auto& c : cases) {
        const Sheet s = savedSheet();
        add(s.code_noskheh, c.drug, 1);
        const Sheet t = *loadSheet(db, s.code_noskheh);
        EXPECT_EQ(t.r_bes, W(c.paid)) << c.drug;
        EXPECT_EQ(t.r_mandeh, W(c.remaining)) << c.drug;
    }
    const Sheet empty = savedSheet();
    Transaction tx(db);
    computeTotals(db, empty.code_noskheh);
    tx.commit();
    EXPECT_EQ(loadSheet(db, empty.code_noskheh)->r_bes, W(0));
}

TEST_P(PharmacySheet, DrugOutsideTheInsurersCatalogueIsStoredWithoutAmounts) {
    drug(201, 3, 9, 1, "60011", "6260000000201", 9000, 9000, 0);
    const Sheet s = savedSheet(2);
    const Row l = line(add(s.code_noskheh, 201, 1));
    EXPECT_EQ(money(l, "r_azad"), W(0));
    EXPECT_EQ(l.integer("tedad_darman"), 1);
    EXPECT_EQ(loadSheet(db, s.code_noskheh)->r_azad_kol, W(0));
}

TEST_P(PharmacySheet, EditedLineKeepsItsRowNumberAndRetotals) {
    const Sheet s = savedSheet();
    const qint64 first = add(s.code_noskheh, 101, 1);
    add(s.code_noskheh, 102, 1);
    LineInput edit;
    edit.code_morajeh = first;
    edit.code_darman = 103;
    edit.tedad = 2;
    edit.rowVersion = line(first).integer("row_version");
    ASSERT_TRUE(postLine(db, state, Mode::Editing, s.code_noskheh, edit).posted());
    const Row l = line(first);
    EXPECT_EQ(l.integer("radif"), 1);
    EXPECT_EQ(l.integer("code_darman"), 103);
    EXPECT_EQ(money(l, "r_azad"), W(14000));
    EXPECT_EQ(loadSheet(db, s.code_noskheh)->r_azad_kol, W(14000 + 5400));
    EXPECT_EQ(line(add(s.code_noskheh, 101, 1)).integer("radif"), 3);

    // An edit over a line another workstation changed meanwhile is refused.
    EXPECT_THROW(postLine(db, state, Mode::Editing, s.code_noskheh, edit), StaleRowError);
}

TEST_P(PharmacySheet, LinesAndTotalsAreWrittenTogetherOrNotAtAll) {
    const Sheet s = savedSheet();
    add(s.code_noskheh, 101, 1);
    LineInput good;
    good.code_darman = 102;
    LineInput gone;
    gone.code_morajeh = 987654;   // deleted meanwhile
    gone.code_darman = 101;
    EXPECT_THROW(postLines(db, state, Mode::Adding, s.code_noskheh, {good, gone}), StaleRowError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_noskheh = ?", {s.code_noskheh}).toLongLong(), 1);
    EXPECT_EQ(loadSheet(db, s.code_noskheh)->r_azad_kol, W(12000));

    // Several lines (the picker's basket) in one post.
    LineInput again = good;
    const LinePost p = postLines(db, state, Mode::Adding, s.code_noskheh, {good, again});
    ASSERT_TRUE(p.posted());
    EXPECT_EQ(p.codes.size(), 2u);
    EXPECT_EQ(loadSheet(db, s.code_noskheh)->r_azad_kol, W(12000 + 2 * 5400));
}

TEST_P(PharmacySheet, RightsAreCheckedBeforeAnyWrite) {
    Sheet s = savedSheet();
    const qint64 l = add(s.code_noskheh, 101, 1);
    state.rights.insert("ab_edit_noskheh", 0);
    state.rights.insert("ab_del_noskheh", 0);
    EXPECT_FALSE(startEdit(state, s));
    s.code_bimar = 99;
    EXPECT_EQ(saveSheet(db, state, Mode::Editing, s), " عدم مجوز ");
    LineInput edit;
    edit.code_morajeh = l;
    edit.code_darman = 102;
    EXPECT_EQ(postLine(db, state, Mode::Editing, s.code_noskheh, edit).refusal, " عدم مجوز ");
    EXPECT_EQ(deleteSheet(db, state, s.code_noskheh), " عدم مجوز ");
    EXPECT_EQ(line(l).integer("code_darman"), 101);
    EXPECT_EQ(loadSheet(db, s.code_noskheh)->code_bimar, 0);
    state.rights.insert("ab_insert_noskheh", 0);
    EXPECT_FALSE(newSheet(db, state).has_value());
}

TEST_P(PharmacySheet, TypedAmountsUseTheOnePayableRuleAndNeverOverwriteLineTotals) {
    Sheet s = savedSheet();
    add(s.code_noskheh, 101, 1);          // patient 3000
    add(s.code_noskheh, 102, 1, true);    // free: patient 5400
    Sheet screen = *loadSheet(db, s.code_noskheh);
    ASSERT_TRUE(startEdit(state, screen));
    screen.r_mabeh = W(600);
    screen.r_takhfif = W(1000);
    screen.r_bes = W(5000);
    rebalance(screen);
    EXPECT_EQ(screen.r_bed, W(3000 + 5400 + 600 - 1000));   // free lines included
    EXPECT_EQ(screen.r_mandeh, W(8000 - 5000));
    // Another workstation adds a line while the screen holds the old totals.
    add(s.code_noskheh, 103, 1);          // patient 2100
    ASSERT_EQ(saveSheet(db, state, Mode::Editing, screen), QString());
    EXPECT_EQ(screen.r_bimar_kol, W(10500));
    EXPECT_EQ(screen.r_bed, W(10500 + 600 - 1000));
    EXPECT_EQ(screen.r_bes, W(5000));
    EXPECT_EQ(screen.r_mandeh, W(10100 - 5000));
    EXPECT_EQ(screen.code_user_edit, 5);
}

TEST_P(PharmacySheet, DeleteTakesTheLinesWithTheSheet) {
    const Sheet s = savedSheet();
    for (qint64 d : {101, 102, 103}) add(s.code_noskheh, d, 1);
    EXPECT_EQ(deleteSheet(db, state, s.code_noskheh), QString());
    EXPECT_FALSE(loadSheet(db, s.code_noskheh).has_value());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_noskheh = ?", {s.code_noskheh}).toLongLong(), 0);
}

TEST_P(PharmacySheet, TwoWorkstationsAddToOneSheetWithDistinctRowNumbers) {
    const Sheet s = savedSheet();
    auto second = openSecond();
    add(s.code_noskheh, 101, 1);
    LineInput in;
    in.code_darman = 102;
    ASSERT_TRUE(postLine(*second, state, Mode::Adding, s.code_noskheh, in).posted());
    add(s.code_noskheh, 103, 1);
    const Rows rows = sheetLines(db, s.code_noskheh);
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i].integer("radif"), i + 1);
    EXPECT_EQ(loadSheet(db, s.code_noskheh)->r_azad_kol, W(12000 + 5400 + 7000));
}

TEST_P(PharmacySheet, ReceiptAndAmountsPrintAtOnce) {
    const Sheet s = savedSheet(2, 0);
    add(s.code_noskheh, 101, 2);
    const report::Rendered receipt = renderReceipt(db, s.code_noskheh);
    ASSERT_TRUE(receipt.ok) << receipt.error.toStdString();
    EXPECT_TRUE(receipt.html.contains("Drug 101"));
    EXPECT_TRUE(receipt.html.contains("24,000"));
    QString pdf;
    EXPECT_EQ(printNow(receipt, "ghabz_test", &pdf), QString());
    const report::Rendered amounts = renderAmountsOnSheet(db, s.code_noskheh);
    ASSERT_TRUE(amounts.ok);
    EXPECT_TRUE(amounts.html.contains("24,000"));
}

// What a sheet adds to its patient's balance is the sheet's own balance (payable less paid),
// whatever its lines hold: a discount or addition typed on the sheet, and the subsidy and
// supplementary shares, which the payable takes off. Every figure of the balance says the
// same; the day's cash figures count what was paid.
TEST_P(PharmacySheet, ASheetAddsExactlyItsOwnBalanceToThePatient) {
    drug(104, 2, 9, 4, "50014", "6260000000014", 23400, 23400, 0);
    drug(106, 2, 9, 6, "50016", "6260000000016", 5000, 3500, 1500);
    db.exec("UPDATE darmanha SET r_yaraneh = ?, r_mokammel = ? WHERE code_darman = 106",
            {W(200).toVariant(), W(300).toVariant()});
    const QString day = "1403/02/10";
    for (qint64 p : {40, 41, 42})
        db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (?, 'N', 'F')", {p});
    // The balance as each place shows it: the rule, both sums, the registry's copy, the
    // running balance of the patient's last line, the brought-forward list.
    auto figures = [&](qint64 patient) {
        const Row last = db.first("SELECT r_mandeh, tash FROM morajeat WHERE code_bimar = ?"
                                  " ORDER BY tarikh DESC, code_morajeh DESC LIMIT 1", {patient});
        const Money running = last.text("tash") == QStringLiteral("بس") ? -money(last, "r_mandeh") : money(last, "r_mandeh");
        const Money copy = Money::fromVariant(db.scalar("SELECT bedehi FROM bimaran WHERE code_bimar = ?", {patient}));
        accounts::statements::PatientBalanceRow row;
        row.codeBimar = patient;
        const auto forward = accounts::statements::withBroughtForward(db, {}, {row});
        return QList<Money>{accounts::mandehBimar(db, patient), accounts::patientSums(db, patient).mandeh(), copy,
                            running, forward.front().total};
    };
    auto cash = [&] {
        const auto summary = accounts::summaries::buildWorkSummary(
            db, state, accounts::summaries::Scope::userShiftDate(5, 1, day));
        accounts::dailycash::Input in;
        in.codeUser = 5;
        in.codeShift = 1;
        in.tarikh = day;
        return QList<Money>{summary.cash.amount.value_or(Money()), accounts::dailycash::paymentKinds(db, in).cash.amount,
                            accounts::income::dayIncome(db, day)};
    };
    auto sheet = [&](qint64 patient, qint64 drugCode, qint64 discount, qint64 extra, std::optional<qint64> paid) {
        Sheet s = savedSheet(2, patient);
        add(s.code_noskheh, drugCode, 1);
        s = *loadSheet(db, s.code_noskheh);
        EXPECT_TRUE(startEdit(state, s));
        s.r_takhfif = W(discount);
        s.r_mabeh = W(extra);
        rebalance(s);
        s.r_bes = paid ? W(*paid) : s.r_bed;   // nothing said: paid in full
        EXPECT_EQ(saveSheet(db, state, Mode::Editing, s), QString());
        return *loadSheet(db, s.code_noskheh);
    };

    // A typed sheet discount of 400, paid exactly the payable 23,000: the lines would have
    // left 400 owed.
    const Sheet discounted = sheet(40, 104, 400, 0, std::nullopt);
    EXPECT_EQ(discounted.r_bed, W(23000));
    EXPECT_EQ(discounted.r_mandeh, W(0));
    EXPECT_EQ(figures(40), QList<Money>(5, W(0)));
    // Subsidy 200 and supplementary 300 on the drug, paid exactly the payable 3,000: nothing
    // owed either way.
    const Sheet shared = sheet(41, 106, 0, 0, std::nullopt);
    EXPECT_EQ(shared.r_bed, W(3000));
    EXPECT_EQ(shared.r_mandeh, W(0));
    EXPECT_EQ(figures(41), QList<Money>(5, W(0)));
    EXPECT_EQ(cash(), QList<Money>(3, W(23000 + 3000)));

    // Five sheets of one patient: the patient owes the sum of the sheets' own balances.
    Money sheets;
    for (const Sheet& s : {sheet(42, 104, 400, 0, 20000), sheet(42, 106, 0, 0, 3000), sheet(42, 106, 100, 250, 5000),
                           sheet(42, 104, 0, 0, 0), sheet(42, 106, 0, 700, std::nullopt)})
        sheets += s.r_mandeh;
    EXPECT_EQ(sheets, W(3000 + 0 - 1850 + 23400 + 0));
    EXPECT_EQ(figures(42), QList<Money>(5, sheets));
    bool listed = false, chosen = false;
    for (const auto& d : accounts::debtors(db))
        if (d.code == 42) listed = d.sums.mandeh() == sheets;
    EXPECT_TRUE(listed);
    // The debtor list over the lines of a search (here: the day's) says the same.
    const accounts::statements::VisitConditions today{Conditions().add("m.tarikh = ?", {day}), day, day};
    for (const auto& d : accounts::statements::patientBalances(db, today, accounts::statements::BalanceSide::Debtors))
        if (d.codeBimar == 42) chosen = d.mandeh() == sheets;
    EXPECT_TRUE(chosen);
    // The day's money is what was taken, as before.
    EXPECT_EQ(cash(), QList<Money>(3, W(23000 + 3000 + 20000 + 3000 + 5000 + 0 + 3700)));
}

// A sheet has one payable, its desk's: every line's free price less the insurer's, the
// subsidy's and the supplementary insurer's shares, plus the sheet's addition less its
// discount. Each line adds its own payable to it, and the registry's totals, listed or
// quick, give it again with the sheet's typed addition and discount: a settled sheet stays
// settled whatever totals it, and a day of settled sheets shows nothing remaining.
TEST_P(PharmacySheet, OnePayableWhicheverWindowTotalsTheSheet) {
    drug(107, 2, 9, 7, "50017", "6260000000017", 25000, 21000, 4000);
    db.exec("UPDATE darmanha SET r_yaraneh = ? WHERE code_darman = 107", {W(2000).toVariant()});
    const QString day = "1403/02/10";
    for (qint64 p : {40, 41}) db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (?, 'N', 'F')", {p});
    const Sheet plain = savedSheet(2, 40);
    const qint64 first = add(plain.code_noskheh, 107, 1);
    EXPECT_EQ(money(line(first), "r_bed"), W(19000));
    Sheet typed = savedSheet(2, 41);
    add(typed.code_noskheh, 107, 2);
    typed = *loadSheet(db, typed.code_noskheh);
    ASSERT_TRUE(startEdit(state, typed));
    typed.r_mabeh = W(500);
    typed.r_takhfif = W(3000);
    rebalance(typed);
    typed.r_bes = typed.r_bed;
    ASSERT_EQ(saveSheet(db, state, Mode::Editing, typed), QString());

    auto settled = [&](const char* after) {
        const struct {
            qint64 code, payable;
        } sheets[] = {{plain.code_noskheh, 19000}, {typed.code_noskheh, 35500}};
        for (const auto& c : sheets) {
            const Sheet s = *loadSheet(db, c.code);
            EXPECT_EQ(s.r_bed, W(c.payable)) << after;
            EXPECT_EQ(s.r_bes, W(c.payable)) << after;
            EXPECT_EQ(s.r_mandeh, W(0)) << after;
        }
        EXPECT_EQ(loadSheet(db, typed.code_noskheh)->r_takhfif, W(3000)) << after;
        for (qint64 p : {40, 41}) EXPECT_EQ(accounts::mandehBimar(db, p), W(0)) << after << " patient " << p;
        const auto summary = accounts::summaries::buildWorkSummary(
            db, state, accounts::summaries::Scope::userShiftDate(5, 1, day));
        EXPECT_EQ(summary.visits.mandeh(), W(0)) << after;
        EXPECT_EQ(summary.visits.bes, W(19000 + 35500)) << after;
        Conditions today;
        today.add("m.tarikh = ?", {day});
        EXPECT_EQ(Money::fromVariant(reception::visit::listSums(db, today).value("s_r_mandeh")), W(0)) << after;
        // The day's remaining of admission and the summary's department rows count each sheet
        // as itself too, so the rows add up to the summary's own payable.
        EXPECT_EQ(Money::fromVariant(reception::visit::listDebtOfPatients(db, today)), W(0)) << after;
        Money departmentsBed;
        for (const auto& d : summary.departments) {
            EXPECT_EQ(d.bed - d.bes, W(0)) << after << " department " << d.code;
            departmentsBed = departmentsBed + d.bed;
        }
        EXPECT_EQ(departmentsBed, summary.visits.bed.value_or(Money())) << after;
    };
    settled("at the desk");
    const insurance::claims::SheetFilter both{
        Conditions().add("n.code_noskheh IN (?, ?)", {plain.code_noskheh, typed.code_noskheh})};
    insurance::sheets::Mohasebe_SarJame_Nosakh(db, both);
    settled("after the registry's totals");
    insurance::sheets::quickTotals(db, both);
    settled("after the quick totals");
}

// Money taken stays as taken. A count lowered on a sheet paid on an earlier working day
// refunds the difference on a line of its own on the return's day (the refund payment kind,
// audited); the day it was paid keeps its receipts and cash figures, and the sheet and its
// patient stay settled.
TEST_P(PharmacySheet, AReturnOnALaterDayRefundsOnALineOfItsOwn) {
    drug(108, 2, 9, 8, "50018", "6260000000018", 11000, 11000, 0);
    db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (40, 'N', 'F')");
    const QString paidDay = "1403/02/10", returnDay = "1403/02/11";
    auto cash = [&](const QString& d) {
        const auto summary =
            accounts::summaries::buildWorkSummary(db, state, accounts::summaries::Scope::userShiftDate(5, 1, d));
        accounts::dailycash::Input in;
        in.codeUser = 5;
        in.codeShift = 1;
        in.tarikh = d;
        return QList<Money>{summary.cash.amount.value_or(Money()), accounts::dailycash::paymentKinds(db, in).cash.amount,
                            accounts::income::dayIncome(db, d)};
    };
    const Sheet s = savedSheet(2, 40);
    const qint64 drugLine = add(s.code_noskheh, 108, 3);
    const qint64 payment = paymentLine(db, s.code_noskheh);
    ASSERT_GT(payment, 0);
    ASSERT_EQ(cash(paidDay), QList<Money>(3, W(33000)));

    // The next working day one of the three is brought back.
    state.Program_Tarikh = returnDay;
    LineInput lower;
    lower.code_morajeh = drugLine;
    lower.code_darman = 108;
    lower.tedad = 2;
    lower.rowVersion = line(drugLine).integer("row_version");
    ASSERT_TRUE(postLine(db, state, Mode::Editing, s.code_noskheh, lower).posted());

    const Row kept = line(payment);
    EXPECT_EQ(money(kept, "r_bes"), W(33000));
    EXPECT_EQ(kept.text("tarikh"), paidDay);
    const Rows refunds = db.rows("SELECT * FROM morajeat WHERE " + QString::fromLatin1(records::sheet::kPaymentOf) + " = ?",
                                 {s.code_noskheh});
    ASSERT_EQ(refunds.size(), 1u);
    EXPECT_EQ(money(refunds[0], "r_bes"), W(-11000));
    EXPECT_EQ(refunds[0].text("tarikh"), returnDay);
    EXPECT_EQ(refunds[0].integer("code_pay"), 4);
    EXPECT_EQ(refunds[0].integer("code_bimar"), 40);
    EXPECT_EQ(refunds[0].integer("code_noskheh"), 0) << "no drug line of the sheet";
    EXPECT_TRUE(reception::visit::isSheetPayment(db, refunds[0].integer("code_morajeh")));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM List_Del_Edit WHERE tarikh = ? AND code_system = 4", {returnDay}).toLongLong(), 1);
    EXPECT_EQ(cash(paidDay), QList<Money>(3, W(33000))) << "the day it was paid keeps what was taken";
    const auto returned =
        accounts::summaries::buildWorkSummary(db, state, accounts::summaries::Scope::userShiftDate(5, 1, returnDay));
    EXPECT_EQ(returned.refundKind.amount, W(-11000));

    const Sheet after = *loadSheet(db, s.code_noskheh);
    EXPECT_EQ(after.r_bed, W(22000));
    EXPECT_EQ(after.r_bes, W(22000));
    EXPECT_EQ(after.r_mandeh, W(0));
    EXPECT_EQ(accounts::mandehBimar(db, 40), W(0));
    // The registry's totals read the payment with its refund.
    insurance::sheets::Mohasebe_SarJame_Nosakh(db, {Conditions().add("n.code_noskheh = ?", {s.code_noskheh})});
    EXPECT_EQ(loadSheet(db, s.code_noskheh)->r_bes, W(22000));
    EXPECT_EQ(loadSheet(db, s.code_noskheh)->r_mandeh, W(0));

    // A count raised again later takes the money on a payment line of that day.
    state.Program_Tarikh = "1403/02/12";
    LineInput raise = lower;
    raise.tedad = 3;
    raise.rowVersion = line(drugLine).integer("row_version");
    ASSERT_TRUE(postLine(db, state, Mode::Editing, s.code_noskheh, raise).posted());
    EXPECT_EQ(money(line(payment), "r_bes"), W(33000));
    const Row again = db.first("SELECT * FROM morajeat WHERE " + QString::fromLatin1(records::sheet::kPaymentOf) +
                                   " = ? AND tarikh = ?",
                               {s.code_noskheh, "1403/02/12"});
    EXPECT_EQ(money(again, "r_bes"), W(11000));
    EXPECT_EQ(again.integer("code_pay"), 1);
    EXPECT_EQ(accounts::mandehBimar(db, 40), W(0));
    // The sheet's deletion takes its payment lines with it.
    ASSERT_EQ(deleteSheet(db, state, s.code_noskheh), QString());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_bimar = 40").toLongLong(), 0);
}

// The line rule is the sheet's: a drug whose subsidy and supplementary insurer pay part of it
// asks the patient only the rest, at the desk, in the lines' sums, on the receipt, in the
// registry's totals and in the day's summary, whose printed formula adds up; the sheet's
// stored subsidy and supplementary totals follow a count change and a free tick.
TEST_P(PharmacySheet, SubsidyAndSupplementarySharesAreTakenOffWhatThePatientPays) {
    // Amoxicillin: free price 25,000, insurer 7,000, patient 18,000; subsidy 2,000, supplementary 5,000.
    drug(109, 2, 9, 9, "50019", "6260000000019", 25000, 18000, 7000);
    db.exec("UPDATE darmanha SET r_yaraneh = ?, r_mokammel = ? WHERE code_darman = 109",
            {W(2000).toVariant(), W(5000).toVariant()});
    db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (40, 'N', 'F')");
    const QString day = "1403/02/10";
    const Sheet s = savedSheet(2, 40);
    const qint64 l = add(s.code_noskheh, 109, 2);

    auto check = [&](const char* after, qint64 count, qint64 payable, qint64 subsidy, qint64 supplementary) {
        const Sheet t = *loadSheet(db, s.code_noskheh);
        EXPECT_EQ(t.r_bed, W(payable)) << after;
        EXPECT_EQ(t.r_bes, W(payable)) << after;
        EXPECT_EQ(t.r_mandeh, W(0)) << after;
        EXPECT_EQ(t.r_yaraneh, W(subsidy)) << after;
        EXPECT_EQ(t.r_mokammel, W(supplementary)) << after;
        EXPECT_EQ(line(l).integer("tedad_darman"), count) << after;
        EXPECT_EQ(money(line(l), "r_bed"), W(payable)) << after;
        EXPECT_EQ(accounts::mandehBimar(db, 40), W(0)) << after;
        Conditions today;
        today.add("m.tarikh = ?", {day});
        const Row sums = reception::visit::listSums(db, today);
        EXPECT_EQ(Money::fromVariant(sums.value("s_r_bed")), W(payable)) << after;
        EXPECT_EQ(Money::fromVariant(sums.value("s_r_mandeh")), W(0)) << after;
        const auto v = accounts::summaries::buildWorkSummary(db, state, accounts::summaries::Scope::userShiftDate(5, 1, day)).visits;
        auto m = [](const accounts::summaries::Sum& x) { return x.value_or(Money()); };
        EXPECT_EQ(m(v.bed), W(payable)) << after;
        // "قابل پرداخت" = "هزينه آزاد" - "بيمه" - "يارانه" - "مكمل" - "تخفيف" + "مابه التفاوت"
        EXPECT_EQ(m(v.azad) - m(v.bimeh) - m(v.yaraneh) - m(v.mokammel) - m(v.takhfif) + m(v.mabeh), m(v.bed)) << after;
        const report::Rendered receipt = renderReceipt(db, s.code_noskheh);
        ASSERT_TRUE(receipt.ok);
        EXPECT_TRUE(receipt.html.contains(W(payable).toDisplayText())) << after;
    };
    check("at the desk", 2, 22000, 4000, 10000);
    const insurance::claims::SheetFilter one{Conditions().add("n.code_noskheh = ?", {s.code_noskheh})};
    insurance::sheets::Mohasebe_SarJame_Nosakh(db, one);
    check("after the registry's totals", 2, 22000, 4000, 10000);
    insurance::sheets::quickTotals(db, one);
    check("after the quick totals", 2, 22000, 4000, 10000);

    LineInput edit;
    edit.code_morajeh = l;
    edit.code_darman = 109;
    edit.tedad = 3;
    edit.rowVersion = line(l).integer("row_version");
    ASSERT_TRUE(postLine(db, state, Mode::Editing, s.code_noskheh, edit).posted());
    check("after a count change", 3, 33000, 6000, 15000);
    // Sold outside the insurance: nobody but the patient pays for it.
    edit.not_bimeh = true;
    edit.rowVersion = line(l).integer("row_version");
    ASSERT_TRUE(postLine(db, state, Mode::Editing, s.code_noskheh, edit).posted());
    check("sold free", 3, 75000, 0, 0);
}

// The receipt of a subsidised sheet adds up on paper: between the patient's share and the
// payable stand the subsidy and the supplementary insurer's share it takes off.
TEST_P(PharmacySheet, TheReceiptPrintsTheSubsidyAndSupplementarySharesThePayableTakesOff) {
    // Amoxicillin: free price 25,000, insurer 7,000, patient 18,000; subsidy 2,000, supplementary 5,000.
    drug(109, 2, 9, 9, "50019", "6260000000019", 25000, 18000, 7000);
    db.exec("UPDATE darmanha SET r_yaraneh = ?, r_mokammel = ? WHERE code_darman = 109",
            {W(2000).toVariant(), W(5000).toVariant()});
    db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (40, 'N', 'F')");
    const Sheet s = savedSheet(2, 40);
    add(s.code_noskheh, 109, 2);
    const report::Rendered receipt = renderReceipt(db, s.code_noskheh);
    ASSERT_TRUE(receipt.ok) << receipt.error.toStdString();
    QTextDocument page;
    page.setHtml(receipt.html);
    const QString text = page.toPlainText().simplified();
    const QString footer = QStringLiteral("سهم بيمار 36,000 یارانه 4,000 مکمل 10,000 تخفيف 0 اضافه 0 قابل پرداخت 22,000");
    EXPECT_TRUE(text.contains(footer)) << text.toStdString();
}

// Sheets written under the older rule (the subsidy and supplementary shares left on the
// patient) are brought to the line rule: their lines' payables, totals and balance move, what
// was paid stays as paid, so the patient now has the difference in hand.
TEST_P(PharmacySheet, OlderSheetsTakeTheLineRuleAndKeepWhatWasPaid) {
    drug(109, 2, 9, 9, "50019", "6260000000019", 25000, 18000, 7000);
    db.exec("UPDATE darmanha SET r_yaraneh = ?, r_mokammel = ? WHERE code_darman = 109",
            {W(2000).toVariant(), W(5000).toVariant()});
    db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (40, 'N', 'F')");
    const Sheet s = savedSheet(2, 40);
    const qint64 insured = add(s.code_noskheh, 109, 2);
    const qint64 free = add(s.code_noskheh, 101, 1, true);
    // As the older rule left them: the lines owe their patient shares, a free line kept its
    // subsidy, and the sheet was paid its rounded payable 48,000.
    db.exec("UPDATE morajeat SET r_bed = r_bimar WHERE code_noskheh = ?", {s.code_noskheh});
    db.exec("UPDATE morajeat SET r_yaraneh = ? WHERE code_morajeh = ?", {W(1000).toVariant(), free});
    db.exec("UPDATE noskhehha SET r_bed = ?, r_bes = ?, r_mandeh = 0, r_yaraneh = 0, r_mokammel = 0 WHERE code_noskheh = ?",
            {W(48000).toVariant(), W(48000).toVariant(), s.code_noskheh});
    const qint64 payment = paymentLine(db, s.code_noskheh);
    ASSERT_GT(payment, 0);
    db.exec("UPDATE morajeat SET r_bes = ? WHERE code_morajeh = ?", {W(48000).toVariant(), payment});
    {
        Transaction tx(db);
        reception::balance::linesChanged(db, 40);
        tx.commit();
    }
    ASSERT_EQ(accounts::mandehBimar(db, 40), W(0));

    {
        Transaction tx(db);
        warehouse::pharmacy::tables::sheetsToOnePayable(db);
        tx.commit();
    }
    auto settledAsMigrated = [&](const char* after) {
        const Sheet t = *loadSheet(db, s.code_noskheh);
        EXPECT_EQ(t.r_bed, W(22000 + 12000)) << after;
        EXPECT_EQ(t.r_bes, W(48000)) << after;
        EXPECT_EQ(t.r_mandeh, W(-14000)) << after;
        EXPECT_EQ(t.r_yaraneh, W(4000)) << after;
        EXPECT_EQ(t.r_mokammel, W(10000)) << after;
        EXPECT_EQ(money(line(insured), "r_bed"), W(22000)) << after;
        EXPECT_EQ(money(line(free), "r_yaraneh"), W(0)) << after;
        EXPECT_EQ(money(line(free), "r_bed"), W(12000)) << after;
        EXPECT_EQ(money(line(payment), "r_bes"), W(48000)) << after;
        EXPECT_EQ(accounts::mandehBimar(db, 40), W(-14000)) << after;
        EXPECT_EQ(Money::fromVariant(db.scalar("SELECT bedehi FROM bimaran WHERE code_bimar = 40")), W(-14000)) << after;
    };
    settledAsMigrated("after the step");
    // Run again it finds nothing to move; the registry's totals say the same.
    {
        Transaction tx(db);
        EXPECT_TRUE(records::sheet::bringToOnePayable(db, "1 = 1").isEmpty());
        tx.commit();
    }
    insurance::sheets::Mohasebe_SarJame_Nosakh(db, {Conditions().add("n.code_noskheh = ?", {s.code_noskheh})});
    settledAsMigrated("after the registry's totals");
}

CLINIC_ON_ENGINES(PharmacySheet);

}  // namespace
}  // namespace clinic::test
