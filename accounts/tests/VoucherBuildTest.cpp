#include "accounts/tests/VoucherFixture.h"
#include "accounts/vouchers/VoucherTargets.h"
#include "accounts/vouchers/VoucherConfirm.h"
#include "accounts/vouchers/AccountSources.h"
#include "accounts/vouchers/GoodsDocuments.h"
#include "accounts/vouchers/WebVoucher.h"

#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/testing/AtOnce.h"

#include <atomic>
#include <map>

using namespace clinic;
using namespace clinic::accounts;
using namespace clinic::accounts::vouchers;

namespace {

const QString kDay = "1405/02/10";

class VoucherBuildTest : public test::VoucherFixture {
protected:
    VoucherResult build(int codeSystem, const QString& from = kDay, const QString& to = kDay) {
        return buildVoucher(db, state, codeSystem, from, to);
    }
    void expectBalanced(int codeSystem, const char* total) {
        const VoucherTotals t = voucherTotals(db, codeSystem);
        EXPECT_EQ(t.debit, Money::parse(total));
        EXPECT_EQ(t.credit, Money::parse(total));
    }
};
CLINIC_ON_ENGINES(VoucherBuildTest);

// Whole shares cut toward zero, card money only as the bank's deposit, and every side as
// the voucher's table has it; the day before and after stay out.
TEST_P(VoucherBuildTest, WebVoucherOfADayBalances) {
    ordinaryDay();
    const VoucherResult r = build(1);
    ASSERT_TRUE(r.ok()) << r.refusal.toStdString();
    const QString d = " " + kDay;
    EXPECT_EQ(lines(1), (QStringList{
        " کارکرد دکتر الف 30 درصد نقد " + d + "|31|611|701|1|0|399",
        " کارکرد دکتر الف 40 درصد بیمه " + d + "|32|6112|801|1|0|800",
        " کارکرد دکتر ب 50 درصد نقد " + d + "|31|612|702|2|0|350",
        " سرجمع کارکرد پزشکان  " + kDay + "|41|412|0|0|1549|0",
        " کارکرد بیمه تامین" + d + "|13|131|505|5|3000|0",
        "  کارکرد پوز یا واریز   ملت" + d + "|12|121|9001|1|700|0",
        " کارکرد نقدي" + d + "|11|101|201|1|1000|0",
        " کارکرد چك" + d + "|11|102|202|2|333|0",
        "  درآمد مرکز   " + kDay + "|41|411|0|0|0|5033",
    }));
    EXPECT_EQ(r.rowsWritten, 9);
    expectBalanced(1, "6582");
    EXPECT_EQ(db.scalar("SELECT name_system FROM link_hesabdari WHERE code_system=1 AND f18='2'").toString(),
              " نقد پزشکان ");
}

// Desks confirming one system's voucher at the same moment: the first builds, the others
// are told and write nothing, so the voucher holds one set of lines.
TEST_P(VoucherBuildTest, DesksConfirmingAtOnceLeaveOneSetOfLines) {
    ordinaryDay();
    ASSERT_TRUE(build(1).ok());
    const QStringList once = lines(1);
    for (int desks : {2, 8}) {
        SCOPED_TRACE(desks);
        std::atomic<int> built{0};
        // A desk that does not build is told the voucher was built elsewhere, and nothing else.
        std::vector<std::string> other(static_cast<size_t>(desks));
        const std::vector<std::string> errors = test::atOnce(params, state, desks, [&](Database& conn, AppState& s, int d) {
            const ConfirmOutcome out = confirmVoucher(conn, s, 1, kDay, kDay, false);
            if (out.message.isEmpty()) ++built;
            else if (out.message != builtElsewhereText()) other[size_t(d)] = out.message.toStdString();
        });
        EXPECT_EQ(errors, std::vector<std::string>(static_cast<size_t>(desks)));
        EXPECT_GE(built, 1);
        EXPECT_EQ(other, std::vector<std::string>(static_cast<size_t>(desks)));
        EXPECT_EQ(lines(1), once);
    }
}

// Exact shares to four decimals and the card payment as a payment kind, without deposits,
// under code_system 2: the web voucher of the same day stays.
TEST_P(VoucherBuildTest, ExactShareVoucherBalancesAndKeepsTheWebVoucher) {
    ordinaryDay();
    ASSERT_TRUE(build(1).ok());
    const QStringList web = lines(1);
    const VoucherResult r = build(2);
    ASSERT_TRUE(r.ok()) << r.refusal.toStdString();
    EXPECT_EQ(lines(1), web);
    QStringList amounts;
    for (const QString& l : lines(2)) amounts << l.section('|', 4);
    EXPECT_EQ(amounts, (QStringList{"1|0|399.9", "1|0|800.4", "2|0|350", "0|1550.3|0", "5|3000|0", "1|1000|0",
                                    "2|333|0", "3|700|0", "0|0|5033"}));
    expectBalanced(2, "6583.3");
}

// Every missing account and percentage is named at once, and the earlier voucher stays.
TEST_P(VoucherBuildTest, MissingAccountsRefuseTheBuildWithTheirFullList) {
    ordinaryDay();
    ASSERT_TRUE(build(1).ok());
    const QStringList before = lines(1);
    db.exec("UPDATE pezeshkan SET darsad_naghd=NULL, code_moein_2='' WHERE code_pezeshk=1");
    db.exec("UPDATE pay SET code_kol=NULL WHERE code_pay=2");
    db.exec("DELETE FROM bimeha WHERE code_bimeh=5");
    setSetting(db, "settingc", "code_moein_daramad", "");
    const VoucherResult r = build(1);
    EXPECT_FALSE(r.ok());
    for (const char* missing : {"code_pezeshk=1: darsad_naghd", "code_pezeshk=1: code_kol_2 / code_moein_2",
                                "bimeha code_bimeh=5", "pay code_pay=2", "settingc: code_kol_daramad"})
        EXPECT_TRUE(r.refusal.contains(missing)) << missing << "\n" << r.refusal.toStdString();
    EXPECT_EQ(lines(1), before);
}

// The setting's payment kinds leave their visit lines out of shares, insurers and kinds alike.
TEST_P(VoucherBuildTest, ExcludedPaymentKindsLeaveTheirVisitLinesOut) {
    ordinaryDay();
    struct Case {
        const char* setting;
        const char* income;   // the centre's income line, "" when refused
    } cases[] = {
        {"", "5033"},
        {" and code_pay<>2", "4700"},
        {"1,2", "1699"},
        {"and code_pay<>2 or 1=1", ""},
    };
    for (const Case& c : cases) {
        setSetting(db, "settingc", "code_pay_adam_mohasebe_hesabdari", c.setting);
        const VoucherResult r = build(1);
        if (QString(c.income).isEmpty()) {
            EXPECT_TRUE(r.refusal.contains("code_pay_adam_mohasebe_hesabdari")) << c.setting;
            continue;
        }
        ASSERT_TRUE(r.ok()) << c.setting;
        EXPECT_EQ(lines(1).last().section('|', 6), c.income) << c.setting;
        const VoucherTotals t = voucherTotals(db, 1);
        EXPECT_EQ(t.debit, t.credit) << c.setting;
    }
}

// Warehouse documents: goods debited and the supplier credited for what came in, the other
// way for what went out; a line of 0 writes nothing, its document's party line still comes.
// The documents and the goods are the warehouse's answers to its hooks (the warehouse's tests
// read them from its tables); here they stand as it hands them over.
TEST_P(VoucherBuildTest, WarehouseDocumentsGiveGoodsAndPartyLines) {
    db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari, code_tafzil, code_kol, code_goroh, code_moein) "
            "VALUES (1, 'پخش', '3001', '21', '2', '211')");
    std::map<int, GoodsDocuments> byKind;
    struct Warehouse {
        explicit Warehouse(std::map<int, GoodsDocuments>& docs) {
            modules::setHook(modules::hooknames::GoodsDocumentsBetween, [&docs](AppState&, const QVariantList& a) {
                EXPECT_EQ(a.value(1).toString(), kDay);
                EXPECT_EQ(a.value(2).toString(), kDay);
                return QVariant::fromValue(docs[a.value(0).toInt()]);
            });
            modules::setHook(modules::hooknames::GoodsAccounts, [](AppState&, const QVariantList& a) {
                EXPECT_EQ(a.value(0).value<QList<qint64>>(), QList<qint64>{7});
                return QVariant::fromValue(AccountSourceRows{{7, "گاز", "15", "1", "151", "7"}});
            });
        }
        ~Warehouse() {
            modules::setHook(modules::hooknames::GoodsDocumentsBetween, nullptr);
            modules::setHook(modules::hooknames::GoodsAccounts, nullptr);
        }
    } warehouse(byKind);
    const auto doc = [&](int id, int kind, const char* jam, const QList<const char*>& items,
                         const QString& party = "3001") {
        GoodsDocument d{id, Money::parse(jam), party, {}};
        for (const char* item : items) d.lines.push_back({7, Money::parse(item)});
        byKind[kind].push_back(d);
    };
    doc(1, 1, "500.7", {"300", "0", "200.7"});
    doc(2, 2, "40", {"0"});
    ASSERT_TRUE(build(1).ok());
    const QString d = " " + kDay;
    EXPECT_EQ(lines(1), (QStringList{
        "  ورود کالا    گاز" + d + "|15|151|7|7|300|0",
        "  ورود کالا    گاز" + d + "|15|151|7|7|200|0",
        "  طرف ورود کالا     پخش" + d + "|21|211|3001|3001|0|500",
        "  طرف خروج کالا     پخش" + d + "|21|211|3001|3001|40|0",
    }));
    // A party code that two parties share names no account.
    const QStringList built = lines(1);
    for (int code : {2, 3})
        db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari, code_tafzil, code_kol, code_moein) "
                "VALUES (?, 'دو', '3002', '21', '211')", {code});
    doc(3, 1, "10", {"10"}, "3002");
    const VoucherResult r = build(1);
    EXPECT_TRUE(r.refusal.contains("moshtari code_tafzil=3002: چند ردیف")) << r.refusal.toStdString();
    EXPECT_EQ(lines(1), built);
}

}  // namespace
