/*
 * Builds the main window and joins it to the menu commands, the life cycle and the scheduler. A
 * menu item or panel button passes its object name to trigger(), the command object runs it, and
 * the work comes back through host callbacks as a window to open or an own command to run. The
 * life cycle and the scheduler reach the widgets through callbacks set up in the constructor, and
 * global hooks and trace sinks point here until the destructor clears them. Open desks are tracked
 * twice, by flag in the application state and by widget in m_children, and both change together.
 * The panels are built once, while the menus can be rebuilt.
 */
#include "core/app_ui/MainForm.h"

#include "core/outside/OutsideProgram.h"
#include "core/app/LifeCycle.h"
#include "core/backup/BackupCommands.h"
#include "core/app/MenuVisibility.h"
#include "core/app/PostLogin.h"
#include "core/app/SideServices.h"
#include "core/errors/ErrorHandler.h"
#include "core/errors/InputError.h"
#include "core/errors_ui/TF_password_for_unlock.h"
#include "core/log/Trace.h"
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportTrace.h"
#include "core/settings/SettingsReaders.h"
#include "core/shift/ChooseShift.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QDir>
#include <QMessageBox>
#include <QRegularExpression>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace clinic {

using menucatalog::CatalogEntry;
using menucatalog::Opening;

namespace {
const QColor kGrey(0xC0, 0xC0, 0xC0);

// The clock time put into the start and done texts of refreshLookups.
QString now() { return Clock::now().toString("HH:mm:ss"); }
}  // namespace

