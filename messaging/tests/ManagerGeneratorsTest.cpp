#include "messaging/generators/ManagerGenerators.h"
#include "messaging/tests/GeneratorTestFixture.h"

#include <stdexcept>

using namespace clinic;
using namespace clinic::messaging;

namespace {

class ManagerGeneratorsTest : public test::GeneratorTest {
protected:
    QDateTime now() const { return QDateTime(QDate(2024, 7, 31), QTime(22, 5)); }
};
CLINIC_ON_ENGINES(ManagerGeneratorsTest);

TEST_P(ManagerGeneratorsTest, ShiftTotalsAndEndOfShift) {
    // Receipts in shifts 1 and 3 only; shift 2 is the current one.
    visit({.tarikh = Today, .bes = "1500000", .bimeh = "300000", .shift = 1});
    visit({.tarikh = Today, .bes = "2000", .shift = 3});
    EXPECT_EQ(Matn_SarJame_Shiftha(db, Today, now()), "1403/05/10 22:05 Shift: 1=1,500,000+300,000 3=2,000+0 ");
    EXPECT_EQ(Matn_SarJame_Shiftha(db, "1403/05/01", now()), "1403/05/01 22:05 Shift: ");

    visit({.tarikh = Today, .bes = "40000", .shift = 2});
    QStringList sent;
    auto confirmation = [&](const QString& number, const QString& text) {
        sent << number + "|" + text;
        return QString("77");
    };
    EXPECT_EQ(Add_List_Auto_SMS_Payan_Shift(db, state, now(), confirmation), 2);
    // The confirmation tells the current shift's receipts.
    EXPECT_EQ(sent, QStringList{"09120000000|ali,1403/05/10,40000,2024/07/31 22:05"});
    EXPECT_EQ(texts(11), (QStringList{"Shift 2=40,000+0 1403/05/10 asr Clinic",
                                      "1403/05/10 22:05 Shift: 1=1,500,000+300,000 2=40,000+0 3=2,000+0  Clinic"}));
    // The end of day after it adds only the total of the day for tomorrow's row.
    auto failing = [](const QString&, const QString&) -> QString { throw std::runtime_error("provider down"); };
    EXPECT_EQ(Add_List_Auto_SMS_Payan_Roz(db, state, now(), failing), 1);
    const Row r = db.first("SELECT * FROM auto_sms WHERE code_shift=-1");
    EXPECT_EQ(r.text("SMS_MSG"), "Daryafti Koli=1542000,1403/05/10,Clinic");
    EXPECT_EQ(r.text("tarikh"), Tomorrow);
    EXPECT_EQ(r.text("sdate"), Today);
}

TEST_P(ManagerGeneratorsTest, IncomeText) {
    struct C { const char* name; std::vector<Visit> visits; const char* want; };
    const C cases[] = {
        {"kinds", {{.tarikh = Yesterday, .bes = "1000000", .pay = 1}, {.tarikh = Yesterday, .bes = "250000", .pay = 3},
                   {.tarikh = Yesterday, .bes = "-50000", .pay = 4}, {.tarikh = "1403/05/08", .bes = "3000", .bimeh = "500"}},
         "1403/05/09=1,200,000 N=1,000,000 P=250,000 B=-50,000  09=1,200,000   08=3,000+500   07=0"},
        {"refunds only", {{.tarikh = Yesterday, .bes = "-70000", .pay = 4}},
         "1403/05/09=0  09=-70,000   08=0   07=0"},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM morajeat");
        for (const Visit& v : c.visits) visit(v);
        EXPECT_EQ(Matn_Daramad_Roz(db, state, Yesterday), QString::fromUtf8(c.want));
    }
    EXPECT_EQ(Add_List_Auto_SMS_Daramad_Roz(db, state), 1);
    EXPECT_EQ(texts(9), QStringList{"1403/05/09=0  09=-70,000   08=0   07=0 Income Clinic"});
}

TEST_P(ManagerGeneratorsTest, DoctorsShares) {
    setSetting(db, "settinga", "SMS_Karkerd_Diroz_Baray_Har_Pezeshk_To_Modir", 1);
    doctor(1, "09121111111", 30);
    doctor(2, "09122222222", 12.5, "Dr Nik");
    visit({.bes = "600000", .pezeshk = 1});
    visit({.bes = "400000", .pezeshk = 1});
    visit({.bes = "1001", .bimeh = "500", .pezeshk = 2});
    EXPECT_EQ(Add_List_Auto_SMS_Karkerd_Pezeshkan(db, state), 4);
    EXPECT_EQ(texts(19), (QStringList{"1403/05/09=1,000,000*30%=[300,000] For 2 Records Clinic",
                                      // 1,501 × 12.5% = 187.625: a money value, cut at its last decimal
                                      "1403/05/09=1,001+500=1,501*12.5%=[187.625] For 1 Records Clinic"}));
    EXPECT_EQ(texts(27).last(), "1403/05/09=1,001+500=1,501*12.5%=[187.625] For 1 Records Dr Nik");
}

TEST_P(ManagerGeneratorsTest, ChequesFallingDue) {
    const struct { const char* due; int amount; int kind; } cheques[] = {
        {"1403/05/10", 1000, 1}, {"1403/05/11", 2000, 2}, {"1403/05/12", 3000, 5},
        {"1403/05/13", 4000, 1},   // the third calendar day after: included
        {"1403/05/14", 5000, 1},   // the fourth: not
        {"1403/05/11", 0, 1},      // no amount
    };
    for (const auto& c : cheques)
        db.exec("INSERT INTO cheque (sarresid, mablagh, code_noa) VALUES (?,?,?)", {c.due, c.amount, c.kind});
    EXPECT_EQ(Add_List_Auto_SMS_Sarresid_Cheque(db, state, Today), 1);
    EXPECT_EQ(texts(23), QStringList{"10=1,000+  11=2,000-  12=3,000-  13=4,000+   Clinic سررسید چک"});
    db.exec("DELETE FROM auto_sms");
    EXPECT_EQ(Add_List_Auto_SMS_Sarresid_Cheque(db, state, "1403/05/20"), 0);
}

TEST_P(ManagerGeneratorsTest, EveryPaymentIsTold) {
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Add_List_Auto_SMS_Payment(db, state, "250000", "41", "5", "3", now()), 1);
    EXPECT_EQ(texts(10), (QStringList(2, "ali,250000,41,5,3,2024/07/31 22:05")));
    EXPECT_EQ(rows("code_babat=10 AND code_bimar=5 AND SMS_Mobile='09120000000'"), 2);
}

}  // namespace
