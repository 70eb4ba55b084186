#include "core/scheduler/Scheduler.h"

#include "core/calendar/DateStepping.h"
#include "core/db/Database.h"
#include "core/errors/ErrorHandler.h"
#include "core/log/Trace.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/backup/Backup.h"
#include "core/backup/BackupNames.h"
#include "core/scheduler/SchedulerTexts.h"
#include "core/scheduler/TimedClaims.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/time/Clock.h"

namespace clinic::scheduler {

namespace {
// The messaging station's user name, exactly: "SMS" or "Sms" is an ordinary user.
const QString kSmsUser = QStringLiteral("sms");

QDateTime toMinute(const QDateTime& d) { return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute())); }

// A time of day setting as the clock's "HH:MM" compares with it: rows saved before the
// settings window kept times in Latin digits may hold Persian ones.
QString clockSetting(Database& db, const char* table, const char* column) {
    return toLatinDigits(settingText(db, table, column));
}
}  // namespace

Scheduler::Scheduler(AppState& state, SchedulerUi ui) : m_state(state), m_ui(std::move(ui)) {
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
}

Scheduler::~Scheduler() = default;

void Scheduler::start() {
    m_enabled = true;
    m_timer.start();
}

void Scheduler::stop() {
    m_enabled = false;
    m_timer.stop();
}

Database& Scheduler::db() { return *m_state.db; }

bool Scheduler::sending() const { return m_state.Program_Auto_SMS; }

void Scheduler::tick() {
    if (!m_enabled || !m_state.db) return;
    const TickTime t = TickTime::from(Clock::now());
    // A routine that waits for the network lets the window's events run, and with them
    // further ticks. Those still blink, log out and roll, but the e-mail, the backup and
    // the message cadence wait for the tick that is already doing such work.
    const bool outer = !m_working;
    if (outer) guarded("daily e-mail", [&] { working([&] { dailyEmail(t); }); });
    guarded("messages between users", [&] { userMessages(); });
    guarded("blinking", [&] { blinking(); });
    guarded("reminders", [&] { reminders(t); });
    if (outer) guarded("automatic backup", [&] { working([&] { automaticBackup(t); }); });
    bool ended = false;
    guarded("23:59", [&] { ended = midnight(t); });
    if (ended) return;
    guarded("exit time", [&] { ended = exitTimes(t); });
    if (ended) return;
    if (!outer) return;
    guarded("sender lease", [&] { senderLeaseStep(t); });
    if (sending() && holdsSenderLease()) working([&] { messageCadence(t); });
}

void Scheduler::working(const std::function<void()>& run) {
    m_working = true;
    try {
        run();
    } catch (...) {
        m_working = false;
        throw;
    }
    m_working = false;
}

void Scheduler::guarded(const char* branch, const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& e) {
        // Nobody may be at this workstation: no box, the schedule goes on. The reason
        // stays on the status line until the next step writes there.
        const QString reason = QString::fromUtf8(e.what());
        ErrorHandler::logToFile(QStringLiteral("scheduler, ") + QString::fromUtf8(branch) + ": " + reason);
        trace(QStringLiteral("scheduler, ") + QString::fromUtf8(branch) + ": " + reason);
        task(reason);
        // A lost connection is the handler's: it restarts the program.
        if (ErrorHandler::classify(e) == ErrorHandler::Kind::ConnectionLost && ErrorHandler::instance())
            ErrorHandler::instance()->handle(e);
    }
}

void Scheduler::task(const QString& text) {
    if (m_ui.task) m_ui.task(text);
}

void Scheduler::trace(const QString& text) { Add_Debug_Log(m_state, text); }

void Scheduler::run(const QString& routine, const QVariantList& args) { modules::callHook(routine, m_state, args); }

void Scheduler::step(const QString& text, const QString& routine, const QVariantList& args, const QString& after) {
    task(text);
    trace(text);
    run(routine, args);
    task(after);
}

bool Scheduler::flag(const char* table, const char* column) { return settingFlag(db(), table, column); }

QString Scheduler::text(const char* table, const char* column) { return settingText(db(), table, column); }

int Scheduler::number(const char* table, const char* column) { return text(table, column).trimmed().toInt(); }

bool Scheduler::inside(const TickTime& t, const char* table, const char* fromColumn, const char* toColumn) {
    return insideWindow(t.T, clockSetting(db(), table, fromColumn), clockSetting(db(), table, toColumn));
}

bool Scheduler::insideTodayWindow(const TickTime& t) {
    return inside(t, "setting", "SMS_Vaght_Emroz_Time_From", "SMS_Vaght_Emroz_Time_To");
}