// The callbacks made here capture this and read the members when they are called, not now. That is
// why the scheduler step may name m_scheduler, which buildScheduler creates only at the end. The
// order still matters for the widgets: the three panels must exist before buildPanels puts layouts
// and buttons into them.
MainForm::MainForm(AppState& state, QWidget* parent) : QMainWindow(parent), m_state(state) {
    setObjectName("MainForm");
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle("Pezvan");
    QFont f = font();
    f.setFamilies({"Tahoma", "Noto Sans Arabic", "Noto Naskh Arabic", "DejaVu Sans"});
    setFont(f);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName("Image_Main");
    m_mdi->setBackground(kGrey);
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    // A desk whose boxes still need more room than the screen leaves beside the panels can be
    // scrolled to, instead of standing cut off at the area's edge.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The background is painted into an image of exactly the viewport's size, so eventFilter has
    // to see each resize to paint it again.
    m_mdi->viewport()->installEventFilter(this);

    TM = new QPlainTextEdit(this);
    TM->setObjectName("TM");
    TM->setReadOnly(true);
    TM->setFixedHeight(50);
    TM->setVisible(false);
    // Mouse events of a text area arrive at its viewport, so the filter that catches the double
    // click sits there and not on TM itself.
    TM->viewport()->installEventFilter(this);

    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* h = new QHBoxLayout;
    h->setSpacing(0);
    m_panelRight = new QWidget(central);
    m_panelRight->setObjectName("Panel_Right");
    m_panelLeft = new QWidget(central);
    m_panelLeft->setObjectName("Panel_LEFT");
    // Right to left: the first widget added stands on the right.
    h->addWidget(m_panelRight);
    // The stretch of 1 gives the desk area the width that the two side panels leave over.
    h->addWidget(m_mdi, 1);
    h->addWidget(m_panelLeft);
    v->addLayout(h, 1);
    v->addWidget(TM);

    // The bottom panel: the status line and the confirmation box.
    m_panelBottom = new QWidget(central);
    m_panelBottom->setObjectName("Panel_Bottom");
    auto* bottom = new QHBoxLayout(m_panelBottom);
    bottom->setContentsMargins(4, 2, 4, 2);
    Label_Task = new QLabel(m_panelBottom);
    Label_Task->setObjectName("Label_Task");
    E_Taeid_Hoshdar = new QLineEdit(m_panelBottom);
    E_Taeid_Hoshdar->setObjectName("E_Taeid_Hoshdar");
    E_Taeid_Hoshdar->setVisible(false);
    E_Taeid_Hoshdar->setMaximumWidth(160);
    // The filter catches Enter in this box, which answers the question put by
    // askWarningConfirmation.
    E_Taeid_Hoshdar->installEventFilter(this);
    L_Send_SMS = new QLabel(QStringLiteral("*"), m_panelBottom);
    L_Send_SMS->setObjectName("L_Send_SMS");
    L_Send_SMS->setVisible(false);
    bottom->addWidget(L_Send_SMS);
    bottom->addWidget(Label_Task, 1);
    bottom->addWidget(E_Taeid_Hoshdar);
    v->addWidget(m_panelBottom);
    setCentralWidget(central);

    Prompts prompts;
    prompts.message = [this](const QString& t) { clinic::prompting::tell(this, t, {.title = windowTitle()}); };
    prompts.yesNo = [this](const QString& t) { return clinic::prompting::ask(this, t, {.title = windowTitle()}); };
    prompts.task = [this](const QString& t) { setTask(t); };

    CommandHost host;
    host.message = prompts.message;
    host.openWindow = [this](const QString& cls, Opening how, const QString& flag) { openRegisteredWindow(cls, how, flag); };
    host.own = [this](const QString& command) { runOwn(command); };
    host.mainWindow = this;
    m_commands = std::make_unique<MenuCommands>(m_state, host);

    LifeCycleSteps steps;
    steps.chooseShiftAndDate = [this](AppState& s) { return shift::chooseShiftAndDate(s, this); };
    // The prompts are captured by copy because they are a local of the constructor and this step
    // runs later. Without a database there is nothing to initialise, and the step reports success
    // so that the life cycle goes on.
    steps.postLoginInitialisation = [this, prompts](AppState& s) {
        if (!s.db) return true;
        PostLoginHooks hooks;
        hooks.setCaption = [this](const QString& c) { setCaption(c); };
        hooks.applyMenus = [this](const MenuVisibility& mv) { applyVisibility(mv); };
        // The scheduler is wired by the application into the life cycle's slot.
        hooks.startScheduler = [this](AppState& st) {
            // The slot is looked up at the moment of the call, so a step put into the life cycle
            // after construction is the one that runs. Both the object and the slot may be empty,
            // and then nothing starts.
            if (m_life && m_life->steps().startScheduler) m_life->steps().startScheduler(st);
        };
        hooks.showCounters = [this](int d, int n) { showCounters(d, n); };
        hooks.applyPanels = [this](const MenuVisibility& mv) {
            applyVisibility(mv);
            applyFrame(mv.noBorder);
        };
        return PostLogin(*s.db, s, prompts, hooks).run();
    };
    steps.lastDataDate = [](AppState& s) { return s.Last_Data_Date; };
    // The text-message service answers through the routines messaging registers.
    steps.smsOnline = [](AppState& s) { return modules::callHook("SMS_IsOnline", s).toBool(); };
    steps.smsCredit = [](AppState& s) { return modules::callHook("SMS_Credit", s).toLongLong(); };
    steps.startWallpapers = [this](AppState&) { startWallpapers(); };
    steps.openCallerId = [this](AppState&) { trigger("CallerID1"); };
    steps.setupFilterLookups = [](AppState& s) {
        Add_Debug_Log(s, "Active_CDS_Filter_Lookup_Combo_Box");
        s.filter.reset(s.Program_Tarikh);
    };
    steps.loadHealthInsuranceSettings = [](AppState& s) { modules::callHook("Load_Bimeh_Salamat_Iranian_Set", s); };
    steps.showTraceMemo = [this](AppState&) { setDebug(true); };
    // This step decides whether the switch can be pressed. buildPanels leaves it disabled and
    // buildMenus passes over it, so that the state set here survives a rebuild of the menus.
    steps.autoSmsSwitch = [this](AppState&, bool on, bool red) {
        if (!BB_Auto_Send_SMS) return;
        BB_Auto_Send_SMS->setEnabled(on);
        setLook(BB_Auto_Send_SMS, red ? Qt::red : Qt::black, red ? 10 : 8);
    };
    steps.backupDatabase = [this](AppState& s) { backup::Backup_DataBase(s, this); };
    steps.sendManagerMail = [](AppState& s) { modules::callHook("Ersal_Email_Gozaresh_Roz", s); };
    steps.exportDayToWorkbooks = [](AppState& s) { modules::callHook("Export_Auto_Vaght_Dehi_Morajeat", s); };
    steps.startScheduler = [this](AppState&) { m_scheduler->start(); };
    steps.openUrl = [](const QString& url) { outside::open(QUrl::fromUserInput(url)); };
    m_life = std::make_unique<LifeCycle>(m_state, prompts, steps);

    // A replaceable member, not a direct call; eventFilter tests it before use, so it may also be
    // empty.
    openFolder = [](const QString& folder) { outside::openLocal(folder); };
    // Sets the interval only. The timer starts in startWallpapers or onWallpaperSeconds, once the
    // rotation says that it runs.
    m_wallpaperTimer.setInterval(WallpaperRotation::DefaultIntervalMs);
    connect(&m_wallpaperTimer, &QTimer::timeout, this, &MainForm::wallpaperTick);

    // Both sinks are kept outside this object and hold a pointer to it, so the destructor has to
    // clear them.
    trace::setSink([this](const QStringList& lines) { appendTrace(lines); });
    report::setTrace([this](const QString& line) { Add_Debug_Log(m_state, line); });
    buildPanels();
    buildScheduler();
}

