// Credits: the credit discount, the referral credit, birthday credits and festival gifts,
// and the places that start them (the core's slots, the cash desk's named routine, the
// admission desk's after-save step and menu item).
#include "AdmissionFixture.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/DeskPickers.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/credits/BirthdayCredit.h"
#include "reception/credits/CreditDiscount.h"
#include "reception/credits/FestivalGift.h"
#include "reception/credits/ReferralCredit.h"
#include "reception/desk_search/PatientIdentified.h"
#include "core/log/SqlTextLog.h"
#include "core/module/NamedHooks.h"
#include "core/module/ReceptionHooks.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;
using namespace clinic::reception::credits;

namespace {

constexpr qint64 CreditService = 50, MarkerService = 60, ReferrerService = 61, BirthdayService = 70;

class CreditsTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        set("settinga", "active_takhfif_etebari", 1);
        set("settinga", "code_darman_takhfif_etebari", CreditService);
        set("settinga", "code_bimeh_takhfif_etebari", 2);
        set("settinga", "code_bakhsh_takhfif_etebari", 1);
        set("settinga", "code_pezeshk_takhfif_etebari", 5);
        set("settinga", "darsad_takhfif_etebari", 10);
        set("settinga", "saghf_takhfif_etebari", Money::whole(2000000).toVariant());
        prompts.ask = [this](const QString& q) { asked << q; return answer; };
        prompts.tell = [this](const QString& t) { told << t; };
        reception::desksearch::clearCardAuthentication(state);
    }
    // A line of the patient with what it charged and what was paid, under an insurer.
    void line(qint64 bimar, const QString& tarikh, qint64 bed, qint64 bes, qint64 bimeh = 2, qint64 darman = 7) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, code_bimeh, code_darman, r_bed, r_bes, row_version)"
                " VALUES (?,?,?,?,?,?,?,0)",
                {db.scalar("SELECT COALESCE(MAX(code_morajeh),0)+1 FROM morajeat").toLongLong(), bimar, tarikh, bimeh, darman, Money::whole(bed).toVariant(), Money::whole(bes).toVariant()});
    }
    void patient(qint64 code, const char* name, const char* famil, const char* tavalod = "", const char* mobil = "",
                 qint64 moraf = 0, int active = 1) {
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, tavalod, Mobil, code_bimar_moraf, Active) VALUES (?,?,?,?,?,?,?)",
                {code, name, famil, tavalod, mobil, moraf, active});
    }
    Money money(const QString& sql, const QVariantList& p = {}) { return Money::fromVariant(db.scalar(sql, p)); }
    Prompts prompts;
    QStringList asked, told;
    bool answer = true;
};
CLINIC_ON_ENGINES(CreditsTest);

// What the credit discount comes to: nothing for a patient who owes, 10% above the threshold
// the first time, then 10% of what was paid after the last credit's date with no threshold;
// a start date stands for the last credit; the card rule needs the card identification.
TEST_P(CreditsTest, CreditDiscountFormula) {
    struct Case {
        const char* name;
        std::vector<std::tuple<const char*, qint64, qint64, qint64, qint64>> lines;   // date, bed, bes, insurer, service
        const char* start;
        bool cardRule, identified;
        bool allowed;
        qint64 credit;
    };
    const std::vector<Case> cases = {
        {"owes the centre", {{"1403/01/01", 6000000, 5000000, 2, 7}}, "", false, false, false, 0},
        {"first credit above the threshold", {{"1403/01/01", 5000000, 5000000, 2, 7}}, "", false, false, true, 300000},
        {"first credit under the threshold", {{"1403/01/01", 1500000, 1500000, 2, 7}}, "", false, false, true, 0},
        {"other insurers earn nothing", {{"1403/01/01", 5000000, 5000000, 3, 7}}, "", false, false, true, 0},
        {"after the last credit only, no threshold",
         {{"1403/01/01", 5000000, 5000000, 2, 7}, {"1403/02/01", -300000, 0, 2, CreditService},
          {"1403/02/01", 400000, 400000, 2, 7}, {"1403/03/01", 1000000, 1000000, 2, 7}},
         "", false, false, true, 100000},
        {"start date counts as the last credit", {{"1402/12/01", 9000000, 9000000, 2, 7}, {"1403/02/01", 700000, 700000, 2, 7}},
         "1403/01/01", false, false, true, 70000},
        {"card rule, not identified", {{"1403/01/01", 5000000, 5000000, 2, 7}}, "", true, false, false, 0},
        {"card rule, identified", {{"1403/01/01", 5000000, 5000000, 2, 7}}, "", true, true, true, 300000},
    };
    for (const Case& c : cases) {
        db.exec("DELETE FROM morajeat");
        for (const auto& [t, bed, bes, bimeh, darman] : c.lines) line(100, t, bed, bes, bimeh, darman);
        set("settingc", "start_tarikh_takhfif_etebari", c.start);
        set("settinga", "takhfif_etebari_allow_with_Card", c.cardRule ? 1 : 0);
        if (c.identified) reception::desksearch::onExactPatientMatch(state);
        else reception::desksearch::clearCardAuthentication(state);
        DeskContext ctx = desk();
        const CreditDiscount d = computeCreditDiscount(ctx, 100);
        EXPECT_EQ(d.allowed, c.allowed) << c.name;
        EXPECT_EQ(d.credit, Money::whole(c.credit)) << c.name;
    }
}

