#include "core/app/LifeCycle.h"
#include "core/app/PostLogin.h"
#include "core/calendar/CalendarYear.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/module/ReceptionHooks.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/TestDatabase.h"

using namespace clinic;

class PostLoginTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        state.Program_Login = true;
        state.Program_Code_User = 7;
        state.Program_Name_User = "reza";
        state.Program_Tarikh = state.Program_Tarikh_Shift = "1405/02/10";
        prompts.message = [this](const QString& t) { events << "message:" + t; };
        hooks.setCaption = [this](const QString& c) { caption = c; };
        hooks.applyMenus = [this](const MenuVisibility& v) { events << "menus"; menus = v; };
        hooks.startScheduler = [this](AppState&) { events << "scheduler"; };
        hooks.showCounters = [this](int d, int n) { counters = {d, n}; };
        hooks.applyPanels = [this](const MenuVisibility& v) { events << "panels"; panels = v; };
        modules::setHook(IncomePostingHook, [this](AppState&, const QVariantList& args) {
            events << "income:" + args.value(0).toString() + "," + args.value(1).toString();
            return QVariant();
        });
        receptionHooks().sabtDaemMorajeat = [this](Database&, AppState&) { events << "daem"; return 0; };
        ASSERT_TRUE(calendar::generateYear(db, "1405", 1).ok);
        setSetting(db, "setting", "Auto_Sabte_Sanad_Daramad_Paziresh", 1);
        setSetting(db, "setting", "Sabte_Daem_Morajat_Gozashte", 1);
        state.rights["ab_auto_sabte_sanade_daramad_paziresh"] = 1;
    }
    void TearDown() override {
        modules::clearHooks();
        resetReceptionHooks();
        DbTest::TearDown();
    }
    bool run() { return PostLogin(db, state, prompts, hooks).run(); }
    int syslogRows() { return db.scalar("SELECT count(*) FROM syslog").toInt(); }
    bool posted() const { return events.contains("daem") || !events.filter("income:").isEmpty(); }

    Prompts prompts;
    PostLoginHooks hooks;
    QStringList events;
    QString caption;
    MenuVisibility menus, panels;
    QPair<int, int> counters{-1, -1};
};
CLINIC_ON_ENGINES(PostLoginTest);

TEST_P(PostLoginTest, OldDatabaseVersionEndsTheRunBeforeAnythingIsPosted) {
    setSetting(db, "setting", "version", 13960101);
    EXPECT_FALSE(run());
    EXPECT_EQ(events, QStringList{"message:" + PostLogin::oldVersionText()});
    EXPECT_EQ(syslogRows(), 0);
}

TEST_P(PostLoginTest, WorkingDateIsCheckedBeforeThePostings) {
    // The image bank (a desk the core does not build) answers its latest picture's date.
    modules::setHook(modules::hooknames::LatestPictureDate, [](AppState&, const QVariantList&) {
        return QVariant(QStringLiteral("1405/03/01"));
    });
    struct Case { bool admin; bool exempt; const char* tarikh; bool goesOn; };
    const Case cases[] = {
        {false, false, "1405/02/10", false},   // before the data: refused, nothing posted
        {false, true, "1405/02/10", true},     // the exemption right
        {true, false, "1405/02/10", true},     // administrators
        {false, false, "1405/03/01", true},    // the data's own date is allowed
        {true, false, "1389/12/29", true},     // a date before 1390 only warns
    };
    for (const Case& c : cases) {
        events.clear();
        state.Program_admin = c.admin;
        state.rights["ab_tarikh_kochektar"] = c.exempt ? 1 : 0;
        state.Program_Tarikh = c.tarikh;
        EXPECT_EQ(run(), c.goesOn) << c.tarikh << " admin " << c.admin << " exempt " << c.exempt;
        EXPECT_EQ(posted(), c.goesOn);
        EXPECT_EQ(events.contains("message:" + PostLogin::dateTooEarlyText()), !c.goesOn);
        EXPECT_EQ(events.contains("scheduler"), c.goesOn);
        EXPECT_EQ(events.contains("message:" + PostLogin::wrongDateText()), QString(c.tarikh) < "1390/01/01");
    }
    EXPECT_EQ(state.Last_Data_Date, "1405/03/01");
}

TEST_P(PostLoginTest, StepsRunInOrderAndTheIncomeOfTheDayBeforeIsPosted) {
    state.Program_Name_User = "admin";
    ASSERT_TRUE(run());
    // The admin warning first, postings after the menus, the scheduler, then the panels.
    EXPECT_EQ(events, (QStringList{"message:" + PostLogin::adminWarningText(), "menus", "income:1405/02/09,7", "daem",
                                   "scheduler", "panels"}));
    EXPECT_TRUE(caption.contains(QStringLiteral(" امروز  : 1405/02/10")));
    EXPECT_EQ(syslogRows(), 1);
    EXPECT_EQ(state.Program_Vahed_Pool, QStringLiteral("ریال"));
    EXPECT_TRUE(state.Last_Data_Date.isEmpty());   // no desk made a dated table: nothing refused
}