// Turns each request of the scheduler into an action on the widgets, so that the scheduler needs
// no knowledge of them. It also registers three hooks by which other modules report to the window
// without calling it directly.
void MainForm::buildScheduler() {
    using scheduler::Indicator;
    using scheduler::Tint;
    scheduler::SchedulerUi ui;
    ui.task = [this](const QString& t) {
        setTask(t);
        Label_Task->repaint();   // shown before a step that holds the window's input (the backup's box)
    };
    ui.setCaption = [this](const QString& c) { setCaption(c); };
    ui.rebuildCaption = [this](AppState&) { rebuildCaption(); };
    ui.indicator = [this](Indicator which, scheduler::IndicatorLook look) {
        // Maps the indicator to its widget; a value not named in the chain falls through to the
        // reminder button. The casts give the branches one common type, since some are labels and
        // others buttons.
        QWidget* w = which == Indicator::ChequeAlarm       ? static_cast<QWidget*>(BB_Check_Alarm)
                     : which == Indicator::DelEdit         ? static_cast<QWidget*>(L_Del_Edit_Paziresh)
                     : which == Indicator::NegativePayment ? static_cast<QWidget*>(L_Negetive_Payment)
                     : which == Indicator::AutoSendSms     ? static_cast<QWidget*>(BB_Auto_Send_SMS)
                                                           : static_cast<QWidget*>(BB_Reminder_Alarm);
        if (!w) return;
        const QColor colour = look.tint == Tint::Red ? QColor(Qt::red) : look.tint == Tint::Green ? QColor(Qt::darkGreen)
                                                                                                   : QColor(Qt::black);
        // A point size of 0 or less means that the size stays: with a look of size 0, a widget at
        // 8 points keeps its 8 and changes only its colour.
        setLook(w, colour, look.pointSize > 0 ? look.pointSize : w->font().pointSize());
    };
    ui.reminderText = [this](bool shown, const QString& text) { showReminderText(shown, text); };
    ui.openMessages = [this] { trigger("SpeedButton3"); };
    ui.raiseMessages = [this](qint64 from) {
        trigger("SpeedButton3");
        modules::callHook("Show_Message_Karbar", m_state, {from});
    };
    ui.runBackup = [this](const QString& folder, const QString& fileName, QString* error) {
        return backup::Auto_Backup(m_state, this, folder, fileName, error);
    };
    // Open desks get their close request: each saves (or asks about) its unsaved edits.
    ui.saveUnsavedEdits = [this] { m_mdi->closeAllSubWindows(); };
    ui.notify = [this](const QString& t) { notifyWithoutWaiting(t); };
    // An alert is written to the status line as well, so its text is still there after the box is
    // closed or while the box waits its turn.
    ui.alert = [this](const QString& t) {
        setTask(t);
        notifyWithoutWaiting(t);
    };
    ui.endProgram = [this] { exitWhenNoticesRead(); };
    m_scheduler = std::make_unique<scheduler::Scheduler>(m_state, ui);

    // Messaging reports its sending and its trouble here, never in a box.
    modules::setHook("SMS_Sending", [this](AppState&, const QVariantList& a) {
        // The first argument switches the star on or off; an empty argument list hides it.
        L_Send_SMS->setVisible(!a.isEmpty() && a.first().toBool());
        return QVariant();
    });
    modules::setHook("Reminder_Alarm", [this](AppState&, const QVariantList&) {
        // The hook can be called before a database is connected, and then the check is left out.
        if (m_state.db) m_scheduler->checkReminders();
        return QVariant();
    });
    modules::setHook("SMS_Status", [this](AppState&, const QVariantList& a) {
        setTask(a.isEmpty() ? QString() : a.first().toString());
        return QVariant();
    });
}

