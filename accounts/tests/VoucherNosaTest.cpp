#include "accounts/tests/VoucherNosaFixture.h"
#include "accounts/vouchers/VoucherLines.h"
#include "accounts/vouchers_nosa/NosaVouchers.h"

using namespace clinic;
using namespace clinic::accounts;
using namespace clinic::accounts::books;
using clinic::accounts::vouchers::VoucherResult;

namespace {

const QString kFrom = "1403/02/01", kTo = "1403/02/28";

class VoucherNosaTest : public test::VoucherBooksTest {};
CLINIC_ON_ENGINES(VoucherNosaTest);

// Shares are cut toward zero, then cut again to hundreds; doctor 2 has no insurance
// percentage worth a line; the total debit equals the credits.
TEST_P(VoucherNosaTest, DoctorsWorkCreditsEachShareAndDebitsTheirTotal) {
    month();
    const VoucherResult b = build(kNosaDoctorsWork, kFrom, kTo);
    ASSERT_TRUE(b.ok()) << b.refusal.toStdString();
    const QString dates = QStringLiteral(" 1403/02/01 تا 1403/02/28");
    EXPECT_EQ(lines(kNosaDoctorsWork),
              QStringList({QStringLiteral("1| کارکرد Dr A 30 درصد نقد ") + dates + "|K1|G1|M1|T1|1|0|749",
                           QStringLiteral("1| کارکرد Dr A 20 درصد بیمه ") + dates + "|K1b|G1b|M1b|T1b|1|0|946",
                           QStringLiteral("1| کارکرد Dr B 50 درصد نقد ") + dates + "|K2|G2|M2|T2|2|0|1000",
                           QStringLiteral("1| سرجمع کارکرد پزشکان  1403/02/01 تا 1403/02/28|pe-kol|"
                                          "pe-goroh|pe-moein|pe-tafzil|0|2695|0")}));
    const accounts::vouchers::VoucherTotals t = accounts::vouchers::voucherTotals(db, kNosaDoctorsWork);
    EXPECT_EQ(t.debit, Money::whole(2695));
    EXPECT_EQ(t.credit, t.debit);

    // One day: the descriptions carry that day only.
    ASSERT_TRUE(build(kNosaDoctorsWork, kFrom, kFrom).ok());
    const QStringList oneDay = lines(kNosaDoctorsWork);
    ASSERT_EQ(oneDay.size(), 4);
    EXPECT_TRUE(oneDay[0].contains(QStringLiteral(" درصد نقد  1403/02/01|K1"))) << oneDay[0].toStdString();
    EXPECT_TRUE(oneDay[3].contains(QStringLiteral("پزشکان  1403/02/01|"))) << oneDay[3].toStdString();
}

// The daily income: insurer, bank and cash debits, card payments only through the deposit,
// and the income credit that balances them; the description names the from-date only.
TEST_P(VoucherNosaTest, DailyIncomeBalancesWithCardPaymentsComingAsDeposits) {
    month();
    const VoucherResult b = build(kNosaDailyIncome, kFrom, kTo);
    ASSERT_TRUE(b.ok()) << b.refusal.toStdString();
    EXPECT_EQ(lines(kNosaDailyIncome),
              QStringList({QStringLiteral("1| کارکرد بیمه Tamin 1403/02/01|BK4|BG4|BM4|BT4|4|4734|0"),
                           QStringLiteral("1|  کارکرد بانک Melli 1403/02/01|NK7|NG7|NM7|NT7|7|2999|0"),
                           QStringLiteral("1|  کارکرد پرداخت  Cash 1403/02/01|PK1|PG1|PM1|PT1|1|1500|0"),
                           QStringLiteral("1|  درآمد مرکز   1403/02/01|da-kol|da-goroh|da-moein|"
                                          "da-tafzil|0|0|9233")}));
    const accounts::vouchers::VoucherTotals t = accounts::vouchers::voucherTotals(db, kNosaDailyIncome);
    EXPECT_EQ(t.debit, Money::whole(9233));
    EXPECT_EQ(t.credit, t.debit);
}

// Trunc(amount / 100) toward zero at both steps; a share under 100 still gives its line of 0.
TEST_P(VoucherNosaTest, AmountsAreCutToHundredsTowardZero) {
    struct Case { const char* paid; const char* credit; };
    for (const Case& c : {Case{"199", "0"}, Case{"20001", "100"}, Case{"39999", "199"}, Case{"39999.98", "199"}}) {
        db.exec("DELETE FROM morajeat");
        visit(kFrom, 2, 0, 1, 11, c.paid, "0");   // doctor 2: 50 % of the cash
        ASSERT_TRUE(build(kNosaDoctorsWork, kFrom, kFrom).ok());
        const QStringList l = lines(kNosaDoctorsWork);
        ASSERT_FALSE(l.isEmpty()) << c.paid;
        EXPECT_TRUE(l[0].endsWith(QStringLiteral("|0|") + c.credit)) << c.paid << " " << l[0].toStdString();
    }
}

// Any missing account or percentage refuses the build with every one of them named, and the
// previous build stays as it was.
TEST_P(VoucherNosaTest, MissingAccountsRefuseTheBuildAndKeepThePreviousOne) {
    month();
    ASSERT_TRUE(build(kNosaDoctorsWork, kFrom, kTo).ok());
    ASSERT_TRUE(build(kNosaDailyIncome, kFrom, kTo).ok());
    const QStringList doctorsBefore = lines(kNosaDoctorsWork), incomeBefore = lines(kNosaDailyIncome);

    struct Case {
        const char* breakIt;
        int system;
        QStringList missing;
    };
    const Case cases[] = {
        {"UPDATE pezeshkan SET code_moein_2 = '  ' WHERE code_pezeshk = 1", kNosaDoctorsWork,
         {"pezeshkan code_pezeshk=1: code_kol_2 / code_moein_2"}},
        {"UPDATE pezeshkan SET darsad_naghd = NULL WHERE code_pezeshk = 2", kNosaDoctorsWork,
         {"pezeshkan code_pezeshk=2: darsad_naghd"}},
        {"UPDATE settingc SET code_moein_pezeshkan = ''", kNosaDoctorsWork,
         {"settingc: code_kol_pezeshkan / code_moein_pezeshkan"}},
        {"DELETE FROM bank", kNosaDailyIncome, {QStringLiteral("bank code_bank=7: ردیف نیست")}},
        {"UPDATE pay SET code_kol = NULL", kNosaDailyIncome, {"pay code_pay=1: code_kol / code_moein"}},
        {"UPDATE settingc SET code_kol_daramad = NULL", kNosaDailyIncome,
         {"settingc: code_kol_daramad / code_moein_daramad"}},
    };
    for (const Case& c : cases) {
        Transaction undo(db);
        db.exec(c.breakIt);
        const VoucherResult b = build(c.system, kFrom, kTo);
        EXPECT_FALSE(b.ok()) << c.breakIt;
        EXPECT_EQ(missing(b), c.missing) << c.breakIt;
        EXPECT_EQ(lines(kNosaDoctorsWork), doctorsBefore) << c.breakIt;
        EXPECT_EQ(lines(kNosaDailyIncome), incomeBefore) << c.breakIt;
    }   // each case rolled back before the next

    // Several at once: all named in one refusal.
    db.exec("DELETE FROM pezeshkan WHERE code_pezeshk = 2");
    db.exec("UPDATE settingc SET code_kol_pezeshkan = NULL");
    EXPECT_EQ(missing(build(kNosaDoctorsWork, kFrom, kTo)),
              QStringList({QStringLiteral("pezeshkan code_pezeshk=2: ردیف نیست"),
                           "settingc: code_kol_pezeshkan / code_moein_pezeshkan"}));
}

// The setting that leaves payment kinds out takes a list or the old fragment, bound into the
// payment-kind sums; anything else refuses the build before a statement is built from it.
TEST_P(VoucherNosaTest, LeftOutPaymentKindsComeFromTheSettingAsBoundCodes) {
    month();
    visit(kFrom, 2, 0, 5, 11, "1000", "0");
    db.exec("INSERT INTO pay (code_pay, name_pay, code_kol, code_goroh, code_moein, code_tafzil) VALUES"
            " (5, 'Staff', 'PK5', 'PG5', 'PM5', 'PT5')");
    struct Case { const char* setting; bool cashLine, staffLine; };
    for (const Case& c : {Case{"", true, true}, Case{"5", true, false}, Case{"1, 5", false, false},
                          Case{" and code_pay<>5 and code_pay <> 1", false, false}}) {
        setSetting(db, "settingc", "code_pay_adam_mohasebe_hesabdari", c.setting);
        ASSERT_TRUE(build(kNosaDailyIncome, kFrom, kTo).ok()) << c.setting;
        const QString all = lines(kNosaDailyIncome).join('\n');
        EXPECT_EQ(all.contains("Cash"), c.cashLine) << c.setting;
        EXPECT_EQ(all.contains("Staff"), c.staffLine) << c.setting;
    }
    for (const char* bad : {"5; DELETE FROM pay"}) {
        setSetting(db, "settingc", "code_pay_adam_mohasebe_hesabdari", bad);
        const VoucherResult b = build(kNosaDailyIncome, kFrom, kTo);
        EXPECT_TRUE(b.refusal.contains("code_pay_adam_mohasebe_hesabdari")) << bad;
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM pay").toInt(), 3);
    EXPECT_EQ(lineCount(kNosaDailyIncome), 3);   // the last build that was written stays
}

}  // namespace