TEST_P(PostLoginTest, CountersOfTheLastMonthShowOnTheirLabels) {
    state.Program_admin = true;   // rows dated after the working date are allowed
    // The shared records (not built with the core) count the negative payments of the period
    // they are asked for: here one on each of these days (their own count is tested with them).
    const QStringList negativePaymentDays{"1405/01/08", "1405/01/09", "1405/02/10", "1405/02/11"};
    modules::setHook(modules::hooknames::NegativePaymentsBetween, [&](AppState&, const QVariantList& a) {
        int n = 0;
        for (const QString& day : negativePaymentDays) n += day >= a.value(0).toString() && day <= a.value(1).toString();
        return QVariant(n);
    });
    // 32 calendar rows before 1405/02/10 is 1405/01/09: that day counts, the day before does not.
    for (const QString& day : negativePaymentDays)
        db.exec("INSERT INTO List_Del_Edit (code_user, tarikh, code_system) VALUES (1, ?, 1)", {day});
    db.exec("INSERT INTO List_Del_Edit (code_user, tarikh, code_system) VALUES (1, '1405/02/01', 2)");   // another system
    ASSERT_TRUE(run());
    EXPECT_EQ(counters, qMakePair(2, 2));
    EXPECT_EQ(state.Tedad_Del_Edit, 2);
    EXPECT_EQ(state.Tedad_Negetive_Payment, 2);
    // Without the records built nobody answers: no negative payments.
    db.exec("DELETE FROM List_Del_Edit");
    modules::clearHooks();
    ASSERT_TRUE(run());
    EXPECT_EQ(counters, qMakePair(0, 0));
    EXPECT_TRUE(events.filter(QStringLiteral("پیدا نشد")).isEmpty());
    // A calendar that cannot walk back a month says so to the user, then counts from the date.
    db.exec("DELETE FROM tarikh WHERE tarikh < '1405/02/01'");
    events.clear();
    ASSERT_TRUE(run());
    EXPECT_EQ(events.filter(QStringLiteral("31 تاریخ گذشته چند روز قبل پیدا نشد")).size(), 1) << events.join('|').toStdString();
}

// Each owner of dated rows answers its own latest date; a desk not built answers nothing.
TEST_P(PostLoginTest, LatestDataDateIsTheLatestOfTheOwnersAnswers) {
    EXPECT_EQ(latestDataDate(state), "");
    struct Case { const char* records; const char* pictures; const char* bills; const char* latest; };
    const Case cases[] = {
        {"", nullptr, nullptr, ""},                                   // the records, with no rows yet
        {"1404/12/29", nullptr, nullptr, "1404/12/29"},               // visit lines or patients
        {"1404/12/29", "1405/01/01", nullptr, "1405/01/01"},          // a later picture
        {"1404/12/29", "1405/01/01", "1405/01/02", "1405/01/02"},     // a later hospital bill
        {"1405/02/01", "1405/01/01", "1405/01/02", "1405/02/01"},     // the records latest again
        {nullptr, "", "1404/06/31", "1404/06/31"},                    // the records not built
    };
    for (const Case& c : cases) {
        modules::clearHooks();
        const auto answer = [](const char* date) {
            return [date](AppState&, const QVariantList&) { return QVariant(QString::fromLatin1(date)); };
        };
        if (c.records) modules::setHook(modules::hooknames::LatestRecordsDate, answer(c.records));
        if (c.pictures) modules::setHook(modules::hooknames::LatestPictureDate, answer(c.pictures));
        if (c.bills) modules::setHook(modules::hooknames::LatestHospitalBillDate, answer(c.bills));
        const auto shown = [](const char* date) { return date ? std::string(date) : std::string("(not built)"); };
        EXPECT_EQ(latestDataDate(state), c.latest) << shown(c.records) << " " << shown(c.pictures) << " " << shown(c.bills);
    }
}