// Shows a text in a box that does not block the caller. Given A, B and C in a row, A is shown
// while B and C wait in m_waitingNotices; closing A shows B, and closing B shows C. The list holds
// guarded pointers, which turn null when a closed box deletes itself, and those are dropped first.
void MainForm::notifyWithoutWaiting(const QString& text) {
    // One notice at a time, in the order given: a second box shown at once would cover the
    // first and be read before it.
    m_notices.removeAll(nullptr);
    for (const QPointer<QWidget>& n : std::as_const(m_notices))
        if (n && n->isVisible()) {
            m_waitingNotices.append(text);
            return;
        }
    auto* box = new QMessageBox(QMessageBox::Information, windowTitle(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    m_notices.append(box);
    // With texts still waiting, the exit is not considered, because the next box is about to be
    // shown. Only the last notice closed can lead to exitIfNoticesRead, which does nothing unless
    // an exit has been requested.
    connect(box, &QDialog::finished, this, [this] {
        // The box is hidden by now: the next notice takes its place.
        if (!m_waitingNotices.isEmpty()) return notifyWithoutWaiting(m_waitingNotices.takeFirst());
        exitIfNoticesRead();
    });
    box->show();
}

// Ends the program once the notices are read, or after leavingHoldMs at the latest, so that a box
// nobody closes can't hold the program open. A second request is ignored and does not lengthen the
// wait.
void MainForm::exitWhenNoticesRead() {
    if (m_leaving) return;
    // Has to be set before exitIfNoticesRead is called below, which returns at once while it is
    // false.
    m_leaving = true;
    QTimer::singleShot(leavingHoldMs, this, [this] { leaveOnce(); });
    exitIfNoticesRead();
}

// Looking at the visible boxes is enough: a text waits only while some box is visible, and the
// closing of that box shows the next text before it comes here.
void MainForm::exitIfNoticesRead() {
    if (!m_leaving) return;
    for (const QPointer<QWidget>& n : std::as_const(m_notices))
        if (n && n->isVisible()) return;
    leaveOnce();
}

// Both the timer and the closing of the last notice can arrive here; the flag lets the first one
// through and drops the other.
void MainForm::leaveOnce() {
    if (m_left) return;
    m_left = true;
    exitImmediately();
}

MainForm::~MainForm() {
    // The sinks and the hooks below hold a pointer to this window and are kept outside it, so a
    // trace line or a messaging report after this point would otherwise reach a destroyed object.
    trace::setSink({});
    report::setTrace({});
    modules::setHook("SMS_Sending", {});
    modules::setHook("SMS_Status", {});
    modules::setHook("Reminder_Alarm", {});
    // The desks are destroyed after this object's members: their goodbye must not reach
    // the hash of open desks any more.
    for (QWidget* w : std::as_const(m_children)) disconnect(w, &QObject::destroyed, this, nullptr);
}

// Goes once through the catalog and makes a button for each entry placed on the right or left
// panel; the other entries are left to buildMenus. The buttons are kept in m_buttons by object
// name, the same name that trigger() expects.
void MainForm::buildPanels() {
    auto* right = new QVBoxLayout(m_panelRight);
    right->setContentsMargins(2, 2, 2, 2);
    auto* left = new QVBoxLayout(m_panelLeft);
    left->setContentsMargins(2, 2, 2, 2);
    for (const CatalogEntry& e : menucatalog::entries()) {
        QAbstractButton* b = nullptr;
        if (e.place == QLatin1String(menucatalog::PanelRight)) {
            auto* t = new QToolButton(m_panelRight);
            t->setAutoRaise(true);
            t->setMinimumWidth(70);
            right->addWidget(t);
            b = t;
        } else if (e.place == QLatin1String(menucatalog::PanelLeft)) {
            auto* p = new QPushButton(m_panelLeft);
            left->addWidget(p);
            b = p;
        } else {
            continue;
        }
        b->setObjectName(e.objectName);
        // An entry without a caption would give a blank button. For the refresh command the word
        // is filled in here; other entries show their caption as it is.
        b->setText(e.caption.isEmpty() && e.opening == Opening::Own && e.window == menucatalog::own::Refresh
                       ? QStringLiteral("Refresh") : e.caption);
        b->setToolTip(e.hint);
        // The click handler outlives this loop, so it gets its own copy of the name.
        const QString name = e.objectName;
        connect(b, &QAbstractButton::clicked, this, [this, name] { trigger(name); });
        m_buttons.insert(name, b);
    }
    right->addStretch(1);
    BB_Auto_Send_SMS = qobject_cast<QPushButton*>(m_buttons.value("BB_Auto_Send_SMS"));
    // Stays off until the life cycle's autoSmsSwitch step enables it.
    BB_Auto_Send_SMS->setEnabled(false);
    // The filter refreshes the hint when the mouse enters the button, since the hint depends on
    // the current switch state.
    BB_Auto_Send_SMS->installEventFilter(this);
    BB_Check_Alarm = qobject_cast<QPushButton*>(m_buttons.value("BB_Check_Alarm"));
    BB_Reminder_Alarm = qobject_cast<QPushButton*>(m_buttons.value("BB_Reminder_Alarm"));

    // The two warning counters, hidden until the post-login count finds something.
    L_Del_Edit_Paziresh = new QLabel(m_panelLeft);
    L_Del_Edit_Paziresh->setObjectName("L_Del_Edit_Paziresh");
    L_Del_Edit_Paziresh->setToolTip("Edit & Delete count  prior month");
    L_Negetive_Payment = new QLabel(m_panelLeft);
    L_Negetive_Payment->setObjectName("L_Negetive_Payment");
    L_Negetive_Payment->setToolTip("Negtive Payment Prior Mount");
    for (QLabel* l : {L_Del_Edit_Paziresh, L_Negetive_Payment}) {
        l->setAlignment(Qt::AlignCenter);
        l->setVisible(false);
        left->addWidget(l);
    }
    // Appends to the layout already set on the left panel, so it has to come after that layout is
    // made; its place in the sequence is also its place on the panel.
    buildWallpaperBox(m_panelLeft);

    // A child of the window outside every layout, so that it can float over the desks;
    // showReminderText gives it its place and size.
    DBT_text_alarm_reminder = new QLabel(this);
    DBT_text_alarm_reminder->setObjectName("DBT_text_alarm_reminder");
    DBT_text_alarm_reminder->setStyleSheet("color: red;");
    DBT_text_alarm_reminder->setWordWrap(true);
    DBT_text_alarm_reminder->setVisible(false);

    CB_Debuge = new QCheckBox("Debug", m_panelLeft);
    CB_Debuge->setObjectName("CB_Debuge");
    CB_Debuge->setToolTip("Debuge");
    CB_Debuge->setVisible(false);   // administrators only, after login
    connect(CB_Debuge, &QCheckBox::toggled, this, &MainForm::setDebug);
    left->addWidget(CB_Debuge);
    left->addStretch(1);
}

void MainForm::buildWallpaperBox(QWidget* panel) {
    Edit_Wallpaper_Timer = new QLineEdit(panel);
    Edit_Wallpaper_Timer->setObjectName("Edit_Wallpaper_Timer");
    Edit_Wallpaper_Timer->setToolTip(QStringLiteral("Wall Paper Timer   تايمر تغيير عكس زمينه به ثانيه"));
    Edit_Wallpaper_Timer->setMaximumWidth(60);
    Edit_Wallpaper_Timer->installEventFilter(this);
    // Fires on every keystroke, not at the end of the input. Typing 120 passes through 1, which is
    // too small and changes nothing, then 12, which is already taken as an interval, and at last
    // 120.
    connect(Edit_Wallpaper_Timer, &QLineEdit::textChanged, this, &MainForm::onWallpaperSeconds);
    panel->layout()->addWidget(Edit_Wallpaper_Timer);

    ChB_Strech_Image_Main = new QCheckBox(panel);
    ChB_Strech_Image_Main->setObjectName("ChB_Strech_Image_Main");
    ChB_Strech_Image_Main->setToolTip(QStringLiteral("كشيدن تصوير زمينه"));
    connect(ChB_Strech_Image_Main, &QCheckBox::toggled, this, [this](bool on) {
        m_stretch = on;
        updateBackground();
    });
    panel->layout()->addWidget(ChB_Strech_Image_Main);
}

// Builds the menus in two steps: first each action is created and noted under its menu in
// m_menuItems, then layOutMenu fills the menus with those that are not hidden. The catalog's
// entries come first, so commands known only from the registry stand after them.
void MainForm::buildMenus() {
    // A second build (a desk registered late) starts from nothing: old menus and items go.
    qDeleteAll(m_menus);
    qDeleteAll(m_actions);
    menuBar()->clear();
    m_actions.clear();
    m_menus.clear();
    m_menuItems.clear();
    // Items hidden earlier by applyVisibility are forgotten here along with the old menus, so
    // after a rebuild the visibility has to be applied again.
    m_hiddenItems.clear();
    for (const menucatalog::TopMenu& t : menucatalog::topMenus()) {
        QMenu* m = menuBar()->addMenu(t.caption);
        m->setObjectName(t.objectName);
        m_menus.insert(t.objectName, m);
    }
    const std::vector<MenuEntry> registered = modules::menuEntries();

    // Creates the action and records it but does not put it into the menu; that happens in
    // layOutMenu once all the names are known.
    auto addItem = [&](const QString& menu, const QString& name, const QString& caption, QKeySequence shortcut,
                       bool hidden) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, name] { trigger(name); });
        // Availability is asked once, at build time. A command whose window is registered later
        // needs another build to be enabled.
        a->setEnabled(m_commands->available(name));
        if (!shortcut.isEmpty()) {
            // Held by the window too, so the key runs the command (with its right check)
            // while the item, or its whole menu, is hidden.
            a->setShortcut(shortcut);
            addAction(a);
        }
        m_actions.insert(name, a);
        // The order of these names is the order in the menu, and it is kept for items that are
        // hidden and shown again.
        m_menuItems[menu] << name;
        if (hidden) m_hiddenItems.insert(name);
    };
    for (const CatalogEntry& e : menucatalog::entries()) {
        // Entries placed on a panel have no menu of that name; buildPanels has made buttons for
        // them.
        if (!m_menus.contains(e.place)) continue;
        // The catalog's shortcut wins; the one given by the registered entry is used only when the
        // catalog has none.
        QKeySequence shortcut = e.shortcut;
        if (const MenuEntry* r = modules::findMenuEntry(registered, e.objectName); r && shortcut.isEmpty())
            shortcut = r->shortcut;
        addItem(e.place, e.objectName, e.caption, shortcut, e.hidden);
    }
    // Commands a desk brought that the catalog does not know, in their registered order.
    for (const MenuEntry& r : registered) {
        if (menucatalog::find(r.objectName)) continue;
        QString menu = m_menus.contains(r.menu) ? r.menu : QString::fromLatin1(menus::Other);
        // A registered entry may name its menu by object name or by the visible title. Titles are
        // compared without outer blanks, so " Tools " finds "Tools". With neither match the
        // command goes to the menu for others.
        for (auto it = m_menus.cbegin(); it != m_menus.cend(); ++it)
            if (it.value()->title().trimmed() == r.menu.trimmed()) menu = it.key();
        addItem(menu, r.objectName, r.caption, r.shortcut, r.hidden);
    }
    for (auto it = m_menus.cbegin(); it != m_menus.cend(); ++it) layOutMenu(it.key());
    // The buttons are not rebuilt, so their enabled state is brought up to date here. The message
    // switch is left out because its state belongs to the autoSmsSwitch step.
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        if (it.value() != BB_Auto_Send_SMS) it.value()->setEnabled(m_commands->available(it.key()));

    const bool debug = mayDebug(m_state);
    CB_Debuge->setVisible(debug);
    // A rebuild under a user without the debug right also ends a debug mode still on from before.
    if (!debug && m_state.Program_Debug) setDebug(false);
}