// Booking: the question with the amount, the credit line through the visit writer (its
// pattern, the balance copy), the card identification spent, the report; No books nothing.
TEST_P(CreditsTest, CreditDiscountIsAskedBookedAndReported) {
    line(100, "1403/01/01", 5000000, 5000000);
    answer = false;
    DeskContext ctx = desk();
    EXPECT_EQ(Add_Record_Takhfif_Etebari(ctx, 100, prompts), 0);
    EXPECT_EQ(asked, QStringList{creditQuestion(Money::whole(300000))});
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_darman=?", {CreditService}), 0);

    answer = true;
    reception::desksearch::onExactPatientMatch(state);
    const qint64 code = Add_Record_Takhfif_Etebari(ctx, 100, prompts);
    ASSERT_NE(code, 0) << told.join('|').toStdString();
    const Row l = db.first("SELECT * FROM morajeat WHERE code_morajeh=?", {code});
    EXPECT_EQ(l.integer("code_darman"), CreditService);
    EXPECT_EQ(Money::fromVariant(l.value("r_bed")), Money::whole(-300000));
    EXPECT_EQ(Money::fromVariant(l.value("r_takhfif")), Money::whole(300000));
    EXPECT_EQ(l.integer("code_bimeh"), 2);
    EXPECT_EQ(l.integer("code_pezeshk"), 5);
    EXPECT_EQ(l.integer("tedad_darman"), 1);
    EXPECT_EQ(l.text("tarikh"), "1403/05/10");
    EXPECT_EQ(l.text("sharh_darman"), QStringLiteral(" تخفيف اعتباري اتوماتيک  1403/05/10"));
    EXPECT_EQ(money("SELECT bedehi FROM bimaran WHERE code_bimar=100"), Money::whole(-300000)) << "balance copy follows";
    EXPECT_FALSE(reception::desksearch::patientAuthenticatedWithCard(state));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral(" اولین تخفیف "))) << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith("5,000,000-2,000,000*10%")) << told[0].toStdString();

    // The same day again: payments after today's credit only, so nothing more.
    asked.clear();
    EXPECT_EQ(Add_Record_Takhfif_Etebari(ctx, 100, prompts), 0);
    EXPECT_TRUE(asked.isEmpty());
}

