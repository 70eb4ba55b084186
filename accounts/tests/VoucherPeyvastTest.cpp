#include "accounts/tests/VoucherNosaFixture.h"
#include "accounts/vouchers/VoucherLines.h"
#include "accounts/vouchers_peyvast/PeyvastVoucher.h"

using namespace clinic;
using namespace clinic::accounts;
using namespace clinic::accounts::books;
using clinic::accounts::vouchers::VoucherResult;

namespace {

const QString kFrom = "1403/02/01", kTo = "1403/02/28";

class VoucherPeyvastTest : public test::VoucherBooksTest {};
CLINIC_ON_ENGINES(VoucherPeyvastTest);

// Payment kinds (card left out) and banks summed, then per visit line an insurer-share
// debit and an income credit with the doctor, service and insurer detail codes; bank lines
// keep radif 1 and the running number goes on past them; debits equal credits.
TEST_P(VoucherPeyvastTest, VoucherCarriesDetailCodesPerVisitLineAndBalances) {
    month();
    const VoucherResult b = build(kPeyvast, kFrom, kTo);
    ASSERT_TRUE(b.ok()) << b.refusal.toStdString();
    const QString d = " 1403/02/01|";
    EXPECT_EQ(lines(kPeyvast),
              QStringList({QStringLiteral("1|  کارکرد پرداخت  Cash") + d + "PT1||||1|150000|0",
                           QStringLiteral("1|  کارکرد بانک Melli") + d + "NT7|0|0|0|7|299999|0",
                           QStringLiteral("2| کارکرد بیمه Tamin") + d + "PB4|0|S11|T1|4|350000|0",
                           QStringLiteral("3| کارکرد بیمه Tamin") + d + "PB4|0|S12|T1|4|123456|0",
                           QStringLiteral("4| کارکرد بیمه و دریافتی  Free") + d + "da-kol|T2|S12|BT0|0|0|200000",
                           QStringLiteral("5| کارکرد بیمه و دریافتی  Tamin") + d + "da-kol|T1|S11|BT4|4|0|500000",
                           QStringLiteral("6| کارکرد بیمه و دریافتی  Tamin") + d + "da-kol|T1|S12|BT4|4|0|223455"}));
    const accounts::vouchers::VoucherTotals t = accounts::vouchers::voucherTotals(db, kPeyvast);
    EXPECT_EQ(t.debit, Money::whole(923455));
    EXPECT_EQ(t.credit, t.debit);
}

// A missing detail code of any source refuses the build, all of them named, and the previous
// build stays.
TEST_P(VoucherPeyvastTest, MissingDetailCodesRefuseTheBuildAndKeepThePreviousOne) {
    month();
    ASSERT_TRUE(build(kPeyvast, kFrom, kTo).ok());
    const QStringList before = lines(kPeyvast);
    struct Case { const char* breakIt; QStringList missing; };
    const Case cases[] = {
        {"UPDATE darmanha SET code_tafzil = '' WHERE code_darman = 12", {"darmanha code_darman=12: code_tafzil"}},
        {"UPDATE bimeha SET code_tafzil_bimaran = NULL", {"bimeha code_bimeh=4: code_tafzil_bimaran"}},
        {"DELETE FROM bimeha WHERE code_bimeh = 0", {"bimeha code_bimeh=0: code_tafzil"}},
        {"UPDATE bank SET code_tafzil = NULL", {"bank code_bank=7: code_tafzil"}},
        {"UPDATE settingc SET code_kol_daramad = NULL", {"settingc: code_kol_daramad / code_moein_daramad"}},
        {"UPDATE pezeshkan SET code_tafzil = NULL",
         {"pezeshkan code_pezeshk=1: code_tafzil", "pezeshkan code_pezeshk=2: code_tafzil"}},
    };
    for (const Case& c : cases) {
        Transaction undo(db);
        db.exec(c.breakIt);
        const VoucherResult b = build(kPeyvast, kFrom, kTo);
        EXPECT_FALSE(b.ok()) << c.breakIt;
        EXPECT_EQ(missing(b), c.missing) << c.breakIt;
        EXPECT_EQ(lines(kPeyvast), before) << c.breakIt;
    }
}

}  // namespace