// Empties the menu and fills it again from m_menuItems, so that an item shown again returns to its
// old position and not to the end. Removing an action does not delete it, and since the window
// holds the shortcut actions too, their keys go on working while hidden.
void MainForm::layOutMenu(const QString& menu) {
    QMenu* m = m_menus.value(menu);
    if (!m) return;
    for (QAction* a : m->actions()) m->removeAction(a);
    for (const QString& name : m_menuItems.value(menu))
        if (!m_hiddenItems.contains(name)) m->addAction(m_actions.value(name));
}

// Gives null for a name that is not known, as button() does below.
QAction* MainForm::action(const QString& objectName) const { return m_actions.value(objectName); }
QAbstractButton* MainForm::button(const QString& objectName) const { return m_buttons.value(objectName); }

// The one way for clicks, shortcuts and the scheduler's requests to start a command; the checks
// made by the command object thus hold for all of them.
bool MainForm::trigger(const QString& objectName) { return m_commands->run(objectName); }

// Carries out the commands that the window answers itself. The three exits differ: at once, asked
// and then with the closing steps, and asked but without those steps. An unknown command does
// nothing.
void MainForm::runOwn(const QString& command) {
    namespace own = menucatalog::own;
    if (command == own::Exit) exitImmediately();
    else if (command == own::ExitConfirm) exitWithConfirmation();
    else if (command == own::ExitAsked) exitAskedAtOnce();
    else if (command == own::Lock) lockProgram();
    else if (command == own::Refresh) refreshLookups();
    else if (command == own::SmsSwitch) toggleAutoSms();
}

