/*
 * Checks the routines that queue appointment messages for patients, doctors and the manager. Each
 * test books slots, runs a generator for Today and compares both the number it returns and the
 * texts it queued. The patients, the doctor and the text settings from SetUp supply the names,
 * mobiles and wording of the expected strings.
 */
#include "messaging/generators/AppointmentGenerators.h"
#include "messaging/tests/GeneratorTestFixture.h"

using namespace clinic;
using namespace clinic::messaging;

namespace {

class AppointmentGeneratorsTest : public test::GeneratorTest {
protected:
    // The base SetUp must run first, since the rows and settings below go into its database.
    // Patient 1 gets no name here, so the "Sara Amini" in the expected texts comes from the
    // fixture's defaults.
    void SetUp() override {
        GeneratorTest::SetUp();
        patient({.code = 1, .mobile = "09121111111"});
        patient({.code = 2, .mobile = "09122222222", .name = "Reza", .famil = "Karimi"});
        patient({.code = 3, .mobile = "09123333333"});
        patient({.code = 4, .mobile = "09124444444"});
        doctor(1, "09129999999");
        setSetting(db, "setting_a_sms", "pishvand_vaght_farda_txt", "Reminder");
        setSetting(db, "setting", "Onvan_Sabet_SMS_Vaght_Farda", "Clinic");
    }
};
CLINIC_ON_ENGINES(AppointmentGeneratorsTest);

// Of the six slots only patient 1's lead to a reminder, and its text carries the earlier time,
// 09:30. The doctor's count is 3 although four booked slots have a time, as patient 1 holds two of
// them.
TEST_P(AppointmentGeneratorsTest, ActiveSlotsReachThePatientEveryBookedSlotTheDoctor) {
    slot({.bimar = 1, .saat = "09:30"});
    slot({.bimar = 1, .saat = "11:00"});              // a second slot: one reminder
    slot({.bimar = 2, .saat = "00:00"});              // no time
    slot({.bimar = 0, .saat = "12:00"});              // free
    slot({.bimar = 3, .saat = "13:00", .entezar = 1});
    slot({.bimar = 4, .saat = "14:00", .canceli = 1});
    EXPECT_EQ(list_bimaran_send_vaght_dehi_Farda(db, state, Today), 1);
    EXPECT_EQ(texts(3), QStringList{"Reminder 1403/05/11 ساعت 09:30 Clinic"});
    // The waiting-list and cancelled slots still get the doctor's per-appointment message.
    EXPECT_EQ(list_pezeshkan_send_vaght_bimaran(db, state, Today), 3);
    EXPECT_EQ(rows("code_babat=7 AND code_pezeshk=1 AND code_bimar IN (1, 3, 4)"), 3);
    EXPECT_EQ(texts(7).first(), "1403/05/11 09:30 وقت بيمار شما Sara Amini Clinic");
    // A slot booked between two runs gets its reminder on the next run.
    patient({.code = 5, .mobile = "09125555555"});
    slot({.bimar = 5, .saat = "15:00"});
    // The result is 1, not 2: patient 1 was reminded in the first run and is not queued again.
    EXPECT_EQ(list_bimaran_send_vaght_dehi_Farda(db, state, Today), 1);
}

// The generator is given Today but looks at the day before. Patient 2 also had a slot then,
// without the no-show mark, and gets nothing.
TEST_P(AppointmentGeneratorsTest, NoShowsOfYesterday) {
    slot({.bimar = 1, .tarikh = Yesterday, .notCome = 1});
    slot({.bimar = 2, .tarikh = Yesterday});
    EXPECT_EQ(list_bimaran_send_Vaght_Cancel(db, state, Today), 1);
    EXPECT_EQ(texts(15), QStringList{"وقت ديروز شما بعلت عدم حضور كنسل شد . جهت تعيين وقت بعدي  لطفا\" هماهنگي نمائيد  Clinic"});
}

TEST_P(AppointmentGeneratorsTest, DoctorsListWithManagerCopy) {
    setSetting(db, "settinga", "SMS_Vaght_Dehi_Be_Modir_Koli_Farda", 1);
    // Booked out of order on purpose: the list must come out sorted by time. Patient 3, on the
    // waiting list at 10:00, must not appear in it.
    slot({.bimar = 2, .saat = "11:00"});
    slot({.bimar = 1, .saat = "09:30"});
    slot({.bimar = 3, .saat = "10:00", .entezar = 1});
    doctor(2, "");   // no mobile: neither list nor copy
    slot({.bimar = 4, .pezeshk = 2});
    // The 2 counts the doctor's list and the manager's copy, which has the doctor's name added at
    // its end.
    EXPECT_EQ(List_Pezeshkan_Daray_Vaght_Farda(db, state, Today), 2);
    const QString list = "وقتهاي :1403/05/11 Clinic  09:30:Sara Amini 11:00:Reza Karimi";
    EXPECT_EQ(texts(8), QStringList{list});
    EXPECT_EQ(texts(26), QStringList{list + "  Dr Rad"});
    EXPECT_EQ(db.scalar("SELECT SMS_Mobile FROM auto_sms WHERE code_babat=26").toString(), "09120000000");
    EXPECT_EQ(rows("code_pezeshk=1 AND code_bimar=0"), 2);
}

TEST_P(AppointmentGeneratorsTest, LongListSplitIntoRowsEachWithTheHeader) {
    // Slots every ten minutes from 08:00 to 12:50. Thirty entries of 16 characters such as
    // "09:30:Sara Amini" make at least 480, well over the 255 a row may hold.
    for (int i = 0; i < 30; ++i) slot({.bimar = 1, .saat = QStringLiteral("%1:%2").arg(8 + i / 6, 2, 10, QChar('0')).arg(i % 6 * 10, 2, 10, QChar('0'))});
    EXPECT_GT(Add_List_Auto_SMS_List_Vaght_Pezeshk(db, state, Today, 1), 1);
    const QStringList parts = texts(8);
    int listed = 0;
    for (const QString& p : parts) {
        EXPECT_TRUE(p.startsWith("وقتهاي :1403/05/11 Clinic  "));
        EXPECT_LE(p.size(), 255);
        // Counting whole names over all rows shows that no entry was lost, repeated or cut in two.
        listed += p.count(":Sara Amini");
    }
    EXPECT_EQ(listed, 30);
    // The header counts towards the limit: "Hab" fills 3, so "c" opens a new row. An entry too
    // long by itself is kept whole and exceeds the limit.
    EXPECT_EQ(messaging::gen::splitList("H", {"a", "b", "c"}, 3), (QStringList{"Hab", "Hc"}));
    EXPECT_EQ(messaging::gen::splitList("H", {"long entry"}, 3), QStringList{"Hlong entry"});
}

}  // namespace
