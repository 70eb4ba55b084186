#pragma once
// Everything the scheduler does to the main window or to the program goes through these
// slots, so the schedule runs the same under the window and under a test. An empty slot
// is skipped (a window part that is not there yet simply does not change).
#include <QString>
#include <functional>

namespace clinic {

struct AppState;

namespace scheduler {

// The buttons and labels the scheduler blinks.
enum class Indicator {
    ChequeAlarm,       // BB_Check_Alarm
    DelEdit,           // L_Del_Edit_Paziresh
    NegativePayment,   // L_Negetive_Payment
    AutoSendSms,       // BB_Auto_Send_SMS
    ReminderAlarm,     // BB_Reminder_Alarm
};

enum class Tint { Black, Red, Green };

struct IndicatorLook {
    Tint tint = Tint::Black;
    int pointSize = 0;   // 0: the caption keeps its size
    bool operator==(const IndicatorLook&) const = default;
};

struct SchedulerUi {
    // Label_Task. The window repaints the line at once: a long step (the backup, off the
    // window in its own box) follows right after it.
    std::function<void(const QString& text)> task;
    // The main window's caption as given (the leaving text of the forced exits).
    std::function<void(const QString& caption)> setCaption;
    // The caption of the working date and shift, rebuilt from the state after the roll.
    std::function<void(AppState& state)> rebuildCaption;
    std::function<void(Indicator which, IndicatorLook look)> indicator;
    // DBT_text_alarm_reminder: shown in red near the window's top left, or hidden.
    std::function<void(bool shown, const QString& text)> reminderText;
    // The messages window: create it as a single-instance child ...
    std::function<void()> openMessages;
    // ... or, being open, bring it to the front at the conversation with this user
    // (0: no sender known, only to the front).
    std::function<void(qint64 fromUser)> raiseMessages;
    // Writes the automatic backup (the window's events go on meanwhile, and with them
    // further ticks); false with the reason when it was not written.
    std::function<bool(const QString& folder, const QString& fileName, QString* error)> runBackup;
    // A forced exit lets every window with unsaved edits save them first.
    std::function<void()> saveUnsavedEdits;
    // Messages for the user that must not stop the schedule (no modal box).
    std::function<void(const QString& text)> notify;
    // Unattended trouble the staff must see (the calendar has no next day), non-blocking.
    std::function<void(const QString& text)> alert;
    // Ends the program (no closing questions: the forced exits have done their steps).
    std::function<void()> endProgram;
};

}  // namespace scheduler
}  // namespace clinic
