#pragma once
// The workstation's background work: one tick a second, from the end of the post-login
// initialisation until the program ends. Each tick reads the one clock and the settings
// and runs the branches in a fixed order: the manager's daily e-mail, messages between
// users, the blinking indicators, reminders, the automatic backup, the 23:59 logout (or
// date roll on the messaging station), the shift's exit times, then the text-message
// cadence (create and send each kind at its own second, minute divisor and time window).
//
// The routines the cadence calls belong to later subsystems and are reached by their own
// names through the named hooks; what it does to the window goes through SchedulerUi.
// Work the whole centre shares is done once: the automatic backup claims its date and
// hour, the e-mail its ten-minute slot, and the cadence runs only on the holder of the
// sender lease. The exits and the 23:59 steps belong to each workstation. Nothing here
// opens a modal box: trouble goes to the trace, the status line and the alert slot.
#include "core/scheduler/SchedulerUi.h"
#include "core/scheduler/SenderLease.h"
#include "core/scheduler/TickTime.h"

#include <QTimer>
#include <functional>
#include <optional>

namespace clinic {

class Database;
struct AppState;

namespace calendar {
struct DateStep;
}

namespace scheduler {

class Scheduler {
public:
    static constexpr int intervalMs = 1000;

    Scheduler(AppState& state, SchedulerUi ui);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Timer_Time_Exit: enabled at the end of the post-login initialisation; disabled by
    // an exit time. A disabled scheduler's tick does nothing.
    void start();
    void stop();
    bool enabled() const { return m_enabled; }

    // One tick at the clock's present moment (the timer calls it; tests set the clock).
    void tick();

    // MainForm.Tag: 1 once the 23:59 logout has begun, so the ticks of the same minute
    // skip it while its messages are up.
    int tag() const { return m_tag; }
    bool holdsSenderLease() const { return m_lease && m_lease->held(); }
    // Asks for due reminders now and sets the alarm (the reminders window, as it closes).
    void checkReminders();
    // The closing window gives the lease up so another workstation sends at once.
    void releaseSenderLease();

private:
    struct Blink {
        bool lit = false;
    };

    Database& db();
    bool sending() const;
    // Runs one branch; a failure in it is traced and shown on the status line, and the
    // following branches still run.
    void guarded(const char* branch, const std::function<void()>& run);
    void working(const std::function<void()>& run);
    // Writes the step's text, runs the named routine and leaves `after` on the status line.
    void step(const QString& text, const QString& routine, const QVariantList& args = {},
              const QString& after = QString());
    void run(const QString& routine, const QVariantList& args = {});
    void task(const QString& text);
    void trace(const QString& text);
    void blink(Blink& b, bool active, Indicator which, IndicatorLook lit, IndicatorLook rest);
    bool flag(const char* table, const char* column);
    QString text(const char* table, const char* column);
    int number(const char* table, const char* column);
    bool inside(const TickTime& t, const char* table, const char* fromColumn, const char* toColumn);
    bool insideTodayWindow(const TickTime& t);
    void leave(const QString& firstText, const QString& secondText);

    void dailyEmail(const TickTime& t);           // 1
    void userMessages();                          // 2
    void blinking();                              // 3
    void reminders(const TickTime& t);            // 4
    void automaticBackup(const TickTime& t);      // 5
    bool midnight(const TickTime& t);             // 6; true when the program ends
    void rollWorkingDate(const TickTime& t);      // 6, the messaging station
    bool exitTimes(const TickTime& t);            // 7; true when the program ends
    void senderLeaseStep(const TickTime& t);
    void messageCadence(const TickTime& t);       // 8 to 22
    void tomorrowsAppointments(const TickTime& t);
    void todaysAppointments(const TickTime& t);
    void yesterdaysFigures(const TickTime& t);
    void dailyPatientMessages(const TickTime& t);
    void createDailyPatientMessages();
    void sendDailyPatientMessages(const TickTime& t);
    // The date a calendar walk reached; a failed walk is traced and gives "00".
    QString walked(const calendar::DateStep& step);

    AppState& m_state;
    SchedulerUi m_ui;
    QTimer m_timer;
    bool m_enabled = false;
    bool m_working = false;               // a tick is inside the e-mail, backup or cadence
    int m_tag = 0;
    QDateTime m_lastRoll;                 // the messaging station's last date roll
    Blink m_cheque, m_delEdit, m_negative, m_autoSend;
    bool m_reminderRed = false;           // BB_Reminder_Alarm's caption is red
    int m_reminderSize = 8;
    QString m_reminderText;
    std::optional<SenderLease> m_lease;
    QDateTime m_leaseMinute;              // the minute of the last lease step
    QDateTime m_messagesMinute;           // the minute message_for_users was last read
    bool m_messagesOn = false;
};

}  // namespace scheduler
}  // namespace clinic