// 1. The manager's summary of the day, until the mail desk has it recorded as sent. Two
// workstations at the same second claim the ten-minute slot: one sends.
void Scheduler::dailyEmail(const TickTime& t) {
    if (!t.at(10, 10)) return;
    if (!flag("settinga", "Ersal_Email_Info_Date_Miladi")) return;
    if (!inside(t, "settinga", "Time_Ersal_24_Email_Info_From", "Time_Ersal_24_Email_Info_To")) return;
    if (!(t.T > clockSetting(db(), "settinga", "Time_Shift_24_Email_Info"))) return;
    if (modules::callHook(modules::hooknames::DailyEmailSent, m_state, {m_state.Program_Tarikh}).toBool()) return;
    if (!claimPeriod(db(), "daily_email", t.now.toString("yyyyMMddHHmm"), m_state.Computer_Name, t.now)) return;
    run("Ersal_Email_Gozaresh_Roz");
}

// 2. Unseen messages from other users open the messages window (or bring it forward).
// The setting is read once a minute; the count is the one query of every tick.
void Scheduler::userMessages() {
    if (!m_state.right("ab_message")) return;
    const QDateTime minute = toMinute(Clock::now());
    if (m_messagesMinute != minute) {
        m_messagesOn = flag("settinga", "message_for_users");
        m_messagesMinute = minute;
    }
    if (!m_messagesOn) return;
    if (modules::callHook("Tedad_Message_Jadid", m_state, {m_state.Program_Code_User}).toInt() <= 0) return;
    if (m_state.isOpen("Open_F_message")) {
        // The count routine leaves the sender of the first unseen message here.
        if (m_ui.raiseMessages) m_ui.raiseMessages(m_state.messaging.Code_User_Message_Jadid);
    } else if (m_ui.openMessages) {
        m_ui.openMessages();
        m_state.setOpen("Open_F_message", true);
    }
}

void Scheduler::blink(Blink& b, bool active, Indicator which, IndicatorLook lit, IndicatorLook rest) {
    if (!active && !b.lit) return;
    b.lit = active && !b.lit;   // an indicator whose cause is gone comes to rest once
    if (m_ui.indicator) m_ui.indicator(which, b.lit ? lit : rest);
}

// 3.
void Scheduler::blinking() {
    const IndicatorLook black8{Tint::Black, 8};
    blink(m_cheque, m_state.Cheque_Alarm, Indicator::ChequeAlarm, {Tint::Green, 10}, black8);
    blink(m_delEdit, m_state.Tedad_Del_Edit > 0, Indicator::DelEdit, {Tint::Red, 0}, {Tint::Black, 0});
    blink(m_negative, m_state.Tedad_Negetive_Payment > 0, Indicator::NegativePayment, {Tint::Red, 0}, {Tint::Black, 0});
    blink(m_autoSend, m_state.right("ab_send_Auto_SMS") && !sending(), Indicator::AutoSendSms, {Tint::Red, 10}, black8);
}

// 4. Every ten minutes the reminders are asked whether one is due; while one is, the
// button blinks red and the reminder text shows in every other second.
void Scheduler::checkReminders() {
    m_reminderRed = modules::callHook("Is_Reminder_Not_Done", m_state).toInt() >= 1;
    m_reminderSize = m_reminderRed ? 10 : 8;
    m_reminderText = m_reminderRed ? text("settinga", "text_alarm_reminder") : QString();
    if (m_ui.indicator) m_ui.indicator(Indicator::ReminderAlarm, {m_reminderRed ? Tint::Red : Tint::Black, m_reminderSize});
    if (m_ui.reminderText) m_ui.reminderText(m_reminderRed, m_reminderText);
}

void Scheduler::reminders(const TickTime& t) {
    if (t.at(10, 10) && flag("setting", "Alarm_Reminder")) checkReminders();
    if (!m_reminderRed) return;
    m_reminderSize = m_reminderSize == 10 ? 8 : 10;
    if (m_ui.indicator) m_ui.indicator(Indicator::ReminderAlarm, {Tint::Red, m_reminderSize});
    if (m_ui.reminderText) m_ui.reminderText(m_reminderSize == 8, m_reminderText);
}

// 5. At the set hour, once for the whole centre: the first workstation to claim the date
// and hour writes the backup.
void Scheduler::automaticBackup(const TickTime& t) {
    if (t.minute != 0 || t.second != 0 || !m_ui.runBackup) return;
    const int hour = number("setting", "time_auto_backup");
    if (hour <= 0 || t.hour != hour) return;
    if (!claimPeriod(db(), "auto_backup", t.now.toString("yyyyMMddHH"), m_state.Computer_Name, t.now)) {
        trace(QStringLiteral("automatic backup of this hour made by another workstation"));
        return;
    }
    const QString fileName =
        backup::autoBackupFileName(backup::databaseName(db(), m_state), t.now, backup::randomBackupNumber(),
                                   m_state.Computer_Name);
    const QString folder = text("setting", "path_auto_backup");
    task(texts::backupRunning());
    trace(texts::backupRunning() + folder + fileName);
    QString error;
    if (m_ui.runBackup(folder, fileName, &error)) {
        task(QString());
        return;
    }
    ErrorHandler::logToFile(QStringLiteral("automatic backup: ") + error);
    trace(error);
    task(error);
}

