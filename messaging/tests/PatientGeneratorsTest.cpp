#include "messaging/generators/PatientGenerators.h"
#include "messaging/tests/GeneratorTestFixture.h"

using namespace clinic;
using namespace clinic::messaging;

namespace {

class PatientGeneratorsTest : public test::GeneratorTest {};
CLINIC_ON_ENGINES(PatientGeneratorsTest);

TEST_P(PatientGeneratorsTest, BirthdayTextsByAgeOneGreetingPerNumber) {
    setSetting(db, "settingb", "sms_talvalod_adalt", " adult ");
    patient({.code = 1, .mobile = "09121111111", .tavalod = "1392/05/10"});   // 11 years old
    patient({.code = 2, .mobile = "09121111111", .tavalod = "1380/05/10"});   // same number
    patient({.code = 3, .mobile = "09123333333", .tavalod = "1370/05/10"});
    patient({.code = 4, .mobile = "0912", .tavalod = "1370/05/10"});          // no usable number
    patient({.code = 5, .mobile = "09125555555", .tavalod = "1370/05/11"});
    // An empty under-12 text gives the adult text to a child.
    EXPECT_EQ(list_bimaran_send_tarikh_tavalod(db, state, Today), 2);
    EXPECT_EQ(texts(1), (QStringList{"adult", "adult"}));
    EXPECT_EQ(db.scalar("SELECT sen FROM bimaran WHERE code_bimar=1").toInt(), 11);
    const Row r = db.first("SELECT * FROM auto_sms WHERE code_bimar=1");
    EXPECT_EQ(r.text("saat"), "00:01");
    EXPECT_EQ(r.text("sdate"), Today);
    EXPECT_EQ(r.text("edate"), Tomorrow);
    EXPECT_EQ(r.integer("code_shift"), 2);

    db.exec("DELETE FROM auto_sms");
    setSetting(db, "setting", "SMS_name_afrad_zir_12_Sal", "child");
    list_bimaran_send_tarikh_tavalod(db, state, Today);
    EXPECT_EQ(texts(1), (QStringList{"child", "adult"}));

    // A busy day is written in several batches, each row once.
    db.exec("DELETE FROM auto_sms");
    for (int i = 10; i < 130; ++i)
        patient({.code = i, .mobile = QStringLiteral("0913%1").arg(1000000 + i), .tavalod = "1360/05/10"});
    EXPECT_EQ(list_bimaran_send_tarikh_tavalod(db, state, Today), 122);
    EXPECT_EQ(db.scalar("SELECT count(DISTINCT SMS_Mobile) FROM auto_sms WHERE code_babat=1").toInt(), 122);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimaran WHERE sen=43").toInt(), 120);
}

TEST_P(PatientGeneratorsTest, CourtesyTitleAndName) {
    struct C { bool name, title; int gens; const char* want; };
    const C cases[] = {
        {true, true, 1, "جناب آقاي Sara Amini body"},
        {true, true, 2, "سركار خانم Sara Amini body"},
        {true, true, 0, "مراجعه كننده محترم Sara Amini body"},
        {true, false, 1, "مراجعه كننده محترم Sara Amini body"},
        {false, true, 1, "body"},   // a title without the name: the body alone, never an empty text
        {false, false, 2, "body"},
    };
    for (const C& c : cases) {
        setSetting(db, "setting", "SMS_Yadavari_Dorei_Name_Bimar", c.name ? 1 : 0);
        setSetting(db, "setting", "SMS_Yadavari_Dorei_Name_Bimar_Ba_Pishvand", c.title ? 1 : 0);
        EXPECT_EQ(messaging::gen::courtesy(db, c.gens, "Sara Amini", "body"), QString::fromUtf8(c.want));
    }
    // The periodic reminder reads the gender from the patient row.
    setSetting(db, "setting", "SMS_Yadavari_Dorei_text", " come back ");
    patient({.code = 1, .lastVisit = "1403/03/10", .gens = 2});
    EXPECT_EQ(list_bimaran_send_Yadavari_Dorei(db, state, "1403/03/10"), 1);
    EXPECT_EQ(texts(13), QStringList{"come back"});
}

TEST_P(PatientGeneratorsTest, YesterdaysAccountAndDebtTexts) {
    patient({.code = 1, .lastVisit = Yesterday, .debt = "1234567"});
    patient({.code = 2, .mobile = "9121111111", .lastVisit = Yesterday});   // not a 09 mobile
    visit({.bimar = 1, .bed = "1500000", .bes = "250000"});
    visit({.bimar = 1, .bed = "500000"});
    EXPECT_EQ(list_bimaran_send_Morajeh_Diroz(db, state), 1);
    EXPECT_EQ(texts(18), QStringList{"1403/05/09  Bed=2,000,000  Bes=250,000  Man=1,234,567 Clinic "});

    // Debtors whose last visit lies between four calendar days before the date and the date.
    patient({.code = 3, .mobile = "09123333333", .lastVisit = "1403/05/05", .debt = "1000"});
    patient({.code = 4, .mobile = "09124444444", .lastVisit = "1403/05/04", .debt = "1000"});
    patient({.code = 5, .mobile = "09125555555", .lastVisit = "1403/05/08", .debt = "999"});
    db.exec("UPDATE bimaran SET not_send_sms=1 WHERE code_bimar=1");
    EXPECT_EQ(list_bimaran_send_Bedehi(db, state, Yesterday, Money::whole(1000)), 1);
    EXPECT_EQ(texts(24), QStringList{"مبلغ بدهی شما 1,000 ریال میباشد Clinic"});
    EXPECT_EQ(Sum_Bed_Bimar_Roz(db, 1, Yesterday), "2000000");
    EXPECT_EQ(Sum_Bes_Bimar_Roz(db, 3, Yesterday), "");
}

TEST_P(PatientGeneratorsTest, SurveySpacing) {
    setSetting(db, "setting", "SMS_Rezayat_Kari_Roze_TEXT", "how was it");
    patient({.code = 1});
    for (int i = 0; i < 3; ++i) visit({.bimar = 1, .survey = 1});
    // Surveyed ten calendar days ago: with 30 days between surveys, not again.
    db.exec("INSERT INTO auto_sms (SMS_Mobile, code_bimar, code_babat, tarikh) VALUES ('09121111111', 1, 16, '1403/04/31')");
    setSetting(db, "setting", "SMS_Rezayat_Kari_Roze_Har_Chand_Roze", 30);
    EXPECT_EQ(list_bimaran_send_Nazarsanji(db, state, Yesterday), 0);
    // Nine days asked: the last survey is older than the day nine rows back.
    setSetting(db, "setting", "SMS_Rezayat_Kari_Roze_Har_Chand_Roze", 9);
    EXPECT_FALSE(Allow_Sened_Nazarsanji(db, state, 1, 10, 16, Today));
    EXPECT_TRUE(Allow_Sened_Nazarsanji(db, state, 1, 9, 16, Today));
    // Three marked visit lines are one survey; with a setting of 1 no spacing applies.
    setSetting(db, "setting", "SMS_Rezayat_Kari_Roze_Har_Chand_Roze", 1);
    EXPECT_EQ(list_bimaran_send_Nazarsanji(db, state, Yesterday), 1);
    // A working date missing from the calendar refuses, without a box.
    EXPECT_FALSE(Allow_Sened_Bedehi(db, state, 1, 5, 24, "1403/09/01"));
}

TEST_P(PatientGeneratorsTest, CallerThanksByCodeOrMobileNumber) {
    patient({.code = 1, .mobile = "09121111111"});
    struct C { qint64 code; const char* number; const char* mobile; };
    const C cases[] = {
        {1, "", "09121111111"},
        {0, "00989125556677", "09125556677"},
        {0, "+98 (912) ۵۵۵-۶۶۸۸", "09125556688"},   // Persian digits and signs folded
        {0, "02155556677x", nullptr},                // last ten digits do not begin with 9
        {0, "9125556677", nullptr},                  // ten digits: not enough
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.number);
        db.exec("DELETE FROM auto_sms");
        EXPECT_EQ(Add_List_Auto_SMS_CallerID(db, state, c.code, "thanks", QString::fromUtf8(c.number)), c.mobile ? 1 : 0);
        if (c.mobile) {
            EXPECT_EQ(db.scalar("SELECT SMS_Mobile FROM auto_sms WHERE code_babat=25").toString(), c.mobile);
        }
    }
    // Another stranger the same day is thanked as well.
    EXPECT_EQ(Add_List_Auto_SMS_CallerID(db, state, 0, "thanks", "09127777777"), 1);
    EXPECT_EQ(Add_List_Auto_SMS_CallerID(db, state, 0, "thanks", "09127777778"), 1);
    EXPECT_EQ(Code_Bimar_With_Mobile(db, "۰۹۱۲۱۱۱۱۱۱۱"), 1);
    EXPECT_EQ(Code_Bimar_With_Mobile(db, "x' OR a=a --"), 0);
}

