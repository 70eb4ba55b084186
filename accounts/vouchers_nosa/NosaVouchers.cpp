/*
 * Builds the two Nosa vouchers from grouped sums of visits and bank deposits. Each builder gathers
 * its lines in memory while AccountLookup collects the accounts it cannot find, and writeOrRefuse
 * then decides whether anything is stored. Amounts are cut to hundreds line by line, and the
 * balancing line sums the cut amounts, which keeps debit and credit equal.
 */
#include "accounts/vouchers_nosa/NosaVouchers.h"
#include "accounts/vouchers/AccountLookup.h"
#include "accounts/vouchers/PaymentExclusion.h"
#include "accounts/vouchers/VoucherLines.h"
#include "accounts/vouchers_nosa/BookAmounts.h"
#include "accounts/vouchers_nosa/PackageBooks.h"
#include "core/db/Database.h"

#include <vector>

namespace clinic::accounts::books {

using accounts::vouchers::AccountCodes;
using accounts::vouchers::AccountLookup;
using accounts::vouchers::VoucherLine;
using accounts::vouchers::VoucherResult;

namespace {

void setAccounts(VoucherLine& l, const AccountCodes& a) {
    l.kol = a.kol;
    l.goroh = a.goroh;
    l.moein = a.moein;
    l.tafzil = a.tafzil;
}

}  // namespace

VoucherResult buildNosaDoctorsWork(Database& db, const QString& from, const QString& to) {
    AccountLookup lookup(db);
    std::vector<VoucherLine> lines;
    Money total;
    const QString dates = " " + from + rangeTail(from, to);
    for (const Row& d : db.rows("SELECT code_pezeshk, SUM(r_bes) AS s_r_bes, SUM(r_bimeh) AS s_r_bimeh FROM morajeat"
                                " WHERE tarikh BETWEEN ? AND ? GROUP BY code_pezeshk ORDER BY code_pezeshk",
                                {from, to})) {
        const qint64 code = d.integer("code_pezeshk");
        // Each doctor gives at most two lines, cash before insurance, each with its own
        // percentage, label and accounts.
        for (const bool cash : {true, false}) {
            const Money sum = Money::fromVariant(d.value(cash ? "s_r_bes" : "s_r_bimeh"));
            if (sum.isZero()) continue;   // no share, whatever the percentage
            const Money share = shareDown(sum, cash ? lookup.cashPercent(code) : lookup.insurancePercent(code));
            // The accounts are looked up only after this test, so a doctor who earned nothing
            // cannot hold up the voucher through an empty account code.
            if (share <= Money()) continue;
            VoucherLine l;
            l.nameSystem = cash ? QStringLiteral(" نقد پزشکان ") : QStringLiteral("  بیمه پزشکان ");
            l.description = QStringLiteral(" کارکرد ") + lookup.doctorLabel(code, cash) + dates;
            setAccounts(l, cash ? lookup.doctorCash(code) : lookup.doctorInsurance(code));
            l.source = QString::number(code);
            // The cut to hundreds is made per line and total adds the cut value: shares of 150 and
            // 250 are credited as 1 and 2, and the debit is 3. Cutting their sum of 400 would give
            // 4 and leave the voucher unbalanced.
            l.credit = hundredthDown(share);
            total += l.credit;
            lines.push_back(l);
        }
    }
    // When every share is below 100 the credits are all 0, and no total line is added.
    if (total > Money()) {
        VoucherLine l;
        l.nameSystem = QStringLiteral("  سرجمع کلیه پزشکان ");
        l.description = QStringLiteral(" سرجمع کارکرد پزشکان  ") + from + rangeTail(from, to);
        setAccounts(l, lookup.doctorsTotal());
        l.debit = total;
        lines.push_back(l);
    }
    return writeOrRefuse(db, kNosaDoctorsWork, from, to, lookup, lines);
}

VoucherResult buildNosaDailyIncome(Database& db, const QString& from, const QString& to) {
    const accounts::vouchers::PaymentExclusion excluded = accounts::vouchers::readPaymentExclusion(db);
    // An exclusion setting that cannot be used ends the build before any sum is read, with its
    // refusal as the result.
    if (!excluded.ok()) return {excluded.refusal};
    AccountLookup lookup(db);
    std::vector<VoucherLine> lines;
    Money undivided, total;
    // Only the first date goes into the descriptions of this voucher, although the sums cover the
    // whole range.
    const QString day = " " + from;
    // Adds one debit line and both running sums, so the three loops below cannot let the lines and
    // the closing credit drift apart.
    auto debit = [&](const QString& description, const AccountCodes& accounts, qint64 code, Money sum) {
        VoucherLine l;
        l.nameSystem = l.description = description + day;
        setAccounts(l, accounts);
        l.source = QString::number(code);
        l.debit = hundredthDown(sum);
        // undivided keeps the full amount and total the cut one: the first tells whether there was
        // any income, the second is what gets booked.
        undivided += sum;
        total += l.debit;
        lines.push_back(l);
    };
    for (const Row& r : db.rows("SELECT code_bimeh, SUM(r_bimeh) AS s FROM morajeat WHERE tarikh BETWEEN ? AND ?"
                                " GROUP BY code_bimeh ORDER BY code_bimeh", {from, to})) {
        const qint64 code = r.integer("code_bimeh");
        const Money sum = Money::fromVariant(r.value("s"));
        // The name and accounts are arguments of the call, so they are looked up only for groups
        // with a positive sum.
        if (sum > Money())
            debit(QStringLiteral(" کارکرد بیمه ") + lookup.insurerName(code), lookup.insurer(code), code, sum);
    }
    for (const Row& r : db.rows("SELECT code_bank, SUM(mablagh) AS s FROM Variz_Be_Hesab_Banki"
                                " WHERE tarikh BETWEEN ? AND ? GROUP BY code_bank ORDER BY code_bank", {from, to})) {
        const qint64 code = r.integer("code_bank");
        const Money sum = Money::fromVariant(r.value("s"));
        if (sum > Money()) debit(QStringLiteral("  کارکرد بانک ") + lookup.bankName(code), lookup.bank(code), code, sum);
    }
    // Card payments (kind 3) reach the books through the bank deposits above.
    for (const Row& r : db.rows("SELECT code_pay, SUM(r_bes) AS s FROM morajeat WHERE tarikh BETWEEN ? AND ?"
                                " AND code_pay <> 3" + excluded.condition() + " GROUP BY code_pay ORDER BY code_pay",
                                QVariantList{from, to} + excluded.params())) {
        const qint64 code = r.integer("code_pay");
        const Money sum = Money::fromVariant(r.value("s"));
        if (sum > Money())
            debit(QStringLiteral("  کارکرد پرداخت  ") + lookup.payName(code), lookup.payKind(code), code, sum);
    }
    // The test is on the uncut sum, so a day with a single 60 still gets its credit line, of 0,
    // beside the debit of 0.
    if (undivided > Money()) {
        VoucherLine l;
        l.nameSystem = l.description = QStringLiteral("  درآمد مرکز   ") + from;
        setAccounts(l, lookup.centreIncome());
        l.credit = total;
        lines.push_back(l);
    }
    // The lookup is handed over after its last use, since its refusal has to cover the accounts of
    // every line above.
    return writeOrRefuse(db, kNosaDailyIncome, from, to, lookup, lines);
}

}  // namespace clinic::accounts::books