// Referral: no referrer or a nameless one gives nothing; with the question off both lines are
// booked silently and the message has no total-credit part; with it on the user is asked and
// the message carries the referrer's balance. A rerun the same day finds nothing new.
TEST_P(CreditsTest, ReferralCredit) {
    set("settingb", "active_takhfif_etebari_moraf", 1);
    set("settingb", "code_darman_takhfif_for_moarefi_shode", MarkerService);
    set("settingb", "code_darman_takhfif_for_moaref", ReferrerService);
    set("settingb", "sms_to_moraf_amount_of_credit", 1);
    set("setting", "onvan", "Clinic");
    patient(200, "Reza", "Karimi", "", "09121234567");
    patient(201, "", "", "", "09120000000");
    patient(202, "Mina", "Nouri", "", "", 200);   // referred by Reza
    patient(203, "Omid", "Ahani", "", "", 201);   // referred by a nameless row
    patient(204, "Lale", "Sadr", "", "", 0);
    for (qint64 p : {202, 203, 204}) line(p, "1403/05/01", 5000000, 5000000);
    DeskContext ctx = desk();
    EXPECT_EQ(code_bimar_moaref(db, state, 202), 200);
    EXPECT_EQ(code_bimar_moaref(db, state, 203), 0);
    EXPECT_EQ(code_bimar_moaref(db, state, 204), 0);
    for (qint64 p : {203, 204}) EXPECT_FALSE(Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref(ctx, p, prompts).booked());

    reception::desksearch::onExactPatientMatch(state);
    const ReferralOutcome o = Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref(ctx, 202, prompts);
    ASSERT_TRUE(o.booked());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(o.credit, Money::whole(300000));
    const Row mark = db.first("SELECT * FROM morajeat WHERE code_morajeh=?", {o.markerCode});
    EXPECT_EQ(mark.integer("code_bimar"), 202);
    EXPECT_EQ(mark.integer("code_darman"), MarkerService);
    EXPECT_TRUE(Money::fromVariant(mark.value("r_bed")).isZero());
    EXPECT_EQ(mark.text("sharh_darman"), "Add takhfif for your moaref  F:  T: 1403/05/10 R: 300,000 N: Reza Karimi C: 200");
    EXPECT_EQ(mark.text("tozihat"), mark.text("sharh_darman"));
    const Row credit = db.first("SELECT * FROM morajeat WHERE code_morajeh=?", {o.creditCode});
    EXPECT_EQ(credit.integer("code_bimar"), 200);
    EXPECT_EQ(credit.integer("code_darman"), ReferrerService);
    EXPECT_EQ(Money::fromVariant(credit.value("r_bed")), Money::whole(-300000));
    EXPECT_FALSE(reception::desksearch::patientAuthenticatedWithCard(state));
    const Row sms = db.first("SELECT * FROM auto_sms WHERE code_babat=30");
    EXPECT_EQ(sms.integer("code_bimar"), 200);
    EXPECT_EQ(sms.integer("code_bimar_morafei_shodeh"), 202);
    EXPECT_EQ(sms.text("SMS_Mobile"), "09121234567");
    EXPECT_EQ(sms.text("SMS_MSG"), referralMessage("Mina Nouri", Money::whole(300000), false, Money(), "Clinic"));
    EXPECT_FALSE(sms.text("SMS_MSG").contains(QStringLiteral("اعتبار کل")));

    // The same day again: only charges after the marker's date count.
    EXPECT_FALSE(Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref(ctx, 202, prompts).booked());

    // With the question on: warned, asked, reported; the message carries the balance.
    set("settingb", "alarm_on_sabte_takhfif_moaref", 1);
    db.exec("DELETE FROM morajeat WHERE code_darman IN (?,?)", {MarkerService, ReferrerService});
    db.exec("DELETE FROM auto_sms");
    answer = false;
    EXPECT_FALSE(Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref(ctx, 202, prompts).booked());
    EXPECT_EQ(asked, QStringList{referralQuestion(Money::whole(300000), 200, "Reza Karimi")});
    answer = true;
    told.clear();
    ASSERT_TRUE(Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref(ctx, 202, prompts).booked());
    EXPECT_EQ(told, (QStringList{referralWarning(),
                                 referralReport(Money::whole(300000), "", Money::whole(5000000), Money::whole(2000000), 10)}));
    EXPECT_TRUE(db.first("SELECT SMS_MSG FROM auto_sms WHERE code_babat=30").text("SMS_MSG").contains(
        QStringLiteral(" اعتبار کل -300,000 Clinic")));
}

// The monthly run credits the referrers of the patients with lines in the last month, once.
TEST_P(CreditsTest, MonthlyReferralRun) {
    set("settingb", "code_darman_takhfif_for_moarefi_shode", MarkerService);
    set("settingb", "code_darman_takhfif_for_moaref", ReferrerService);
    DeskContext ctx = desk();
    EXPECT_EQ(Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref_For_All(ctx, prompts), -1) << "switched off";
    EXPECT_TRUE(asked.isEmpty());
    set("settingb", "active_takhfif_etebari_moraf", 1);
    for (int d = 1; d <= 31; ++d) db.exec("INSERT INTO tarikh (tarikh) VALUES (?)", {QStringLiteral("1403/04/%1").arg(d, 2, 10, QChar('0'))});
    for (int d = 1; d <= 10; ++d) db.exec("INSERT INTO tarikh (tarikh) VALUES (?)", {QStringLiteral("1403/05/%1").arg(d, 2, 10, QChar('0'))});
    patient(200, "Reza", "Karimi");
    patient(202, "Mina", "Nouri", "", "", 200);
    line(202, "1403/05/01", 5000000, 5000000);
    const int n = Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref_For_All(ctx, prompts);
    EXPECT_EQ(n, 1) << told.join('|').toStdString();
    EXPECT_EQ(told.last(), referralRunDone());
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_bimar=200 AND code_darman=?", {ReferrerService}), 1);
    EXPECT_EQ(ctx.tag, TagPerson);
}