// Opens a registered window in one of two ways: as a desk inside the main area, or modally, in
// which case this call returns only after the window is closed. A class that is not registered, or
// a factory that gives nothing, ends the call quietly.
void MainForm::openRegisteredWindow(const QString& windowClass, Opening how, const QString& flag) {
    const WindowFactory create = modules::window(windowClass);
    if (!create) return;
    if (how == Opening::SingleInstance) {
        // Without a flag of its own a window gets one from its class: F_Paziresh becomes
        // Open_F_Paziresh, the flag that refreshLookups asks for. A changed prefix here would
        // break that test.
        openChild(flag.isEmpty() ? "Open_" + windowClass : flag, [&] { return create(m_state, this); });
        return;
    }
    // A guarded pointer, because the window may delete itself while it runs.
    QPointer<QWidget> w = create(m_state, this);
    if (!w) return;
    if (how == Opening::ModalMaximised) {
        // The screen's working area too: a desktop that ignores the maximised state (or has
        // no window manager) would otherwise show the window at its small natural size.
        if (const QScreen* screen = this->screen()) w->setGeometry(screen->availableGeometry());
        w->setWindowState(w->windowState() | Qt::WindowMaximized);
    }
    if (auto* d = qobject_cast<QDialog*>(w.data())) {
        d->exec();
        // If the dialog has already deleted itself the pointer is null, and deleting null does
        // nothing.
        delete w.data();
        return;
    }
    // A plain widget runs modally as a window of its own until it is closed.
    w->setWindowFlag(Qt::Window);
    w->setWindowModality(Qt::ApplicationModal);
    // The loop below ends on the destroyed signal, so closing must also delete the widget; a
    // window merely hidden would leave this call waiting for ever.
    w->setAttribute(Qt::WA_DeleteOnClose);
    QEventLoop loop;
    // Connected before the window is shown, so that the end can't be missed once the loop runs.
    connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->show();
    loop.exec();
}

// Looks the name up among the menus, then the actions, the buttons and last the three panels, and
// stops at the first match. A name found nowhere is ignored, so a visibility list may contain
// items that this window does not have.
void MainForm::setItemVisible(const QString& name, bool visible) {
    if (QMenu* m = m_menus.value(name)) m->menuAction()->setVisible(visible);
    else if (m_actions.contains(name)) {
        // Items hidden in the window's own make-up never come back.
        const CatalogEntry* c = menucatalog::find(name);
        if (c && c->hidden) return;
        // Nothing is to be done if the item already stands as wanted: visible true and not in the
        // hidden set gives true == true. This spares laying out the menu again.
        if (visible == !m_hiddenItems.contains(name)) return;
        if (visible) m_hiddenItems.remove(name);
        else m_hiddenItems.insert(name);
        for (auto it = m_menuItems.cbegin(); it != m_menuItems.cend(); ++it)
            if (it.value().contains(name)) layOutMenu(it.key());
    } else if (QAbstractButton* b = m_buttons.value(name)) b->setVisible(visible);
    else if (name == QLatin1String("Panel_Right")) m_panelRight->setVisible(visible);
    else if (name == QLatin1String("Panel_LEFT")) m_panelLeft->setVisible(visible);
    else if (name == QLatin1String("Panel_Bottom")) m_panelBottom->setVisible(visible);
}

// Hiding goes first, so a name found in both lists ends as the shown list says.
void MainForm::applyVisibility(const MenuVisibility& v) {
    for (const QString& name : v.hidden) setItemVisible(name, false);
    for (const auto& [name, visible] : v.shown) setItemVisible(name, visible);
}

void MainForm::applyFrame(bool noBorder) {
    // Changing the flags takes a shown window off the screen: show it again, maximised.
    const bool shown = isVisible();
    if (bool(windowFlags() & Qt::FramelessWindowHint) != noBorder) setWindowFlag(Qt::FramelessWindowHint, noBorder);
    // A window already on the screen is maximised even if its frame did not change.
    if (shown) showMaximized();
}

// Keeps at most one desk for each flag: an open one is brought to the front, otherwise create() is
// called. If the flag is set but no widget is recorded under it, a new desk is made all the same.
void MainForm::openChild(const QString& flag, const std::function<QWidget*()>& create) {
    if (m_state.isOpen(flag)) {
        if (QWidget* w = m_children.value(flag)) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) m_mdi->setActiveSubWindow(sub);
            w->raise();
            w->activateWindow();
            return;
        }
    }
    QWidget* w = create();
    // The flag is set only after this test, so a desk that could not be made does not count as
    // open.
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = m_mdi->addSubWindow(w);
    // Closing the frame by its own button deletes it together with the desk inside, and that fires
    // the destroyed handler below, which frees the flag.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    m_children.insert(flag, w);
    m_state.setOpen(flag, true);
    // A desk that closes itself (Esc) takes its frame with it; the frame would stay behind
    // empty and maximised over the other desks.
    QPointer<QMdiSubWindow> frame(sub);
    // Works with a copy of the flag and not with the widget, which is already being destroyed.
    // Without this the flag would stay set and the dead pointer would remain in m_children.
    connect(w, &QObject::destroyed, this, [this, flag, frame] {
        m_children.remove(flag);
        m_state.setOpen(flag, false);
        if (frame) frame->close();
    });
    // A desk that empties its caption shows it empty: the frame keeps the last non-empty
    // caption by itself, which would go on naming a patient or a search no longer shown.
    connect(w, &QWidget::windowTitleChanged, sub, [frame](const QString& title) {
        // One blank stands for an empty caption, because the frame would pass over a truly empty
        // one.
        if (frame && title.isEmpty()) frame->setWindowTitle(QStringLiteral(" "));
    });
    sub->showMaximized();
}

void MainForm::rebuildCaption() {
    if (m_state.db) setCaption(mainCaption(*m_state.db, m_state));
}

