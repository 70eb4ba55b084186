#pragma once
// first_program_parameter_setting: the checks and settings of the main window once per run,
// after the login and the shift choice. Plain logic over the database and the program
// state; what it shows goes through Prompts, what it changes on the window through the
// hooks, so it runs the same under a window and under a test.
//
// The working-date check runs before the automatic postings: a workstation refused for its
// date posts nothing (the version check already precedes them).
#include "core/app/LifeCycle.h"
#include "core/app/MenuVisibility.h"
#include <QString>
#include <functional>

namespace clinic {

class Database;
struct AppState;

struct PostLoginHooks {
    std::function<void(const QString& caption)> setCaption;
    std::function<void(const MenuVisibility&)> applyMenus;     // step 8: show_* and rights
    std::function<void(AppState&)> startScheduler;             // the one-second scheduler
    // The two warning labels: each shown with its number when above 0.
    std::function<void(int delEdit, int negativePayments)> showCounters;
    std::function<void(const MenuVisibility&)> applyPanels;    // panels and frame
};

// The main window's caption: setting.onvan, user, working date, shift, server and database.
// The scheduler's 23:59 roll rebuilds it with the new date.
QString mainCaption(const QString& onvan, const AppState& state);
QString mainCaption(Database& db, const AppState& state);

// The money unit word of settinga.code_noa_pool: 1 rial, 2 toman, else empty.
QString vahedPool(int codeNoaPool);

// The latest tarikh of the visits, patients, patient images and hospital bills, each asked of
// the desk that owns it; a desk that is not built counts as empty. Empty when there is no
// data at all.
QString latestDataDate(AppState& state);

// Edited or deleted reception rows (code system 1), and visit lines with a negative payment
// (asked of the shared records; 0 while they are not built), dated from..to.
int Tedad_Del_Edit_Paziresh(Database& db, const QString& fromDate, const QString& toDate);
int Tedad_Negetive_Payment(AppState& state, const QString& fromDate, const QString& toDate);

// The named routine that posts the reception income of a day (date, user code).
inline constexpr const char* IncomePostingHook = "Sabt_Sanad_Daramad_Paziresh";

class PostLogin {
public:
    PostLogin(Database& db, AppState& state, Prompts prompts, PostLoginHooks hooks)
        : m_db(db), m_state(state), m_prompts(std::move(prompts)), m_hooks(std::move(hooks)) {}

    // False when the program must end (an old database version, or a working date before
    // the data for a user without the exemption); the message was shown.
    bool run();

    // Texts of the checks.
    static QString adminWarningText();
    static QString oldVersionText();
    static QString dateTooEarlyText();
    static QString wrongDateText();

private:
    void alarms();
    void counters();
    void say(const QString& text) const;
    Database& m_db;
    AppState& m_state;
    Prompts m_prompts;
    PostLoginHooks m_hooks;
};

}  // namespace clinic