// Birthdays: one line per patient and date however often the run comes, only for a mobile
// longer than 10 characters; ages brought up to date; the core's slot reaches the routine.
TEST_P(CreditsTest, BirthdayCreditOncePerPatientAndDate) {
    set("settingb", "mablagh_takhfif_tavalod", Money::whole(50000).toVariant());
    set("settingb", "code_darman_takhfif_tavalod", BirthdayService);
    set("settinga", "auto_code_morajeh", 0);
    patient(300, "A", "B", "1370/05/10", "09121111111");
    patient(301, "C", "D", "1380/05/10", "0912111111");
    patient(302, "E", "F", "1370/06/10", "09122222222");
    patient(303, "G", "H", "1390/05/10", "09123333333 ");
    clinic::Add_mablagh_takhfif_tavalod(db, state, "1403/05/10");
    clinic::Add_mablagh_takhfif_tavalod(db, state, "1403/05/10");
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_darman=?", {BirthdayService}), 2);
    for (qint64 p : {300, 303}) EXPECT_TRUE(check_mablagh_takhfif_tavalod(db, state, "1403/05/10", QString::number(p))) << p;
    for (const char* p : {"301", "302", "0", "x"}) EXPECT_FALSE(check_mablagh_takhfif_tavalod(db, state, "1403/05/10", p)) << p;
    const Row l = db.first("SELECT * FROM morajeat WHERE code_bimar=300");
    EXPECT_LT(l.integer("code_morajeh"), 0) << "smallest minus one";
    EXPECT_EQ(Money::fromVariant(l.value("r_bed")), Money::whole(-50000));
    EXPECT_EQ(l.text("sharh_darman"), " Takhfif Tavalod : 50,000  300  1403/05/10");
    EXPECT_EQ(l.text("tozihat"), l.text("sharh_darman"));
    EXPECT_EQ(l.integer("code_bimeh"), 2);
    EXPECT_EQ(l.integer("code_user_insert"), 3);
    EXPECT_EQ(db.scalar("SELECT sen FROM bimaran WHERE code_bimar=300").toInt(), 33);
    EXPECT_EQ(db.scalar("SELECT sen FROM bimaran WHERE code_bimar=303").toInt(), 13);
    EXPECT_EQ(money("SELECT bedehi FROM bimaran WHERE code_bimar=300"), Money::whole(-50000));
    EXPECT_EQ(count("SELECT COUNT(DISTINCT code_morajeh) FROM morajeat"), 2);
}

