#pragma once
// The main window's life: the steps of its first showing after a successful login and
// the steps run when it closes. Plain logic: what it must ask or show goes through the
// Prompts it is given, so the steps run the same under a window and under a test.
#include <QString>
#include <functional>

namespace clinic {

class Database;
struct AppState;

struct Prompts {
    std::function<void(const QString&)> message;          // information box
    std::function<bool(const QString&)> yesNo;            // question with Yes / No
    std::function<void(const QString&)> task;             // the status line (Label_Task)
};

// Steps that belong to desks not built yet, or to the window itself. Each slot that is
// empty is skipped, so the order of steps holds while the desks arrive one by one.
struct LifeCycleSteps {
    std::function<bool(AppState&)> chooseShiftAndDate;       // TF_Select_Shift_Tarikh; false: cancelled
    // first_program_parameter_setting; false: the program must end (its message was shown).
    std::function<bool(AppState&)> postLoginInitialisation;
    std::function<QString(AppState&)> lastDataDate;          // Last_Tarikh_Morajeat, for the debug trace
    // Text-message service: online state and credit of the configured sender.
    std::function<bool(AppState&)> smsOnline;
    std::function<qint64(AppState&)> smsCredit;
    std::function<void(AppState&)> startWallpapers;
    std::function<void(AppState&)> openCallerId;
    std::function<void(AppState&)> startScheduler;           // the one-second scheduler, after the checks
    std::function<void(AppState&)> openLookups;              // shared lookups of the main window
    std::function<void(AppState&)> setupFilterLookups;       // Active_CDS_Filter_Lookup_Combo_Box
    std::function<void(AppState&)> loadHealthInsuranceSettings;  // Load_Bimeh_Salamat_Iranian_Set
    std::function<void(AppState&)> showTraceMemo;            // debug: the memo docked at the bottom
    std::function<void(AppState&, bool on, bool redCaption)> autoSmsSwitch;  // BB_Auto_Send_SMS state
    // Closing.
    std::function<void(AppState&)> backupDatabase;           // Backup_DataBase
    std::function<void(AppState&)> sendManagerMail;          // daily summary e-mail
    std::function<void(AppState&)> exportDayToWorkbooks;     // Export_Auto_Vaght_Dehi_Morajeat
    std::function<void(const QString& url)> openUrl;         // a web link at closing
};

class LifeCycle {
public:
    LifeCycle(AppState& state, Prompts prompts, LifeCycleSteps steps)
        : m_state(state), m_prompts(std::move(prompts)), m_steps(std::move(steps)) {}

    // FormShow: nothing unless a user is logged in. Returns false when the user cancelled
    // the shift and date choice (the program then starts anew) or when the post-login
    // checks refused the run (endRequested(): the program ends).
    bool firstShowing();
    bool endRequested() const { return m_endRequested; }
    // FormClose: the closing steps (not run by the immediate exits).
    void closing();
    // open_list_link: the configured web links.
    void openListLink();

    LifeCycleSteps& steps() { return m_steps; }

private:
    void smsService();
    void festivalGift();
    void checkLinkProgram();
    Database& db();
    AppState& m_state;
    Prompts m_prompts;
    LifeCycleSteps m_steps;
    bool m_endRequested = false;
};

}  // namespace clinic