TEST_P(PatientGeneratorsTest, QueueListLists) {
    patient({.code = 1, .lastVisit = "1403/05/02", .debt = "250000"});
    patient({.code = 2, .mobile = "09122222222", .lastVisit = "1403/05/03"});
    patient({.code = 3, .mobile = "09123333333", .lastVisit = "1403/04/20", .debt = "900000"});
    db.exec("UPDATE bimaran SET not_Finished=1 WHERE code_bimar IN (2, 3)");
    const ListRun debt = list_bimaran_send_Bedehi_Chand_Mahe(db, state, "1403/05/01", "1403/05/09", Money::whole(1));
    EXPECT_EQ(debt.countText, "1");
    EXPECT_EQ(texts(2), QStringList{" مبلغ بدهي شما : 250000 ریال میباشد Clinic"});
    const ListRun checkup = list_bimaran_send_Moayeneh_Dorei(db, state, "1403/05/01", "1403/05/09");
    EXPECT_EQ(checkup.countText, "  تعداد  موارد پيدا شده : 2");
    EXPECT_EQ(checkup.queued, 2);
    EXPECT_EQ(list_bimaran_send_Darman_Not_Finished(db, state, "1403/05/01", "1403/05/09").queued, 1);
    EXPECT_EQ(texts(6), QStringList{"يادآوري جهت اتمام درمان ناتمام Clinic"});
}

}  // namespace
