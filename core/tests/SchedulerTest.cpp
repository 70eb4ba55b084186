/*
 * Drives the scheduler one tick at a time against a real test database and compares the exact,
 * ordered list of what it did with what is expected. A test sets the fixed clock and calls tick;
 * the scheduler then calls routines through named hooks and the window through callbacks, and both
 * write into the Station that ticked. Stations share the database, which is where claims and the
 * sender lease are settled between them. The fixture fills the login state and registers the hooks
 * before the first station starts, and destroys the stations before it clears the hooks and the
 * clock. Two plain tests cover the time window and the backup file name without a station.
 */
#include "core/calendar/CalendarYear.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/backup/BackupNames.h"
#include "core/log/Trace.h"
#include "core/scheduler/Scheduler.h"
#include "core/scheduler/SchedulerTexts.h"
#include "core/scheduler/SenderLease.h"
#include "core/scheduler/TimedClaims.h"
#include "core/settings/SettingsReaders.h"
#include "core/shift/ShiftChoice.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"

#include <list>
#include <thread>

using namespace clinic;
using namespace clinic::scheduler;

namespace {

// The routines the schedule calls, by the names their subsystems register them under.
const char* const kRoutines[] = {
    "Ersal_Email_Gozaresh_Roz", "Tedad_Message_Jadid", "Is_Reminder_Not_Done",
    "Add_List_Auto_SMS_Payan_Shift", "Add_List_Auto_SMS_Payan_Roz", "Add_List_Auto_SMS_Daramad_Roz",
    "Add_List_Auto_SMS_Karkerd_Pezeshkan", "Add_List_Auto_SMS_Sarresid_Cheque",
    "list_bimaran_send_vaght_dehi_Farda", "list_pezeshkan_send_vaght_bimaran", "List_Pezeshkan_Daray_Vaght_Farda",
    "list_bimaran_send_vaght_dehi_Emoz", "list_bimaran_send_Vaght_Cancel", "list_bimaran_send_Morajeh_Diroz",
    "list_bimaran_send_tarikh_tavalod", "list_bimaran_send_Yadavari_Dorei", "list_bimaran_send_Nazarsanji",
    "list_bimaran_send_Bedehi",
    "Sened_All_SMS_IN_Condition", "Auto_Sened_Auto_List_SMS_For_Payment", "Auto_Sened_Auto_List_SMS_Vaght_Farda",
    "Sened_Top_SMS_Babat", "Auto_Sened_Auto_List_SMS_Vaght_Pezeshk", "Auto_Sened_Auto_List_SMS_List_Vaght_Pezeshk",
    "Auto_Sened_SMS_Vaght_Emroz", "Auto_Sened_SMS_Vaght_Dehi", "Auto_Sened_Auto_List_SMS_Daramad",
    "Auto_Sened_SMS_Payan_Shift", "Auto_Sened_SMS_Morajeh_Diroz", "Auto_Sened_SMS_Karkerd_Pezeshkan",
    "Auto_Sened_SMS_Tavalod", "Auto_Sened_SMS_Tashkil_Parvandeh", "Auto_Sened_SMS", "Auto_Sened_SMS_Yadavari_Dorei",
    "Auto_Sened_SMS_Nazarsanji", "Auto_Sened_SMS_Sarresid_Cheque", "Auto_Sened_SMS_Bedehi",
    "Auto_Sened_SMS_CallerID", "Auto_Sened_SMS_Emroz",
};

// The same day as the 1400/05/10 that SetUp puts in the working date. The two are set separately:
// moving the clock a day on with addDays does not move Program_Tarikh, which changes only when the
// scheduler rolls it or a test writes it.
const QDate kDay(2021, 8, 1);   // the Gregorian day the tests' clock reads

// One workstation: its login state, its scheduler, and what the schedule did there, in order.
struct Station {
    // Not owned. It points at the fixture's own state or at an entry of states, and its address is
    // what identifies the station when a hook is called.
    AppState* state = nullptr;
    // Filled only for a station made by secondStation. Members are destroyed in reverse order, so
    // the scheduler, declared last, goes before the connection it works on.
    std::unique_ptr<Database> ownDb;
    QStringList events;   // routines called ("Name(arg,arg)") and window steps
    QStringList tasks;    // every text written to the status line
    QStringList notices;  // the texts of notify and alert
    QList<std::pair<Indicator, IndicatorLook>> looks;
    QList<std::pair<bool, QString>> reminderTexts;
    // Read by the backup callback at each run, so a test can make a later backup fail after the
    // station has started.
    bool backupFails = false;
    std::unique_ptr<Scheduler> scheduler;
};

// Keeps one station, main, ready for each test and adds others on request. The stations differ in
// their AppState, while the hooks are registered once and shared by them.
class SchedulerTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        for (const char* name : kRoutines) {
            const QString n = QString::fromLatin1(name);
            // One hook per name serves all stations, so the entry is filed under the station whose
            // AppState comes in. The result is looked up when the routine is called, not when the
            // hook is set, so a test can change answers between two ticks; a name without an
            // answer returns an invalid QVariant, which reads as zero or false.
            modules::setHook(n, [this, n](AppState& s, const QVariantList& args) {
                QStringList a;
                for (const QVariant& v : args) a << v.toString();
                stationOf(s).events << n + "(" + a.join(',') + ")";
                return answers.value(n);
            });
        }
        // The working date and the shift's date differ on purpose: an expected call with
        // 1400/05/09 shows that the routine was given the shift's date, one with 1400/05/10 the
        // working date. These fields must be set before addStation, which starts the scheduler on
        // this state.
        state.Program_Tarikh = "1400/05/10";
        state.Program_Tarikh_Shift = "1400/05/09";
        state.Program_Name_User = "desk";
        state.Program_DataBase = "Pezvan";
        state.Computer_Name = "PC1";
        state.Program_Code_User = 4;
        state.Program_Auto_SMS = true;
        main = &addStation(state);
    }
    // The stations go first, so that no scheduler outlives the fixture's database. The hooks hold
    // a pointer to this fixture and the clock stays at the last time set, so both are reset before
    // another test can meet them.
    void TearDown() override {
        stations.clear();
        modules::clearHooks();
        Clock::reset();
        DbTest::TearDown();
    }

    // Builds the station in place and wires its callbacks to it by reference, so it must never
    // move afterwards. It also starts the scheduler, which stands for the login; a test that goes
    // on after a forced exit has to call start again.
    Station& addStation(AppState& st) {
        Station& s = stations.emplace_back();
        s.state = &st;
        SchedulerUi ui;
        ui.task = [&s](const QString& t) { s.tasks << t; };
        ui.setCaption = [&s](const QString&) { s.events << "caption"; };
        ui.rebuildCaption = [&s](AppState& a) { s.events << "caption of " + a.Program_Tarikh; };
        ui.indicator = [&s](Indicator i, IndicatorLook l) { s.looks.append({i, l}); };
        ui.reminderText = [&s](bool shown, const QString& t) { s.reminderTexts.append({shown, t}); };
        ui.openMessages = [&s] { s.events << "open messages"; };
        ui.raiseMessages = [&s](qint64 from) { s.events << "raise messages " + QString::number(from); };
        // Folder and name are joined with no separator, so the expected "/b/Pezvan_..." depends on
        // the stored path ending in a slash. A failure returns false and gives its reason through
        // error.
        ui.runBackup = [&s](const QString& folder, const QString& name, QString* error) {
            s.events << "backup " + folder + name;
            if (s.backupFails) *error = "disk full";
            return !s.backupFails;
        };
        ui.saveUnsavedEdits = [&s] { s.events << "save edits"; };
        ui.notify = [&s](const QString& t) { s.events << "notify"; s.notices << t; };
        ui.alert = [&s](const QString& t) { s.events << "alert"; s.notices << t; };
        ui.endProgram = [&s] { s.events << "end"; };
        s.scheduler = std::make_unique<Scheduler>(st, ui);
        s.scheduler->start();
        return s;
    }
    // Another workstation on its own connection.
    Station& secondStation(const QString& computer, const QString& user = "desk2") {
        // The copy is taken now: what a test changed in state before this call holds for the new
        // station too, and later changes to either one stay apart. Only the connection, the
        // computer and the user are replaced.
        auto st = std::make_unique<AppState>(state);
        st->Computer_Name = computer;
        st->Program_Name_User = user;
        auto db2 = openSecond();
        st->db = db2.get();
        states.push_back(std::move(st));
        Station& s = addStation(*states.back());
        // The scheduler already works through the raw pointer put in st->db. Moving the unique_ptr
        // hands over ownership without changing the address, so that pointer stays good.
        s.ownDb = std::move(db2);
        return s;
    }
    // Compares addresses, not contents, because states copied from one another can hold equal
    // values. An unknown state throws rather than filing the entry under the wrong station.
    Station& stationOf(const AppState& st) {
        for (Station& s : stations)
            if (s.state == &st) return s;
        throw std::logic_error("no such station");
    }

    // Exactly one tick at exactly this second. The clock jumps from one call to the next, so work
    // due at a second in between is not run; a test names each second it wants to see.
    static void at(Station& s, const QString& hms, QDate day = kDay) {
        Clock::setNow(QDateTime(day, QTime::fromString(hms, "HH:mm:ss")));
        s.scheduler->tick();
    }
    // Writes through the fixture's connection to the database the stations share. Several tests
    // call it after the scheduler has started and expect the new value to count at the next tick,
    // without a new start.
    void set(const char* table, const char* column, const QVariant& v) { setSetting(db, table, column, v); }
    // Needed by tests that count days back or roll the date, since both move along the rows of
    // tarikh. A failed ASSERT in a helper leaves only the helper, so the test itself would still
    // run on.
    void calendar1400() {
        ASSERT_TRUE(calendar::generateYear(db, "1400", calendar::realFirstWeekCode("1400")).ok);
    }
    // Sets up the cadence test. The day counts 30, 7 and 10 return there as dates one row further
    // back than the number: from 1400/05/10, 7 gives 1400/05/02, 10 gives 1400/04/30 and 30 gives
    // 1400/04/10, the fourth month having 31 days. The amount 250000.4 reaches the debt routine as
    // 250000.
    void everyMessageKindOn() {
        for (const char* f : {"SMS_Auto_Send_Payment", "SMS_Auto_Send_Vaght_Farda", "SMS_Vaght_Dehi_Be_Pezeshk",
                              "SMS_Vaght_Dehi_Be_Pezeshk_Koli", "SMS_Auto_Send_Vaght_Emroz", "SMS_Be_BadGholhay_Diroz",
                              "SMS_Karkerd_Diroz", "SMS_Pardakh_Diroz_Baray_Har_Bimar",
                              "SMS_Karkerd_Diroz_Baray_Har_Pezeshk", "SMS_Tarikh_Tavalod"})
            set("setting", f, 1);
        // The same 08:00 to 20:00 for the three windows, so that one table can test the edges:
        // 20:00:15 still runs and 20:30:15 does not.
        for (const char* w : {"SMS_Vaght_Farda", "SMS_Vaght_Emroz", "SMS_Tarikh_Tavalod"}) {
            set("setting", (QString(w) + "_Time_From").toLatin1().constData(), "08:00");
            set("setting", (QString(w) + "_Time_To").toLatin1().constData(), "20:00");
        }
        set("setting", "SMS_Yadavari_Dorei_Roze", 30);
        set("setting", "SMS_Rezayat_Kari_Roze", 7);
        set("settinga", "sms_cancel_vaght_be_bimar", 1);
        set("settinga", "sms_sarresid_check", 1);
        set("settinga", "sms_bedehi_after_x_dey", 10);
        set("settinga", "sms_bedehi_bozorgtar_az_Y_after_x_dey_Mablaghesh", "250000.4");
        set("settinga", "sms_tashakor_az_tamas_shoma", QString::fromUtf8("با تشکر از تماس شما"));
        for (const char* f : {"sms_to_moraf_amount_of_credit", "sms_to_moraf_for_introduction",
                              "sms_to_moraf_shodeh_for_introduction"})
            set("settingb", f, 1);
    }

    // A list and not a vector: callbacks hold references to their station and main points at one,
    // and adding to a std::list leaves the existing elements where they are.
    std::list<Station> stations;
    // Held by pointer so that an AppState keeps its address when the vector grows; the schedulers
    // and stationOf rely on that address.
    std::vector<std::unique_ptr<AppState>> states;
    Station* main = nullptr;
    QHash<QString, QVariant> answers;
};
CLINIC_ON_ENGINES(SchedulerTest);

