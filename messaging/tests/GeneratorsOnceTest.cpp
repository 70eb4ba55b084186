// Every generator, run again on the same working date, by another workstation, or by two
// workstations at the same moment, queues nothing more than one run did.
#include "messaging/generators/AppointmentGenerators.h"
#include "messaging/generators/ManagerGenerators.h"
#include "messaging/generators/PatientGenerators.h"
#include "messaging/SmsQueue.h"
#include "messaging/tests/GeneratorTestFixture.h"

#include <thread>

using namespace clinic;
using namespace clinic::messaging;

namespace {

using Run = std::function<int(Database&, AppState&)>;
struct Case {
    const char* name;
    Run run;
};

QString answer(const QString&, const QString&) { return "1"; }

const Case kCases[] = {
    {"birthday", [](Database& d, AppState& s) { return list_bimaran_send_tarikh_tavalod(d, s, s.Program_Tarikh_Shift); }},
    {"new file", [](Database& d, AppState& s) { return Add_List_Auto_SMS_Tashkil_Parvandeh(d, s, 1); }},
    {"yesterday's account", [](Database& d, AppState& s) { return list_bimaran_send_Morajeh_Diroz(d, s); }},
    {"periodic", [](Database& d, AppState& s) { return list_bimaran_send_Yadavari_Dorei(d, s, "1403/05/09"); }},
    {"survey", [](Database& d, AppState& s) { return list_bimaran_send_Nazarsanji(d, s, "1403/05/09"); }},
    {"debt", [](Database& d, AppState& s) { return list_bimaran_send_Bedehi(d, s, "1403/05/09", Money::whole(1000)); }},
    {"caller thanks", [](Database& d, AppState& s) { return Add_List_Auto_SMS_CallerID(d, s, 1, "mamnoon", ""); }},
    {"stranger's thanks", [](Database& d, AppState& s) { return Add_List_Auto_SMS_CallerID(d, s, 0, "mamnoon", "+98 912 555 6677"); }},
    {"debt list", [](Database& d, AppState& s) {
         return list_bimaran_send_Bedehi_Chand_Mahe(d, s, "1403/05/01", "1403/05/10", Money::whole(1)).queued; }},
    {"check-up list", [](Database& d, AppState& s) {
         return list_bimaran_send_Moayeneh_Dorei(d, s, "1403/05/01", "1403/05/10").queued; }},
    {"today's appointments", [](Database& d, AppState& s) { return list_bimaran_send_vaght_dehi_Emoz(d, s, s.Program_Tarikh); }},
    {"tomorrow's appointments", [](Database& d, AppState& s) { return list_bimaran_send_vaght_dehi_Farda(d, s, s.Program_Tarikh); }},
    {"no-shows", [](Database& d, AppState& s) { return list_bimaran_send_Vaght_Cancel(d, s, s.Program_Tarikh); }},
    {"doctor per appointment", [](Database& d, AppState& s) { return list_pezeshkan_send_vaght_bimaran(d, s, s.Program_Tarikh); }},
    {"doctor's list", [](Database& d, AppState& s) { return List_Pezeshkan_Daray_Vaght_Farda(d, s, s.Program_Tarikh); }},
    {"end of shift", [](Database& d, AppState& s) { return Add_List_Auto_SMS_Payan_Shift(d, s, Clock::now(), answer); }},
    {"end of day", [](Database& d, AppState& s) { return Add_List_Auto_SMS_Payan_Roz(d, s, Clock::now(), answer); }},
    {"income", [](Database& d, AppState& s) { return Add_List_Auto_SMS_Daramad_Roz(d, s); }},
    {"doctors' work", [](Database& d, AppState& s) { return Add_List_Auto_SMS_Karkerd_Pezeshkan(d, s); }},
    {"cheques", [](Database& d, AppState& s) { return Add_List_Auto_SMS_Sarresid_Cheque(d, s, s.Program_Tarikh); }},
};

class GeneratorsOnceTest : public test::GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        patient({.code = 1, .tavalod = "1380/05/10", .lastVisit = Yesterday, .debt = "500000", .gens = 1});
        patient({.code = 2, .mobile = "09122222222", .tavalod = "1395/05/10", .lastVisit = Yesterday});
        visit({.bimar = 1, .bes = "200000", .pezeshk = 1, .survey = 1});
        visit({.bimar = 2, .bed = "50000", .pezeshk = 1});
        visit({.bimar = 1, .tarikh = Today, .bes = "70000", .shift = 2});
        doctor(1, "09123333333", 30);
        slot({.bimar = 1, .tarikh = Today});
        slot({.bimar = 1});
        slot({.bimar = 2, .tarikh = Yesterday, .notCome = 1});
        db.exec("INSERT INTO cheque (sarresid, mablagh, code_noa) VALUES ('1403/05/10', 1000, 1)");
        setSetting(db, "setting", "SMS_tabrik_Tashkil_Parvandeh", 1);
        setSetting(db, "setting", "Tabrik_Tashkil_Parvandeh_text", "welcome");
    }
};
CLINIC_ON_ENGINES(GeneratorsOnceTest);

TEST_P(GeneratorsOnceTest, SecondRunAndSecondWorkstationQueueNothing) {
    auto second = openSecond();
    AppState other = state;
    other.db = second.get();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const qint64 before = rows();
        const int first = c.run(db, state);
        EXPECT_GT(first, 0);
        EXPECT_EQ(rows(), before + first);
        EXPECT_EQ(c.run(db, state), 0);
        EXPECT_EQ(c.run(*second, other), 0);
        EXPECT_EQ(rows(), before + first);
    }
}

TEST_P(GeneratorsOnceTest, GeneratedRowsNameNoUserUntilSent) {
    state.Program_Code_User = 7;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM auto_sms");
        EXPECT_GT(c.run(db, state), 0);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM auto_sms WHERE code_user IS NOT NULL").toInt(), 0);
    }
}

TEST_P(GeneratorsOnceTest, TwoWorkstationsAtTheSameMomentQueueOnce) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM auto_sms");
        const int alone = c.run(db, state);
        db.exec("DELETE FROM auto_sms");
        std::atomic<int> queued{0}, failures{0};
        auto workstation = [&] {
            try {
                auto conn = openSecond();
                AppState s = state;
                s.db = conn.get();
                queued += c.run(*conn, s);
            } catch (const std::exception&) {
                ++failures;
            }
        };
        std::thread a(workstation), b(workstation);
        a.join();
        b.join();
        EXPECT_EQ(failures, 0);
        EXPECT_EQ(queued, alone);
        EXPECT_EQ(rows(), alone);
    }
}

}  // namespace