// Sets the size through the font and the colour through the style sheet: red gives "*:enabled {
// color: #ff0000; }". The style sheet is replaced as a whole, so a widget passed here must not
// rely on one of its own.
void MainForm::setLook(QWidget* w, const QColor& colour, int pointSize) {
    if (!w) return;
    QFont f = w->font();
    f.setPointSize(pointSize);
    w->setFont(f);
    // Only while enabled: a disabled switch must still look disabled (grey), not black.
    w->setStyleSheet(QStringLiteral("*:enabled { color: %1; }").arg(colour.name()));
}

void MainForm::showCounters(int delEdit, int negativePayments) {
    L_Del_Edit_Paziresh->setText(QString::number(delEdit));
    // A count of 0 hides the label, so the texts are seen only when there is something to warn of.
    L_Del_Edit_Paziresh->setVisible(delEdit > 0);
    L_Negetive_Payment->setText(QString::number(negativePayments));
    L_Negetive_Payment->setVisible(negativePayments > 0);
}

// The text is the one the scheduler read when it found the reminder due; the blink only
// shows and hides it.
void MainForm::showReminderText(bool shown, const QString& text) {
    if (shown) {
        DBT_text_alarm_reminder->setText(text);
        // Placed by hand because no layout holds it. The height is measured after the text is set.
        // A window 1000 wide gives a label of 975, and one narrower than 25 gives 0 and not a
        // negative width.
        DBT_text_alarm_reminder->setGeometry(20, 20, qMax(0, width() - 25), DBT_text_alarm_reminder->sizeHint().height());
        DBT_text_alarm_reminder->raise();
    }
    DBT_text_alarm_reminder->setVisible(shown);
}

// The path must end with a separator, since the file name is appended directly. A missing or
// unreadable picture leaves the background as it was.
void MainForm::loadBackground(const QString& programPath) {
    const QString file = programPath + "Image/BK_Screen.jpg";
    QImage img;
    if (QFile::exists(file) && img.load(file)) setBackgroundImage(img);
}

void MainForm::setBackgroundImage(const QImage& img) {
    m_background = img;
    updateBackground();
}

// Paints the whole background into one image of the area's size, because the area repeats a brush
// image smaller than itself as tiles. It has to run again whenever the picture, the stretching or
// the size changes.
void MainForm::updateBackground() {
    if (m_background.isNull()) {
        m_mdi->setBackground(kGrey);
        return;
    }
    // The picture fills the area when stretched, else stands centred at its own size.
    const QSize area = m_mdi->viewport()->size().expandedTo(QSize(1, 1));
    QImage canvas(area, QImage::Format_RGB32);
    // A new image holds undefined pixels; the grey shows wherever the picture does not reach.
    canvas.fill(kGrey);
    QPainter p(&canvas);
    if (m_stretch) {
        p.drawImage(QRect(QPoint(0, 0), area), m_background);
    } else {
        const QRect r(QPoint(0, 0), m_background.size());
        // Moves the picture's centre onto the area's centre. For an area of 800 by 600 and a
        // picture of 400 by 300 the centres are (399, 299) and (199, 149), so it is drawn at (200,
        // 150). A picture 1000 wide starts at -100 and loses the same width on both sides.
        p.drawImage(r.translated(QRect(QPoint(0, 0), area).center() - r.center()), m_background);
    }
    // The painter must let go of the image before it is handed to the brush.
    p.end();
    m_mdi->setBackground(QBrush(canvas));
}

// The status line stays one line: a several-line text (a server's error) would push the
// bottom panel up over the desks. The whole text stays readable in the hint.
void MainForm::setTask(const QString& text) {
    QString line = text;
    // A run of line breaks becomes two blanks, so "a\r\nb" is shown as "a  b".
    line.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral("  "));
    Label_Task->setText(line);
    // A text that was already one line needs no hint, and an old hint is cleared.
    Label_Task->setToolTip(line == text ? QString() : text);
}

void MainForm::appendTrace(const QStringList& lines) {
    for (const QString& l : lines) TM->appendPlainText(l);
}

void MainForm::refreshLookups() {
    setTask(refresh::startText(now()));
    emit refreshRequested();
    // The visit list is asked to refresh only while its desk is open, by the flag that openChild
    // keeps.
    if (m_state.isOpen("Open_F_Paziresh")) emit visitListRefreshRequested();
    setTask(refresh::doneText(now()));
}

void MainForm::toggleAutoSms() { applyAutoSmsLook(autosms::toggle(m_state)); }

void MainForm::applyAutoSmsLook(bool sending) {
    const autosms::Look look = autosms::lookFor(sending);
    setLook(BB_Auto_Send_SMS, look.red ? Qt::red : Qt::black, look.pointSize);
}

// Switches the trace memo and the bottom panel against each other, so that one of the two is
// shown. A request from a user without the right is turned into switching off, which also takes
// the tick out of the box again.
void MainForm::setDebug(bool on) {
    if (on && !mayDebug(m_state)) on = false;
    m_state.Program_Debug = on;
    if (CB_Debuge->isChecked() != on) {
        // Changing the box by program would emit toggled and call this method a second time.
        const QSignalBlocker block(CB_Debuge);
        CB_Debuge->setChecked(on);
    }
    if (on) TM->clear();
    TM->setVisible(on);
    m_panelBottom->setVisible(!on);
}

void MainForm::startWallpapers() {
    // The timer starts only if the rotation runs, which takes more than one picture in the folder.
    if (m_wallpapers.start(WallpaperRotation::folderOf(m_state.Program_Path))) m_wallpaperTimer.start();
}