// The results are those of comparing zero-padded HH:mm times as text. An empty text sorts before
// any time, so an empty start lets 03:00 in, while an empty end lies below 12:00 and shuts it out,
// even when both are empty.
TEST(SchedulerWindow, BothEndsIncludedEmptyFromAdmitsEmptyToRefuses) {
    struct Case {
        const char *T, *from, *to;
        bool inside;
    } cases[] = {
        {"08:00", "08:00", "20:00", true},  {"20:00", "08:00", "20:00", true}, {"20:01", "08:00", "20:00", false},
        {"07:59", "08:00", "20:00", false}, {"03:00", "", "20:00", true},     {"20:30", "", "20:00", false},
        {"12:00", "08:00", "", false},      {"12:00", "", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(insideWindow(c.T, c.from, c.to), c.inside) << c.T << " " << c.from << ".." << c.to;
}

// The date and time parts are padded, the number is not: 5 March at 09:07 gives 20210305_0907,
// while the number 0 stays a single 0.
TEST(SchedulerBackupName, ZeroPaddedGregorianWithNumberAndComputer) {
    struct Case {
        const char *database, *computer;
        QDateTime at;
        int n;
        const char* name;
    } cases[] = {
        {"Pezvan", "PC1", QDateTime(QDate(2021, 3, 5), QTime(9, 7)), 417, "Pezvan_20210305_0907_417_PC1.dat"},
        {"Pezvan", "PC1", QDateTime(QDate(2021, 11, 1), QTime(23, 0)), 0, "Pezvan_20211101_2300_0_PC1.dat"},
        // A name no file may carry is made safe.
        {"clinic", "desk:2", QDateTime(QDate(2021, 1, 11), QTime(0, 5)), 999, "clinic_20210111_0005_999_desk_2.dat"},
    };
    for (const Case& c : cases) EXPECT_EQ(backup::autoBackupFileName(c.database, c.at, c.n, c.computer), c.name);
    // The number is random, so only its range can be checked: 0 and 999 are both allowed, which
    // keeps it to three digits at most.
    for (int i = 0; i < 500; ++i) {
        const int n = backup::randomBackupNumber();
        ASSERT_TRUE(n >= 0 && n <= 999) << n;
    }
}

// The second of the minute picks the group of steps and the minute decides whether it is due. At
// second 15, minutes divisible by 15 create and those divisible by 10 send, so 10:45 only creates,
// 10:40 only sends and 10:35 does neither. The whole queue at second 0 goes by fives and has no
// window: it runs at 22:10 but not at 10:07.
TEST_P(SchedulerTest, CadenceCreatesAndSendsEachKindAtItsSecondDivisorAndWindow) {
    calendar1400();
    everyMessageKindOn();
    const QStringList tomorrowCreated{"list_bimaran_send_vaght_dehi_Farda(1400/05/10)",
                                      "list_pezeshkan_send_vaght_bimaran(1400/05/10)",
                                      "List_Pezeshkan_Daray_Vaght_Farda(1400/05/10)"};
    const QStringList tomorrowSent{"Auto_Sened_Auto_List_SMS_Vaght_Farda()", "Sened_Top_SMS_Babat(32,20)",
                                   "Auto_Sened_Auto_List_SMS_Vaght_Pezeshk()",
                                   "Auto_Sened_Auto_List_SMS_List_Vaght_Pezeshk()"};
    struct Case {
        const char* time;
        QStringList calls;
        // Left out, it is an empty text: the steps write their headings and the last write clears
        // the line. The two groups that end in dots differ by a trailing space, and the comparison
        // is exact.
        QString lastTask;   // what the status line shows after the steps
    } cases[] = {
        // Minute 30 is a multiple of 15 and of 10: creation first, then sending.
        {"10:30:15", tomorrowCreated + tomorrowSent},
        {"10:45:15", tomorrowCreated},
        {"10:40:15", tomorrowSent},
        {"10:35:15", {}},
        {"10:30:16", {}},
        {"20:00:15", tomorrowCreated + tomorrowSent},   // the window's end is inside
        {"20:30:15", {}},
        {"07:30:15", {}},
        {"10:05:00", {"Sened_All_SMS_IN_Condition(1400/05/10,10:05)", "Auto_Sened_Auto_List_SMS_For_Payment()"}},
        {"22:10:00", {"Sened_All_SMS_IN_Condition(1400/05/10,22:10)", "Auto_Sened_Auto_List_SMS_For_Payment()"}},
        {"10:07:00", {}},
        {"10:30:20", {"list_bimaran_send_vaght_dehi_Emoz(1400/05/10)", "list_bimaran_send_Vaght_Cancel(1400/05/10)",
                      "Auto_Sened_SMS_Vaght_Emroz()"}},
        {"10:50:20", {"Auto_Sened_SMS_Vaght_Emroz()"}},
        {"10:30:25", {"Add_List_Auto_SMS_Daramad_Roz()", "Auto_Sened_Auto_List_SMS_Daramad()",
                      "Auto_Sened_SMS_Payan_Shift()"}},
        {"10:30:55", {"Auto_Sened_SMS_Vaght_Dehi()", "list_bimaran_send_Morajeh_Diroz()",
                      "Auto_Sened_SMS_Morajeh_Diroz()"}},
        {"10:15:55", {"list_bimaran_send_Morajeh_Diroz()"}},
        {"10:30:50", {"Add_List_Auto_SMS_Karkerd_Pezeshkan()", "Auto_Sened_SMS_Karkerd_Pezeshkan()"}},
        // Birthdays on the shift's date; the walks count calendar rows back from the working date.
        {"10:40:30", {"list_bimaran_send_tarikh_tavalod(1400/05/09)", "list_bimaran_send_Yadavari_Dorei(1400/04/10)",
                      "list_bimaran_send_Nazarsanji(1400/05/02)", "Add_List_Auto_SMS_Sarresid_Cheque(1400/05/10)",
                      "list_bimaran_send_Bedehi(1400/04/30,250000)"},
         "..."},
        {"10:40:40", {"Auto_Sened_SMS_Tavalod()", "Auto_Sened_SMS_Tashkil_Parvandeh()",
                      "Auto_Sened_SMS(1400/05/10,10:40,34)", "Auto_Sened_SMS(1400/05/10,10:40,35)",
                      "Auto_Sened_SMS_Yadavari_Dorei()", "Auto_Sened_SMS_Nazarsanji()", "Auto_Sened_SMS_Sarresid_Cheque()",
                      "Auto_Sened_SMS_Bedehi()", "Auto_Sened_SMS_CallerID()", "Auto_Sened_SMS_Emroz(30)",
                      "Auto_Sened_SMS_Emroz(29)", "Auto_Sened_SMS_Emroz(31)"},
         "... "},
        {"10:50:40", {}},
    };
    // One scheduler runs all the cases in turn and the clock also jumps back, as from 22:10 to
    // 10:07, so what is due may depend only on the time read at that tick. Whole lists are
    // compared: an extra call or a changed order fails just as a lost one does.
    for (const Case& c : cases) {
        main->events.clear();
        main->tasks.clear();
        at(*main, c.time);
        EXPECT_EQ(main->events, c.calls) << c.time;
        if (c.calls.isEmpty()) {
            // A tick with nothing due must leave the status line alone, not even clearing it, or
            // it would wipe a text left there by something else.
            EXPECT_EQ(main->tasks, QStringList{}) << c.time;
        } else {
            // At least one heading and the closing text. This also guards last(), which must not
            // be called on an empty list.
            ASSERT_GE(main->tasks.size(), 2) << c.time;
            EXPECT_EQ(main->tasks.last(), c.lastTask) << c.time;
        }
    }

    // A walk that cannot make its steps makes its selection find nothing.
    db.exec("DELETE FROM tarikh WHERE tarikh < ?", {"1400/05/01"});
    // Rows from 1400/05/01 on are left, nine steps back from the working date. The 8-step walk to
    // 1400/05/02 still succeeds, while the walks for 10 and 30 days run out of rows and pass 00 in
    // place of a date; the debt amount beside it is unchanged.
    main->events.clear();
    at(*main, "11:00:30");
    EXPECT_TRUE(main->events.contains("list_bimaran_send_Yadavari_Dorei(00)")) << main->events.join(" ").toStdString();
    EXPECT_TRUE(main->events.contains("list_bimaran_send_Bedehi(00,250000)"));
    EXPECT_TRUE(main->events.contains("list_bimaran_send_Nazarsanji(1400/05/02)"));

    // Headings 34 and 35: each step's text is traced, then the call it makes.
    QStringList traced;
    // Drops the first and last line of each trace and joins the rest, so that one trace becomes
    // one entry and neighbouring entries can be compared.
    trace::setSink([&](const QStringList& lines) { traced << lines.mid(1, lines.size() - 2).join('|'); });
    state.Program_Debug = true;
    at(*main, "11:20:40");
    state.Program_Debug = false;
    // The sink holds a reference to the local list, so it is taken out as soon as the one traced
    // tick is over.
    trace::setSink({});
    for (const auto& [text, call] : {std::pair{texts::treatmentsSend(), QStringLiteral("Auto_Sened_SMS(1400/05/10,11:20,34")},
                                     std::pair{texts::festivalsSend(), QStringLiteral("Auto_Sened_SMS(1400/05/10,11:20,35")}}) {
        // The heading is looked up trimmed, and the call must be the very next entry: that proves
        // the text was written before its own call and not before another one. The ASSERTs keep
        // the index in range.
        const qsizetype i = traced.indexOf(text.trimmed());
        ASSERT_GE(i, 0) << traced.join('\n').toStdString();
        ASSERT_LT(i + 1, traced.size());
        EXPECT_EQ(traced[i + 1], call);
    }
}

// Sending is switched off while the message kinds stay on, so their silence comes from that one
// switch. The date roll is covered by the messaging station's own test, which also runs with
// sending off.
TEST_P(SchedulerTest, SendingOffLeavesOutEveryMessageButNotMailRemindersBackupExitsOrTheRoll) {
    calendar1400();
    everyMessageKindOn();
    state.Program_Auto_SMS = false;
    set("settinga", "Ersal_Email_Info_Date_Miladi", 1);
    set("settinga", "Time_Ersal_24_Email_Info_From", "08:00");
    set("settinga", "Time_Ersal_24_Email_Info_To", "20:00");
    set("settinga", "Time_Shift_24_Email_Info", "09:00");
    set("setting", "Alarm_Reminder", 1);
    set("setting", "SMS_Sarjame_Payan_Shift", 1);
    set("setting", "time_auto_backup", 23);
    set("setting", "path_auto_backup", "/backups/");
    state.Program_T_Exit_1 = "14:30";

    for (const char* t : {"10:05:00", "10:30:15", "10:30:20", "10:30:25", "10:30:50", "10:30:55", "10:40:30", "10:40:40"})
        at(*main, t);
    EXPECT_EQ(main->events, QStringList{});
    at(*main, "10:30:10");
    // The mail and the reminder check share second 10. The reminder routine has no answer set,
    // which counts as none due, so nothing follows it.
    EXPECT_EQ(main->events, (QStringList{"Ersal_Email_Gozaresh_Roz()", "Is_Reminder_Not_Done()"}));

    // 23:00:00 makes the backup and 23:59 still logs the user out; the next day's exit
    // time does its shift step (creation only: nothing is sent).
    main->events.clear();
    at(*main, "23:00:00");
    ASSERT_EQ(main->events.size(), 1);
    // The random number sits in the middle of the name, so only the parts before and after it are
    // compared.
    EXPECT_TRUE(main->events[0].startsWith("backup /backups/Pezvan_20210801_2300_")) << main->events[0].toStdString();
    EXPECT_TRUE(main->events[0].endsWith("_PC1.dat"));
    main->events.clear();
    at(*main, "23:59:00");
    // With sending off, the 23:59 logout leaves out the caption and the creation of lists too,
    // though the shift message is switched on. The exit time on the next day keeps both and drops
    // only the sending.
    EXPECT_EQ(main->events, (QStringList{"save edits", "notify", "notify", "end"}));
    main->events.clear();
    main->scheduler->start();   // the next day's login
    at(*main, "14:30:00", kDay.addDays(1));
    EXPECT_EQ(main->events,
              (QStringList{"caption", "save edits", "Add_List_Auto_SMS_Payan_Shift()", "Add_List_Auto_SMS_Daramad_Roz()",
                           "notify", "notify", "end"}));
}

TEST_P(SchedulerTest, DailyEmailAfterTheShiftTimeOnceForTheCentreUntilRecorded) {
    set("settinga", "Ersal_Email_Info_Date_Miladi", 1);
    set("settinga", "Time_Ersal_24_Email_Info_From", "08:00");
    set("settinga", "Time_Ersal_24_Email_Info_To", "20:00");
    set("settinga", "Time_Shift_24_Email_Info", "10:30");
    Station& other = secondStation("PC2");
    const QString mail = "Ersal_Email_Gozaresh_Roz()";

    // The comparison is by minute: 10:30 against a shift time of 10:30 is not yet after it, so the
    // first slot that counts is 10:40:10.
    at(*main, "10:30:10");   // not strictly after the shift time
    at(*main, "10:40:11");   // not its second
    EXPECT_EQ(main->events, QStringList{});
    at(*main, "10:40:10");
    // The same slot on a second workstation: the first has already taken it in the shared
    // database, so this one stays quiet.
    at(other, "10:40:10");
    EXPECT_EQ(main->events, QStringList{mail});
    EXPECT_EQ(other.events, QStringList{});
    at(other, "10:50:10");   // not recorded yet: the next slot tries again
    EXPECT_EQ(other.events, QStringList{mail});

    // The mail desk answers that the day's summary went out.
    modules::setHook(modules::hooknames::DailyEmailSent,
                     [](AppState&, const QVariantList& a) { return a.value(0).toString() == "1400/05/10"; });
    // The hook says yes only to 1400/05/10, so the silence here also shows that the scheduler asks
    // about the working date. Before it was set, the lack of an answer counted as not sent, which
    // is why 10:50 tried again.
    at(*main, "11:00:10");
    EXPECT_EQ(main->events, QStringList{mail});
}

TEST_P(SchedulerTest, ExitTimeLogsOutOnceAfterSavingAndItsMessageSteps) {
    set("setting", "SMS_Sarjame_Payan_Shift", 1);
    set("setting", "SMS_Karkerd_Diroz", 1);
    set("setting", "SMS_Vaght_Emroz_Time_From", "08:00");
    set("setting", "SMS_Vaght_Emroz_Time_To", "20:00");
    state.Program_T_Exit_2 = "14:30";

    at(*main, "14:29:59");
    EXPECT_EQ(main->events, QStringList{});
    at(*main, "14:30:00");   // also a whole-queue second: the exit ends the tick first
    // The unsaved edits are saved before any message step and the program ends last, after both
    // notices. At 23:59 the order differs: there the edits are saved before the caption is set.
    EXPECT_EQ(main->events, (QStringList{"caption", "save edits", "Add_List_Auto_SMS_Payan_Shift()",
                                         "Auto_Sened_SMS_Payan_Shift()", "Add_List_Auto_SMS_Daramad_Roz()",
                                         "Auto_Sened_Auto_List_SMS_Daramad()", "notify", "notify", "end"}));
    ASSERT_EQ(main->notices.size(), 2);
    EXPECT_TRUE(main->notices[0].contains("14:30"));
    // The exit switches the scheduler off, which is what keeps the rest of the minute, and the
    // queue second at 14:35:00, from doing anything. Only a new start switches it on again.
    EXPECT_FALSE(main->scheduler->enabled());
    main->events.clear();
    at(*main, "14:30:01");
    at(*main, "14:35:00");
    EXPECT_EQ(main->events, QStringList{});

    // Exit times left empty never end the program.
    state.Program_T_Exit_2.clear();
    main->scheduler->start();
    // Midnight is among the times so that an empty exit time taken for 00:00 would show, and 14:30
    // so that the cleared one would.
    for (const char* t : {"00:00:00", "14:30:00", "18:00:00"}) at(*main, t);
    EXPECT_FALSE(main->events.contains("end"));
}

// Rows saved before the settings window kept times in Latin digits may hold Persian ones: the
// forced exit still comes at its minute and the sending window still opens and closes.
TEST_P(SchedulerTest, TimesStoredInPersianDigitsStillMatchTheClock) {
    set("setting", "T_Exit_1", QString::fromUtf8("۱۴:۳۰"));
    // The digits are turned into Latin ones on the way from the settings to the state, so the tick
    // can compare the exit time with the clock as it stands.
    shift::applyChoice(state, "1400/05/10", nullptr, shift::readExitTimes(db));
    EXPECT_EQ(state.Program_T_Exit_1, "14:30");
    at(*main, "14:30:00");
    EXPECT_EQ(main->events.mid(main->events.size() - 3), (QStringList{"notify", "notify", "end"}));

    // The exit has just switched the scheduler off; without clearing the time and starting again,
    // the window checks below would pass or fail for the wrong reason.
    state.Program_T_Exit_1.clear();
    main->events.clear();
    main->scheduler->start();
    set("setting", "SMS_Auto_Send_Vaght_Emroz", 1);
    set("setting", "SMS_Vaght_Emroz_Time_From", QString::fromUtf8("۰۸:۰۰"));
    set("setting", "SMS_Vaght_Emroz_Time_To", QString::fromUtf8("۲۰:۰۰"));
    // Persian digits sort after Latin ones, so an unconverted start of ۰۸:۰۰ would lie above 10:50
    // and the window would never open. The tick at 20:10 checks the other end, and the one call
    // expected belongs to 10:50.
    at(*main, "10:50:20");
    at(*main, "20:10:20");
    EXPECT_EQ(main->events, QStringList{"Auto_Sened_SMS_Vaght_Emroz()"});

    set("settinga", "Ersal_Email_Info_Date_Miladi", 1);
    set("settinga", "Time_Ersal_24_Email_Info_From", QString::fromUtf8("۰۸:۰۰"));
    set("settinga", "Time_Ersal_24_Email_Info_To", QString::fromUtf8("۲۰:۰۰"));
    set("settinga", "Time_Shift_24_Email_Info", QString::fromUtf8("۱۰:۳۰"));
    main->events.clear();
    at(*main, "10:30:10");
    at(*main, "10:40:10");
    EXPECT_EQ(main->events, QStringList{"Ersal_Email_Gozaresh_Roz()"});
}

TEST_P(SchedulerTest, At2359EveryUserButSmsIsLoggedOutOnce) {
    set("setting", "SMS_Sarjame_Payan_Shift", 1);
    // The user name is matched with its case: SMS is logged out like anyone else, and only sms
    // stays on.
    struct Case {
        const char* user;
        QStringList events;
    } cases[] = {
        {"desk", {"save edits", "caption", "Add_List_Auto_SMS_Payan_Shift()", "Add_List_Auto_SMS_Payan_Roz()",
                  "Auto_Sened_SMS_Payan_Shift()", "notify", "notify", "end"}},
        {"SMS", {"save edits", "caption", "Add_List_Auto_SMS_Payan_Shift()", "Add_List_Auto_SMS_Payan_Roz()",
                 "Auto_Sened_SMS_Payan_Shift()", "notify", "notify", "end"}},
        {"sms", {"alert"}},   // the messaging station rolls instead (no calendar here)
    };
    for (const Case& c : cases) {
        // Each case gets its own state and scheduler but uses the fixture's connection, so these
        // stations must not block one another: the logout belongs to each workstation, unlike the
        // backup.
        AppState& st = *states.emplace_back(std::make_unique<AppState>(state));
        st.Program_Name_User = c.user;
        Station& s = addStation(st);
        at(s, "23:58:59");
        at(s, "23:59:00");
        // Still the same minute. A second logout, or a second alert for sms, would show up here as
        // repeated entries.
        at(s, "23:59:30");
        EXPECT_EQ(s.events, c.events) << c.user;
        EXPECT_EQ(s.scheduler->tag(), QString(c.user) == "sms" ? 0 : 1) << c.user;
    }
}

TEST_P(SchedulerTest, SmsStationRollsItsDateEachNightAndKeepsItWhenTheCalendarEnds) {
    calendar1400();
    state.Program_Name_User = "sms";
    state.Program_Auto_SMS = false;   // the roll does not depend on sending

    at(*main, "22:00:00");
    at(*main, "23:59:00");
    at(*main, "23:59:01");
    // One step for the night, although the clock was read twice within 23:59. The shift's date
    // stays where it was; only the working date moves to the next calendar row.
    EXPECT_EQ(state.Program_Tarikh, "1400/05/11");
    at(*main, "23:59:00", kDay.addDays(1));
    EXPECT_EQ(state.Program_Tarikh, "1400/05/12");
    EXPECT_EQ(state.Program_Tarikh_Shift, "1400/05/09");
    EXPECT_EQ(main->events, (QStringList{"caption of 1400/05/11", "caption of 1400/05/12"}));

    // The last day of the generated calendar: the date stays and the staff are told.
    state.Program_Tarikh = "1400/12/29";
    main->events.clear();
    at(*main, "23:59:00", kDay.addDays(2));
    at(*main, "23:59:40", kDay.addDays(2));
    EXPECT_EQ(state.Program_Tarikh, "1400/12/29");
    // 1400 is a common year, so its last month ends on the 29th and there is no row to move to.
    // The second tick in that minute does not repeat the alert, and the same text stays on the
    // status line.
    EXPECT_EQ(main->events, QStringList{"alert"});
    EXPECT_TRUE(main->notices.last().contains("1400/12/29"));
    EXPECT_EQ(main->tasks.last(), main->notices.last());
}

TEST_P(SchedulerTest, AutomaticBackupOncePerHourAcrossWorkstations) {
    set("setting", "time_auto_backup", 9);
    set("setting", "path_auto_backup", "/b/");
    state.Program_Auto_SMS = false;   // 09:00:00 is a whole-queue second too
    Station& other = secondStation("PC2");

    // Both workstations reach the hour together and the first takes it for the whole centre. The
    // ticks at 09:00:01 and 10:00:00 show that only the first second of the chosen hour counts.
    at(*main, "09:00:00");
    at(other, "09:00:00");
    at(*main, "09:00:01");
    at(*main, "10:00:00");
    ASSERT_EQ(main->events.size(), 1);
    EXPECT_TRUE(main->events[0].startsWith("backup /b/Pezvan_20210801_0900_"));
    EXPECT_EQ(other.events, QStringList{});

    // The next day the other workstation comes first; a failure stays on its status line.
    other.backupFails = true;
    at(other, "09:00:00", kDay.addDays(1));
    // The failed attempt has still used up this day's turn: the other workstation does not step
    // in, so main keeps its single entry from the day before.
    at(*main, "09:00:00", kDay.addDays(1));
    ASSERT_EQ(other.events.size(), 1);
    EXPECT_TRUE(other.events[0].endsWith("_PC2.dat"));
    EXPECT_EQ(other.tasks.last(), "disk full");
    EXPECT_EQ(main->events.size(), 1);

    set("setting", "time_auto_backup", 0);
    // Zero means no automatic backup, not a backup at midnight.
    at(*main, "00:00:00", kDay.addDays(2));
    EXPECT_EQ(main->events.size(), 1);
}

// Each thread opens its own connection and adds only to its own element of wins, so no lock is
// needed, and the totals are read after both joins. How the 40 periods divide depends on timing
// and is not checked. The row count backs up the sum, in which a period won twice could hide one
// that nobody won.
TEST_P(SchedulerTest, ClaimsGoToExactlyOneOfTwoRacingWorkstations) {
    constexpr int periods = 40;
    int wins[2] = {0, 0};
    auto racer = [&](int who) {
        Database own;
        own.open(params);
        for (int p = 0; p < periods; ++p)
            if (claimPeriod(own, "race", QString::number(p), QString::number(who), QDateTime::currentDateTime())) ++wins[who];
        own.close();
    };
    std::thread a(racer, 0), b(racer, 1);
    a.join();
    b.join();
    EXPECT_EQ(wins[0] + wins[1], periods);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM timed_claims WHERE job = ?", {"race"}).toInt(), periods);
}

// The ticks fall on second 1, when a workstation renews the lease or looks at it. Only the holder
// sends the queue, so at 10:05:00 the other one has no entries at all.
TEST_P(SchedulerTest, SenderLeaseHolderRenewsOthersTakeOverAfterThreeSilentMinutesSmsAtOnce) {
    Station& b = secondStation("PC2");
    const QString queue = "Sened_All_SMS_IN_Condition(1400/05/10,10:05)";

    at(*main, "10:00:01");
    at(b, "10:00:01");
    EXPECT_TRUE(main->scheduler->holdsSenderLease());
    EXPECT_FALSE(b.scheduler->holdsSenderLease());
    at(*main, "10:05:00");
    at(b, "10:05:00");
    EXPECT_TRUE(main->events.contains(queue));
    EXPECT_EQ(b.events, QStringList{});

    // The holder renews each minute; then it falls silent after 10:07.
    for (const char* t : {"10:06:01", "10:07:01"}) {
        at(*main, t);
        at(b, t);
    }
    at(b, "10:08:01");
    at(b, "10:09:01");
    EXPECT_FALSE(b.scheduler->holdsSenderLease());
    // The last renewal was at 10:07:01, so 10:08:01 and 10:09:01 are too early and exactly three
    // minutes is enough. The new holder has then just renewed, which is why the old one gets
    // nothing at 10:11:01.
    at(b, "10:10:01");
    EXPECT_TRUE(b.scheduler->holdsSenderLease());
    at(*main, "10:11:01");   // back again: it does not take the lease back
    EXPECT_FALSE(main->scheduler->holdsSenderLease());

    // The messaging station takes it at once.
    Station& sms = secondStation("SMS-PC", "sms");
    // The holder renewed only two minutes before, so it is the user name sms, not the wait, that
    // lets this station take the lease. The former holder learns of it at its own tick.
    at(sms, "10:12:01");
    at(b, "10:12:01");
    EXPECT_TRUE(sms.scheduler->holdsSenderLease());
    EXPECT_FALSE(b.scheduler->holdsSenderLease());

    // Switching sending off gives it up: the next workstation takes it in its next minute.
    sms.state->Program_Auto_SMS = false;
    // This state is the station's own copy, so sending stays on elsewhere. The lease is free
    // within the same minute, with no three-minute wait.
    at(sms, "10:13:01");
    at(*main, "10:13:01");
    EXPECT_FALSE(sms.scheduler->holdsSenderLease());
    EXPECT_TRUE(main->scheduler->holdsSenderLease());
}

TEST_P(SchedulerTest, TwoWorkstationsRacingForAFreeLeaseOneWins) {
    auto db2 = openSecond();
    SenderLease a("PC1", "desk"), b("PC2", "desk");
    const QDateTime now = QDateTime(kDay, QTime(10, 0));
    // Both rows must be read before either side writes, or the second would see a held lease and
    // not want it at all. take is given the row as it was seen, and the later one is refused
    // because that row has changed since.
    const LeaseRow seenA = SenderLease::read(db), seenB = SenderLease::read(*db2);
    ASSERT_TRUE(a.wantsToTake(seenA, now));
    ASSERT_TRUE(b.wantsToTake(seenB, now));
    EXPECT_TRUE(a.take(db, seenA, now));
    EXPECT_FALSE(b.take(*db2, seenB, now));
    // The session tells the two apart for certain, as both use the same user name; it is read
    // through the loser's connection to show that the result is visible there.
    EXPECT_EQ(SenderLease::read(*db2).holderSession, a.session());
    EXPECT_EQ(SenderLease::read(*db2).holderWorkstation, "PC1");
}

TEST_P(SchedulerTest, UnseenMessagesOpenTheWindowThenBringItForward) {
    // Two unseen messages open the window on the first counted tick; the next tick brings it
    // forward from user 7 instead of opening it again, and a count of zero does neither. The 4
    // passed to the routine is the logged-in user's code.
    answers["Tedad_Message_Jadid"] = 2;
    set("settinga", "message_for_users", 1);
    at(*main, "10:00:01");
    EXPECT_EQ(main->events, QStringList{});   // without the right nothing is counted
    state.rights["ab_message"] = 1;
    state.messaging.Code_User_Message_Jadid = 7;
    at(*main, "10:00:02");
    at(*main, "10:00:03");
    answers["Tedad_Message_Jadid"] = 0;
    at(*main, "10:00:04");
    EXPECT_EQ(main->events, (QStringList{"Tedad_Message_Jadid(4)", "open messages", "Tedad_Message_Jadid(4)",
                                         "raise messages 7", "Tedad_Message_Jadid(4)"}));
}

TEST_P(SchedulerTest, IndicatorsBlinkWhileTheirCauseLastsThenRest) {
    using L = IndicatorLook;
    state.Cheque_Alarm = true;
    state.Tedad_Del_Edit = 3;
    state.rights["ab_send_auto_sms"] = 1;
    state.Program_Auto_SMS = false;
    at(*main, "10:00:01");
    at(*main, "10:00:02");
    at(*main, "10:00:03");
    // The auto-send sign works the other way round from the other two: its cause is sending being
    // off, so switching it on ends the blinking.
    state.Cheque_Alarm = false;   // gone while lit: put to rest once
    state.Tedad_Del_Edit = 0;
    state.Program_Auto_SMS = true;
    at(*main, "10:00:04");
    at(*main, "10:00:05");
    const std::pair<Indicator, IndicatorLook> chequeLit{Indicator::ChequeAlarm, L{Tint::Green, 10}},
        chequeRest{Indicator::ChequeAlarm, L{Tint::Black, 8}}, delLit{Indicator::DelEdit, L{Tint::Red, 0}},
        delRest{Indicator::DelEdit, L{Tint::Black, 0}}, smsLit{Indicator::AutoSendSms, L{Tint::Red, 10}},
        smsRest{Indicator::AutoSendSms, L{Tint::Black, 8}};
    // Lit, at rest, lit, at rest: four ticks with three signs each. The fourth tick puts them to
    // rest because the causes are gone, and the fifth adds nothing.
    EXPECT_EQ(main->looks, (QList<std::pair<Indicator, IndicatorLook>>{chequeLit, delLit, smsLit, chequeRest, delRest,
                                                                       smsRest, chequeLit, delLit, smsLit, chequeRest,
                                                                       delRest, smsRest}));

    // A due reminder: red, its text shown at size 8 and hidden at size 10, until none is due.
    main->looks.clear();
    set("setting", "Alarm_Reminder", 1);
    set("settinga", "text_alarm_reminder", QString::fromUtf8("تماس با لابراتوار"));
    answers["Is_Reminder_Not_Done"] = 1;
    at(*main, "10:10:10");
    at(*main, "10:10:11");
    answers["Is_Reminder_Not_Done"] = 0;
    at(*main, "10:20:10");
    at(*main, "10:20:11");
    const QString text = QString::fromUtf8("تماس با لابراتوار");
    EXPECT_EQ(main->looks, (QList<std::pair<Indicator, IndicatorLook>>{
                               {Indicator::ReminderAlarm, L{Tint::Red, 10}}, {Indicator::ReminderAlarm, L{Tint::Red, 8}},
                               {Indicator::ReminderAlarm, L{Tint::Red, 10}}, {Indicator::ReminderAlarm, L{Tint::Black, 8}}}));
    // The last entry has an empty text: once no reminder is due, the text is taken away and not
    // just hidden until the next blink.
    EXPECT_EQ(main->reminderTexts, (QList<std::pair<bool, QString>>{{true, text}, {true, text}, {false, text}, {false, {}}}));
}

TEST_P(SchedulerTest, ATickArrivingWhileAnotherSendsSkipsTheSharedWorkButStillBlinks) {
    int calls = 0;
    // Replaces the recording hook from SetUp for this test. The inner tick runs only on the first
    // call, as otherwise a scheduler without its guard would recurse without end. The clock has
    // not moved, so the queue is due for the inner tick too and only the guard holds it back.
    modules::setHook("Sened_All_SMS_IN_Condition", [&](AppState&, const QVariantList&) {
        main->events << "queue";
        if (calls++ == 0) main->scheduler->tick();   // the sender let the window's events run
        return QVariant();
    });
    state.Cheque_Alarm = true;
    at(*main, "10:05:00");
    EXPECT_EQ(main->events, QStringList{"queue"});
    // Two looks from one outer tick: the inner one went on blinking while the shared work was held
    // back.
    EXPECT_EQ(main->looks, (QList<std::pair<Indicator, IndicatorLook>>{{Indicator::ChequeAlarm, {Tint::Green, 10}},
                                                                      {Indicator::ChequeAlarm, {Tint::Black, 8}}}));
    // Shows that the guard is released when the outer tick ends; if it stayed set, the queue would
    // never be sent again.
    at(*main, "10:10:00");   // the next round runs again
    EXPECT_EQ(main->events, (QStringList{"queue", "queue"}));
}

}  // namespace