// The forced exits: tell the user when to come back, give up the lease, end.
void Scheduler::leave(const QString& firstText, const QString& secondText) {
    if (m_ui.notify) {
        m_ui.notify(firstText);
        m_ui.notify(secondText);
    }
    guarded("sender lease", [&] { releaseSenderLease(); });
    // Nothing more runs here while the program ends (the lease would be taken again).
    stop();
    if (m_ui.endProgram) m_ui.endProgram();
}

void Scheduler::releaseSenderLease() {
    if (m_lease && m_state.db) m_lease->release(db());
}

// 6. 23:59: every user but the messaging station is logged out (the working date and
// shift of tomorrow need a new login); the station rolls its working date instead.
bool Scheduler::midnight(const TickTime& t) {
    if (t.hour != 23 || t.minute != 59 || m_tag != 0) return false;
    if (m_state.Program_Name_User == kSmsUser) {
        rollWorkingDate(t);
        return false;
    }
    m_tag = 1;
    guarded("saving open edits", [&] { if (m_ui.saveUnsavedEdits) m_ui.saveUnsavedEdits(); });
    guarded("end of day messages", [&] {
        if (!flag("setting", "SMS_Sarjame_Payan_Shift") || !sending()) return;
        if (m_ui.setCaption) m_ui.setCaption(texts::leavingCaption());
        run("Add_List_Auto_SMS_Payan_Shift");
        run("Add_List_Auto_SMS_Payan_Roz");
        run("Auto_Sened_SMS_Payan_Shift");
    });
    leave(texts::midnightFirst(t.T), texts::midnightSecond());
    return true;
}

// The messaging station moves to the next calendar day at the first tick of 23:59 (a
// roll less than two whole minutes after the last is the same night's). Without a next
// calendar row it keeps its date, so its selections go on finding today's rows, and says
// so where the staff will see it.
void Scheduler::rollWorkingDate(const TickTime& t) {
    if (m_lastRoll.isValid() && toMinute(m_lastRoll).secsTo(toMinute(t.now)) < 120) return;
    m_lastRoll = t.now;
    const calendar::DateStep next = calendar::Tarikh_Farda(db(), m_state.Program_Tarikh);
    if (!next.ok()) {
        const QString text = texts::rollKeptDate(next.message, m_state.Program_Tarikh);
        trace(text);
        task(text);
        if (m_ui.alert) m_ui.alert(text);
        return;
    }
    trace(QStringLiteral("working date rolled from ") + m_state.Program_Tarikh + QStringLiteral(" to ") + next.tarikh);
    m_state.Program_Tarikh = next.tarikh;
    if (m_ui.rebuildCaption) m_ui.rebuildCaption(m_state);
}

// 7. The shift's exit times: the scheduler stops first, so the exit runs once.
bool Scheduler::exitTimes(const TickTime& t) {
    bool due = false;
    for (const QString* exit : {&m_state.Program_T_Exit_1, &m_state.Program_T_Exit_2, &m_state.Program_T_Exit_3})
        due = due || (!exit->trimmed().isEmpty() && exit->trimmed() == t.T);
    if (!due) return false;
    if (m_ui.setCaption) m_ui.setCaption(texts::leavingCaption());
    stop();
    guarded("saving open edits", [&] { if (m_ui.saveUnsavedEdits) m_ui.saveUnsavedEdits(); });
    guarded("shift's messages", [&] {
        if (!flag("setting", "SMS_Sarjame_Payan_Shift")) return;
        task(texts::shiftWork());
        run("Add_List_Auto_SMS_Payan_Shift");
        if (sending()) run("Auto_Sened_SMS_Payan_Shift");
        task(QString());
    });
    guarded("yesterday's income messages", [&] {
        if (!flag("setting", "SMS_Karkerd_Diroz") || !insideTodayWindow(t)) return;
        task(texts::yesterdayIncomeSend());
        run("Add_List_Auto_SMS_Daramad_Roz");
        if (sending()) run("Auto_Sened_Auto_List_SMS_Daramad");
        task(QString());
    });
    leave(texts::exitTimeFirst(t.T), texts::exitTimeSecond());
    return true;
}

// Once a minute while sending is on: renew or take the sender lease. Sending switched
// off gives it up at once.
void Scheduler::senderLeaseStep(const TickTime& t) {
    if (!sending()) {
        releaseSenderLease();
        return;
    }
    const QDateTime minute = toMinute(t.now);
    if (m_lease && m_leaseMinute == minute) return;
    if (!m_lease) m_lease.emplace(m_state.Computer_Name, m_state.Program_Name_User);
    m_leaseMinute = minute;
    const bool before = m_lease->held();
    if (m_lease->step(db(), t.now) != before)
        trace(before ? QStringLiteral("sender lease lost to another workstation")
                     : QStringLiteral("sender lease taken: this workstation sends the text messages"));
}

}  // namespace clinic::scheduler