TEST_P(PostLoginTest, ChequeAlarmNeedsTheRightAndTheAccountsCount) {
    setSetting(db, "setting", "alarm_sar_resid_check", 1);
    setSetting(db, "setting", "alarm_hade_taghaza_anbar", 1);   // no warehouse built: counts 0, no message
    state.rights["ab_moshahede_alarm"] = 1;
    ASSERT_TRUE(run());
    EXPECT_FALSE(state.Cheque_Alarm);
    // The accounts answer: one cheque falls due on the working date.
    modules::setHook(modules::hooknames::ChequesDueOn,
                     [](AppState&, const QVariantList& a) { return a.value(0).toString() == "1405/02/10" ? 1 : 0; });
    events.clear();
    ASSERT_TRUE(run());
    EXPECT_TRUE(state.Cheque_Alarm);
    EXPECT_TRUE(events.contains(QStringLiteral("message:  تعداد چكهاي سر رسيد امروز :  1")));
    EXPECT_TRUE(events.filter(QStringLiteral("انبار")).isEmpty());
    state.Cheque_Alarm = false;
    state.rights["ab_moshahede_alarm"] = 0;
    ASSERT_TRUE(run());
    EXPECT_FALSE(state.Cheque_Alarm);
}

TEST_P(PostLoginTest, ReorderAlarmShowsTheWarehouseCount) {
    setSetting(db, "setting", "alarm_hade_taghaza_anbar", 1);
    state.rights["ab_moshahede_alarm"] = 1;
    // The warehouse answers (its reorder rule is tested there): one goods reached its level.
    modules::setHook(modules::hooknames::GoodsAtReorderLevel, [](AppState&, const QVariantList&) { return 1; });
    ASSERT_TRUE(run());
    EXPECT_EQ(events.filter(QStringLiteral("انبار")),
              QStringList{QStringLiteral("message:. موجودي بعضي از كالاهاي انبار به حد تقاضا رسيده است  1")});
}

TEST_P(PostLoginTest, SettingsAndRightsHideMenuItems) {
    state.rights["show_paziresh"] = 1;
    struct Case { const char* column; const char* item; };
    const Case cases[] = {
        {"show_anbar", "N_Anbar"},
        {"show_in_out", "BB_In_Out_Person"},
        {"show_daro_paziresh", "N_Kardex_daro_Paziresh"},
        {"show_Tanzimat", "N_Tanzimat"},
        {"show_paziresh", "N_Paziresh"},
    };
    for (const Case& c : cases) {
        setSetting(db, "setting", c.column, 0);
        ASSERT_TRUE(run());
        EXPECT_TRUE(menus.hidden.contains(c.item)) << c.column;
        setSetting(db, "setting", c.column, 1);
        ASSERT_TRUE(run());
        EXPECT_FALSE(menus.hidden.contains(c.item)) << c.column;
    }
    // The reception also needs the user's right; the examinations follow theirs both ways.
    state.rights["show_paziresh"] = 0;
    state.rights["ab_view_examination"] = 1;
    ASSERT_TRUE(run());
    EXPECT_TRUE(menus.hidden.contains("N_Paziresh"));
    EXPECT_TRUE(menus.shown.contains(qMakePair(QStringLiteral("N_Examination"), true)));
    EXPECT_TRUE(menus.shown.contains(qMakePair(QStringLiteral("N_All_R_O"), false)));
    // The right-hand toolbar's two buttons are set only while the toolbar shows.
    setSetting(db, "setting", "show_noskheh", 0);
    ASSERT_TRUE(run());
    EXPECT_TRUE(panels.shown.contains(qMakePair(QStringLiteral("SB_Bimeh"), false)));
    setSetting(db, "setting", "show_Panel_Right_MainForm", 0);
    ASSERT_TRUE(run());
    EXPECT_TRUE(panels.shown.contains(qMakePair(QStringLiteral("Panel_Right"), false)));
    for (const auto& p : panels.shown) EXPECT_NE(p.first, "SB_Bimeh");
}

TEST_P(PostLoginTest, ARefusedRunEndsTheFirstShowingBeforeTheBirthdayPostings) {
    setSetting(db, "setting", "version", 13960101);
    setSetting(db, "settingd", "no_select_shift", 1);
    setSetting(db, "settingb", "mablagh_takhfif_tavalod", "50000");
    int birthdays = 0;
    receptionHooks().addMablaghTakhfifTavalod = [&](Database&, AppState&, const QString&) { ++birthdays; };
    LifeCycleSteps steps;
    steps.postLoginInitialisation = [&](AppState& s) { return PostLogin(db, s, prompts, hooks).run(); };
    LifeCycle life(state, prompts, steps);
    EXPECT_FALSE(life.firstShowing());
    EXPECT_TRUE(life.endRequested());
    EXPECT_EQ(birthdays, 0);
    setSetting(db, "setting", "version", state.Program_Version);
    LifeCycle again(state, prompts, steps);
    EXPECT_TRUE(again.firstShowing());
    EXPECT_FALSE(again.endRequested());
    EXPECT_EQ(birthdays, 1);
}
