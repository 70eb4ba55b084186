#pragma once
// The main window: right to left, maximised, an MDI frame for the single-instance desks,
// with the main menu, the right-hand toolbar and the left-hand panel built from the menu
// catalog (entries nobody registered are disabled), the status line and the trace memo.
#include "core/app/MenuCatalog.h"
#include "core/app/MenuCommands.h"
#include "core/app/Wallpaper.h"
#include "core/scheduler/Scheduler.h"
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;

namespace clinic {

struct AppState;
struct MenuVisibility;
class LifeCycle;

class MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MainForm(AppState& state, QWidget* parent = nullptr);
    ~MainForm() override;

    AppState& state() { return m_state; }
    LifeCycle& lifeCycle() { return *m_life; }
    QMdiArea* mdiArea() const { return m_mdi; }

    // Builds the menus and enables the commands whose desks registered (after login, before
    // showing); the debug switch is offered to administrators only.
    void buildMenus();
    // Runs a command by its object name, with its right check. False when no such command
    // exists, its desk is not built, or the right refused it.
    bool trigger(const QString& objectName);
    // Single-instance child: brings the open one to the front or creates it.
    void openChild(const QString& flag, const std::function<QWidget*()>& create);

    // Shows or hides the catalog's items, menus, buttons and panels by object name.
    void applyVisibility(const MenuVisibility& v);
    // Border or none, then maximised (the last of the post-login steps).
    void applyFrame(bool noBorder);
    // The action of a menu item or the button of a panel, by object name (tests, scheduler).
    QAction* action(const QString& objectName) const;
    QAbstractButton* button(const QString& objectName) const;
    // The item stands in its menu (not hidden by the window's make-up, a setting or a right).
    bool itemShown(const QString& objectName) const {
        return m_actions.contains(objectName) && !m_hiddenItems.contains(objectName);
    }

    // Shared status line and trace memo.
    void setTask(const QString& text);
    void appendTrace(const QStringList& lines);

    // Indicators the scheduler drives: the caption, and the look of a blinking button or label.
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    void rebuildCaption();                       // the post-login caption with today's date
    static void setLook(QWidget* w, const QColor& colour, int pointSize);
    // The warning counters' labels: the number, shown when above 0.
    void showCounters(int delEdit, int negativePayments);
    // The reminder text (settinga.text_alarm_reminder) in red across the top of the window,
    // shown while reminders are due and hidden otherwise.
    void showReminderText(bool shown, const QString& text);
    // Timer_Time_Exit: the one-second scheduler, started by the post-login checks.
    scheduler::Scheduler& scheduler() { return *m_scheduler; }

    // The confirmation box of the bottom panel: shows the warning, waits for the
    // acceptance word; onAccept / onOther run on Enter.
    void askWarningConfirmation(const QString& warning, std::function<void()> onAccept,
                                std::function<void()> onOther);
    static bool isAcceptanceWord(const QString& typed) { return typed == QLatin1String("gsod ludv"); }

    // The background picture: Image/BK_Screen.jpg of the program folder, when present.
    void loadBackground(const QString& programPath);
    void setBackgroundImage(const QImage& img);
    bool stretchBackground() const { return m_stretch; }

    // Side services of the left panel.
    void refreshLookups();                 // BB_Refresh
    void toggleAutoSms();                  // BB_Auto_Send_SMS
    void setDebug(bool on);                // CB_Debuge
    void startWallpapers();                // first showing: rotation when the folder has pictures
    WallpaperRotation& wallpapers() { return m_wallpapers; }
    QTimer& wallpaperTimer() { return m_wallpaperTimer; }
    void wallpaperTick();
    // How the trace folder is shown after the memo is saved (tests replace it).
    std::function<void(const QString& folder)> openFolder;

    void lockProgram();
    void exitWithConfirmation();   // BB_Exit: asks, then closes with the closing steps
    void exitAskedAtOnce();        // SB_Exit: asks the same, then ends without them
    void exitImmediately();        // Exit1, the wallpaper box: no question, no closing steps
    // The forced exits' end: the notices they showed (when to log in again) stay readable
    // until each is acknowledged, and a workstation nobody is at ends after leavingHoldMs.
    void exitWhenNoticesRead();
    int leavingHoldMs = 30000;
    // A notice that does not hold the schedule: the ticks go on while it is up.
    void notifyWithoutWaiting(const QString& text);

    // Widgets other parts reach by name (the scheduler blinks these).
    QLabel* Label_Task = nullptr;
    QPlainTextEdit* TM = nullptr;
    QLineEdit* E_Taeid_Hoshdar = nullptr;
    QCheckBox* CB_Debuge = nullptr;
    QCheckBox* ChB_Strech_Image_Main = nullptr;
    QLineEdit* Edit_Wallpaper_Timer = nullptr;
    QPushButton* BB_Auto_Send_SMS = nullptr;
    QPushButton* BB_Check_Alarm = nullptr;
    QPushButton* BB_Reminder_Alarm = nullptr;
    QLabel* L_Del_Edit_Paziresh = nullptr;
    QLabel* L_Negetive_Payment = nullptr;
    QLabel* DBT_text_alarm_reminder = nullptr;
    QLabel* L_Send_SMS = nullptr;   // "*" while a message is being handed to the provider

signals:
    void refreshRequested();            // BB_Refresh: reopen the shared lookups
    void visitListRefreshRequested();   // BB_Refresh while the reception is open

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildPanels();
    void buildWallpaperBox(QWidget* panel);
    void openRegisteredWindow(const QString& windowClass, menucatalog::Opening how, const QString& flag);
    void runOwn(const QString& command);
    void setItemVisible(const QString& name, bool visible);
    void layOutMenu(const QString& menu);
    void applyAutoSmsLook(bool sending);
    void buildScheduler();
    void exitIfNoticesRead();
    void leaveOnce();
    void updateBackground();
    void onWallpaperSeconds(const QString& text);
    AppState& m_state;
    std::unique_ptr<LifeCycle> m_life;
    std::unique_ptr<MenuCommands> m_commands;
    std::unique_ptr<scheduler::Scheduler> m_scheduler;
    QMdiArea* m_mdi = nullptr;
    QWidget* m_panelRight = nullptr;
    QWidget* m_panelLeft = nullptr;
    QWidget* m_panelBottom = nullptr;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QAbstractButton*> m_buttons;
    // Each menu's items in catalog order, and the items taken out of the menus. A hidden
    // item is taken out rather than made invisible: an invisible action loses its shortcut.
    QHash<QString, QStringList> m_menuItems;
    QSet<QString> m_hiddenItems;
    QHash<QString, QWidget*> m_children;
    std::function<void()> m_warnAccept, m_warnOther;
    WallpaperRotation m_wallpapers;
    QTimer m_wallpaperTimer;
    QImage m_background;
    bool m_stretch = false;
    bool m_immediateExit = false;
    bool m_leaving = false;
    bool m_left = false;
    QList<QPointer<QWidget>> m_notices;
    QStringList m_waitingNotices;   // shown one by one after the notice on screen
    bool m_closingDone = false;
};

}  // namespace clinic