void MainForm::onWallpaperSeconds(const QString& text) {
    try {
        m_wallpapers.setSecondsText(text, WallpaperRotation::folderOf(m_state.Program_Path));
    } catch (const InputError& e) {
        // The error is handled here because an exception must not pass through Qt's signal
        // delivery. The interval and the timer then stay as they were.
        if (ErrorHandler* h = ErrorHandler::instance()) h->handle(e);
        return;
    }
    m_wallpaperTimer.setInterval(m_wallpapers.intervalMs());
    // Starts a rotation that could not run at login, for example because the folder held too few
    // pictures then.
    if (m_wallpapers.running() && !m_wallpaperTimer.isActive()) m_wallpaperTimer.start();
}

void MainForm::wallpaperTick() {
    const QString file = m_wallpapers.next();
    QImage img;
    // A picture that can't be read leaves the present one standing; the rotation has already moved
    // on, so the next tick tries the following file.
    if (file.isEmpty() || !img.load(file)) return;
    setBackgroundImage(img);
    if (m_panelRight->isVisible()) m_panelRight->update();
}

// Puts the question and returns at once; the answer arrives later through eventFilter. There is
// one pair of handlers, so a new question replaces one still unanswered.
void MainForm::askWarningConfirmation(const QString& warning, std::function<void()> onAccept,
                                      std::function<void()> onOther) {
    m_warnAccept = std::move(onAccept);
    m_warnOther = std::move(onOther);
    setTask(warning);
    E_Taeid_Hoshdar->clear();
    E_Taeid_Hoshdar->setVisible(true);
    E_Taeid_Hoshdar->setFocus();
}

// Returning true keeps the event from the widget; the cases that only observe, hover and resize,
// fall through to the base class so that the widget still handles them.
bool MainForm::eventFilter(QObject* o, QEvent* e) {
    if (o == E_Taeid_Hoshdar && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (isAcceptanceWord(E_Taeid_Hoshdar->text())) {
                E_Taeid_Hoshdar->clear();
                // The box is hidden before the handler runs, because the handler may put a further
                // question, which shows the box again; hiding it afterwards would take that
                // question away.
                E_Taeid_Hoshdar->setVisible(false);
                if (m_warnAccept) m_warnAccept();
            } else if (m_warnOther) {
                // The box and its text stay, so the user can correct the word and press Enter
                // again; this handler can therefore run several times for one question.
                m_warnOther();
            }
            return true;
        }
    }
    if (o == TM->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        // The text is saved before the memo is cleared, and the path of the file then stands in
        // the status line.
        const QString path = trace::saveMemoToFile(TM->toPlainText());
        TM->clear();
        setTask(path);
        if (openFolder) openFolder(QFileInfo(path).absolutePath());
        return true;
    }
    if (o == Edit_Wallpaper_Timer && e->type() == QEvent::MouseButtonDblClick) {
        // A double click in this box ends the program without a question and without the life
        // cycle's closing steps.
        exitImmediately();
        return true;
    }
    if (o == BB_Auto_Send_SMS && e->type() == QEvent::Enter)
        BB_Auto_Send_SMS->setToolTip(autosms::hintFor(m_state.Program_Auto_SMS));
    if (o == m_mdi->viewport() && e->type() == QEvent::Resize && !m_background.isNull()) updateBackground();
    return QMainWindow::eventFilter(o, e);
}

// Holds the program until the lock dialog ends. The main window is disabled meanwhile, and it is
// enabled again only if the user did not choose to exit.
void MainForm::lockProgram() {
    showNormal();
    setEnabled(false);
    // A window of its own (not a child of the disabled main window), modal for the program.
    TF_password_for_unlock lock(m_state.Program_Password_Hash, nullptr);
    lock.setWindowModality(Qt::ApplicationModal);
    // The window has left its maximised state by now, and the dialog is centred over its present
    // rectangle.
    lock.move(geometry().center() - lock.rect().center());
    lock.exec();
    if (lock.exitRequested()) {
        exitImmediately();
        return;
    }
    setEnabled(true);
    showMaximized();
}

namespace {
QString exitQuestion() { return QStringLiteral(" خروج از برنامه انجام  شود ؟ "); }
}  // namespace

// Closes in the ordinary way, so closeEvent runs the life cycle's closing steps for a logged-in
// user; exitAskedAtOnce puts the same question but skips them.
void MainForm::exitWithConfirmation() {
    if (clinic::prompting::ask(this, exitQuestion(), {.title = windowTitle()})) close();
}

void MainForm::exitAskedAtOnce() {
    if (clinic::prompting::ask(this, exitQuestion(), {.title = windowTitle()})) exitImmediately();
}

// The flag must be set before close(), since closeEvent reads it to leave out the closing steps.
void MainForm::exitImmediately() {
    m_immediateExit = true;
    close();
}

// Each way out of the program ends here. The scheduler is stopped first, so that no tick works on
// while the lease is given back and the closing steps run. An immediate exit skips the closing
// steps but still releases the lease.
void MainForm::closeEvent(QCloseEvent* e) {
    if (m_scheduler) {
        m_scheduler->stop();
        try {
            m_scheduler->releaseSenderLease();   // another workstation sends from its next minute
        } catch (const std::exception&) {
            // a lost connection: the lease runs out by itself
        }
    }
    if (!m_immediateExit && !m_closingDone && m_state.Program_Login) {
        // Set before the call, so that a second close event arriving during the closing steps does
        // not start them again.
        m_closingDone = true;
        m_life->closing();
    }
    e->accept();
    // Ends the event loop explicitly, even if another window is still open.
    QApplication::quit();
}

}  // namespace clinic