// Festival gifts: every active patient with a positive code, one statement; the messages
// through the queue's guard; the run recorded with the lines, so a rerun books nothing.
TEST_P(CreditsTest, FestivalGiftRerunBooksNothing) {
    patient(400, "A", "B", "", "09121111111");
    patient(-5, "N", "M", "", "09122222222");
    patient(401, "C", "D", "", "");
    HedyehMorajeat h;
    h.name = " hedyeh _takhfif_eid ";
    h.tarikh = "1403/05/10";
    h.mablagh = "150000";
    h.sendSms = true;
    h.smsHeading = "35";
    h.babatSabt = QString::number(CreditService);
    h.sharh = "hedyeh _takhfif_eid 1403/05/10 150000";
    h.tozihat = " hedyeh _takhfif_eid 1403/05/10 150000";
    h.codeUser = "3";
    h.codeShift = "1";
    h.codeBimeh = "2";
    h.codeBakhsh = "1";
    h.codePezeshk = "5";
    h.codeDarman = QString::number(CreditService);
    h.smsText = "Happy new year";
    EXPECT_FALSE(Check_Transaction_Log(db, state, CreditService, "1403/05/10"));
    // A credit discount booked that morning shares the gift's service code; it must not
    // stand in for the gift.
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, code_darman, tedad_darman, sharh_darman, row_version)"
            " VALUES (9000, 400, '1403/05/10', ?, 1, 'credit', 0)", {CreditService});
    clinic::Add_Record_Hedyeh_Morajeat(db, state, h);
    const qint64 active = count("SELECT COUNT(*) FROM bimaran WHERE Active<>0 AND code_bimar>0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_darman=? AND tarikh='1403/05/10'", {CreditService}), active + 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_bimar IN (-5, 101)"), 0) << "negative code, inactive";
    EXPECT_EQ(count("SELECT COUNT(DISTINCT code_morajeh) FROM morajeat"), active + 1);
    const Row l = db.first("SELECT * FROM morajeat WHERE code_bimar=400 AND code_morajeh<>9000");
    EXPECT_EQ(Money::fromVariant(l.value("r_takhfif")), Money::whole(150000));
    EXPECT_EQ(l.text("sharh_darman"), h.sharh);
    EXPECT_EQ(l.text("tozihat"), h.tozihat);
    EXPECT_EQ(l.integer("code_pezeshk"), 5);
    const Rows sms = db.rows("SELECT code_bimar, SMS_MSG FROM auto_sms WHERE code_babat=35");
    ASSERT_EQ(sms.size(), 1u) << "only a patient with a mobile";
    EXPECT_EQ(sms.front().integer("code_bimar"), 400);
    EXPECT_EQ(sms.front().text("SMS_MSG"), "Happy new year");
    EXPECT_TRUE(Check_Transaction_Log(db, state, CreditService, "1403/05/10"));

    clinic::Add_Record_Hedyeh_Morajeat(db, state, h);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_darman=?", {CreditService}), active + 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM auto_sms"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM transaction_log"), 1);
}

// The cash desk's named routine books the discount through the admission desk, whose
// question is the desk's own Yes/No box; the after-save step and N183 do the same.
TEST_P(CreditsTest, CashDeskAfterSaveAndMenuReachTheCreditDiscount) {
    set("settinga", "auto_save_takhfif_etebari", 1);
    line(100, "1403/01/01", 0, 5000000);
    ASSERT_TRUE(modules::hasHook("Add_Record_Takhfif_Etebari"));
    const DeskPickers savedPickers = pickers();
    pickers().service = [](AppState& s, QWidget*) {
        s.Code_Darman_Entekhabi = 7;
        s.Code_Bimeh_Entekhabi = 2;
        s.reception.Code_Bakhsh_Entekhabi = 1;
        s.Code_Pezeshk_Entekhabi = 5;
    };
    auto restore = qScopeGuard([&] { pickers() = savedPickers; });
    // The open admission desk, as the cash desk finds it.
    auto holder = std::make_unique<TF_Paziresh>(state);
    TF_Paziresh* w = holder.get();
    state.setOpen("Open_F_Paziresh", true);
    w->ask = prompts.ask;
    w->tell = prompts.tell;
    const QVariant code = modules::callHook("Add_Record_Takhfif_Etebari", state, {qint64(100)});
    EXPECT_GT(code.toLongLong(), 0) << told.join('|').toStdString();
    EXPECT_EQ(asked, QStringList{creditQuestion(Money::whole(300000))});
    EXPECT_EQ(w->context().tag, TagPerson);
    EXPECT_EQ(w->currentLine().integer("code_darman"), CreditService) << "the credit line is current";

    // N183 on the credit line itself does nothing.
    asked.clear();
    w->findChild<QAction*>("N183")->trigger();
    EXPECT_TRUE(asked.isEmpty());

    // A typed line saved by a person: the after-save step offers the discount on what was
    // paid since today's credit, i.e. nothing today; tomorrow's payment earns 10%.
    state.Program_Tarikh = "1403/05/11";
    line(100, "1403/05/11", 0, 1000000);
    asked.clear();
    w->ask = [this](const QString& q) { asked << q; return q != msg::AskReceipt; };
    w->findChild<QLineEdit*>("ME_Code_Bimar")->setText("100");
    w->Add_Morajeh();
    ASSERT_EQ(w->mode(), TF_Paziresh::Mode::Insert);
    w->Save_Morajeh();
    EXPECT_EQ(w->mode(), TF_Paziresh::Mode::Browse) << told.join('|').toStdString();
    // The typed line is priced on saving (service 7, 12,345 paid at once): 10% of 1,012,345.
    EXPECT_TRUE(asked.contains(creditQuestion(Money::whole(101234)))) << asked.join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_darman=?", {CreditService}), 2);
}

}  // namespace
