/*
 * Builds the main window and carries every menu and button command to its handler. Modules
 * register menu entries; buildMenus() turns them into actions, and actions and panel buttons alike
 * call trigger() with an object name, which checks the user's right and opens the desk.
 * openChild() keeps one window for each flag, recorded both in m_children and in the shared
 * AppState. The constructor also gives LifeCycle its prompts and steps, and closeEvent() runs that
 * object's closing steps on an ordinary exit. Entries must be registered before buildMenus(),
 * which also enables or disables the panel buttons.
 */
#include "core/app/MainForm.h"

#include "core/app/LifeCycle.h"
#include "core/backup/BackupCommands.h"
#include "core/errors/TF_password_for_unlock.h"
#include "core/log/Trace.h"
#include "core/shift/ChooseShift.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace clinic {

namespace {
struct TopMenu { const char* name; const char* caption; };
// Captions keep their blanks: they are the program's own texts.
const TopMenu kTopMenus[] = {
    {menus::File, "    پرونده   "},
    {menus::Warehouse, "  سيستم جامع انبارداري   "},
    {menus::Finance, "  امور مالي   "},
    {menus::Reports, "     گزارشات      "},
    {menus::Hospital, "   بيمارستان   "},
    {menus::Settings, "     تنظيمات     "},
    {menus::Other, "     ساير عمليات   "},
};

// The command is either the object name of a menu entry, passed to trigger(), or a word starting
// with '#' that the window handles itself in buildPanels().
struct PanelButton { const char* name; const char* caption; const char* hint; const char* command; };
// An empty hint makes the caption serve as the tooltip.
const PanelButton kRightPanel[] = {
    {"SB_Parvandeh", "پرونده", "", "N_menu_Bimaran"},
    {"SB_Exit", "خروج", "", "#exit"},
    {"SB_Vaght_Dehi", "نوبت ", "", "N_Vaght_Dehi"},
    {"SB_Paziresh", "پذیرش", "", "N_Paziresh"},
    {"SB_Backup", "پشتیبانی", "", "N_Backup"},
    {"SB_Restore", "بازیابی", "", "N_Restore"},
    {"SB_Bimeh", "بیمه", "", "N_Gozareshat_Bimeh"},
    {"SB_About", "درباره", "", "N_About"},
    {"SB_CallerID", "کالر ای دی", "", "CallerID1"},
    {"SB_Bimarestan", "بیمارستان", "", "N_Sorat_Hesab_Bimarestan"},
    {"SB_Asnad", "اسناد", "بانک تصاویر", "N_Tasavir_Bank_Etelaati"},
    {"SB_Ghalam_Noori", "قلم نوری", "", "N_Parvandeh_Dijital"},
    {"SpeedButton3", "پیام دهی", "", "SpeedButton3"},
};
// Here the captions are short marks and the hint carries the real description; unlike on the right
// panel, an empty hint is not replaced.
const PanelButton kLeftPanel[] = {
    {"BB_Check_Alarm", "Che", "سر رسيد چك", "N_Daftar_Check"},
    {"BB_Reminder_Alarm", "Rem", "سررسيد يادآوري", "N_Reminder"},
    {"BB_Phone_Book", "Pho", "دفترچه تلفن", "PhoneBook1"},
    {"BB_In_Out_Person", "InOut", "ورود و خروج", "N_In_Out"},
    {"BB_Pezeshk_Khanevadeh", "Par", "پرونده پزشكي", "N_Pezeshk_khanevadeh"},
    {"BB_Letter", "Let", "نامه ها مكاتبات و اسناد", "N_Nameha_Asnad"},
    {"BB_Send_Email", "Mail", "ارسال ايميل", "Send_Email"},
    {"BB_Lock_Program", "lock", "قفل برنامه  ( Alt+. )", "#lock"},
    {"BB_Exit", "Exit", "خروج از برنامه", "#exit_confirm"},
    {"BB_MSG", "MSG", "پیامک بین کاربران برنامه", "SpeedButton3"},
    {"BB_Refresh", "Refresh", "Refresh بروز رسانی", "#refresh"},
    {"BitBtn1", "link", "", "BitBtn1"},
};
}  // namespace

MainForm::MainForm(AppState& state, QWidget* parent) : QMainWindow(parent), m_state(state) {
    setObjectName("MainForm");
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle("Pezvan");
    QFont f = font();
    f.setFamilies({"Tahoma", "Noto Sans Arabic", "Noto Naskh Arabic", "DejaVu Sans"});
    setFont(f);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName("Image_Main");
    m_mdi->setBackground(QColor(0xC0, 0xC0, 0xC0));
    m_mdi->setViewMode(QMdiArea::SubWindowView);

    TM = new QPlainTextEdit(this);
    TM->setObjectName("TM");
    TM->setReadOnly(true);
    TM->setFixedHeight(50);
    TM->setVisible(false);
    // Mouse events of a text edit arrive at its viewport, so a filter on TM itself would miss the
    // double click that saves the trace.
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
    // The stretch of 1 gives the desks all the width that the two panels do not take.
    h->addWidget(m_mdi, 1);
    h->addWidget(m_panelLeft);
    v->addLayout(h, 1);
    v->addWidget(TM);
    setCentralWidget(central);

    Label_Task = new QLabel(this);
    Label_Task->setObjectName("Label_Task");
    E_Taeid_Hoshdar = new QLineEdit(this);
    E_Taeid_Hoshdar->setObjectName("E_Taeid_Hoshdar");
    E_Taeid_Hoshdar->setVisible(false);
    E_Taeid_Hoshdar->setMaximumWidth(160);
    // eventFilter() catches Enter in this field and judges the word typed there.
    E_Taeid_Hoshdar->installEventFilter(this);
    statusBar()->addWidget(Label_Task, 1);
    statusBar()->addPermanentWidget(E_Taeid_Hoshdar);

    Prompts prompts;
    prompts.message = [this](const QString& t) { QMessageBox::information(this, windowTitle(), t); };
    prompts.yesNo = [this](const QString& t) {
        return QMessageBox::question(this, windowTitle(), t, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    prompts.task = [this](const QString& t) { setTask(t); };
    // Slots not filled here stay empty, and LifeCycle skips them until they are set through its
    // steps().
    LifeCycleSteps steps;
    steps.chooseShiftAndDate = [this](AppState& s) { return shift::chooseShiftAndDate(s, this); };
    steps.showTraceMemo = [this](AppState&) {
        TM->clear();
        TM->setVisible(true);
    };
    steps.autoSmsSwitch = [this](AppState&, bool on, bool red) {
        // The button is made by buildPanels(), which runs only after this step has been stored.
        if (!BB_Auto_Send_SMS) return;
        BB_Auto_Send_SMS->setEnabled(on);
        QFont bf = BB_Auto_Send_SMS->font();
        // The red state also uses larger type, 10 points against 8, so that it stands out on the
        // narrow panel.
        bf.setPointSize(red ? 10 : 8);
        BB_Auto_Send_SMS->setFont(bf);
        BB_Auto_Send_SMS->setStyleSheet(red ? "color: red;" : "color: black;");
    };
    steps.backupDatabase = [this](AppState& s) { backup::Backup_DataBase(s, this); };
    // fromUserInput() also takes an address written without its scheme, as people often enter them
    // in a settings table.
    steps.openUrl = [](const QString& url) { QDesktopServices::openUrl(QUrl::fromUserInput(url)); };
    m_life = std::make_unique<LifeCycle>(m_state, prompts, steps);

    // The sink holds a pointer to this window, so the destructor has to take it away again.
    trace::setSink([this](const QStringList& lines) { appendTrace(lines); });
    buildPanels();
}

// Cuts the ties that point back to this window. The sink goes first, because a later trace line
// would be written to a memo that no longer exists.
MainForm::~MainForm() {
    trace::setSink({});
    // The desks are destroyed after this object's members: their goodbye must not reach
    // the hash of open desks any more.
    for (QWidget* w : std::as_const(m_children)) disconnect(w, &QObject::destroyed, this, nullptr);
}

// Makes the buttons of both panels from the tables. Each click handler keeps its own copy of the
// command, and whether a button has a matching entry is settled later, in buildMenus().
void MainForm::buildPanels() {
    auto* right = new QVBoxLayout(m_panelRight);
    right->setContentsMargins(2, 2, 2, 2);
    for (const PanelButton& b : kRightPanel) {
        auto* t = new QToolButton(m_panelRight);
        t->setObjectName(b.name);
        t->setText(QString::fromUtf8(b.caption));
        t->setToolTip(*b.hint ? QString::fromUtf8(b.hint) : QString::fromUtf8(b.caption));
        t->setAutoRaise(true);
        t->setMinimumWidth(70);
        const QString cmd = QString::fromUtf8(b.command);
        connect(t, &QToolButton::clicked, this, [this, cmd] {
            // This button leaves at once and skips the closing steps; the left panel's exit button
            // asks first and then runs them.
            if (cmd == "#exit") exitImmediately();
            else trigger(cmd);
        });
        right->addWidget(t);
    }
    right->addStretch(1);

    auto* left = new QVBoxLayout(m_panelLeft);
    left->setContentsMargins(2, 2, 2, 2);
    BB_Auto_Send_SMS = new QPushButton("SMS", m_panelLeft);
    BB_Auto_Send_SMS->setObjectName("BB_Auto_Send_SMS");
    BB_Auto_Send_SMS->setToolTip(QStringLiteral("سوئيچ ارسال اتوماتيك"));
    // Stays disabled until the autoSmsSwitch step turns it on.
    BB_Auto_Send_SMS->setEnabled(false);
    left->addWidget(BB_Auto_Send_SMS);
    for (const PanelButton& b : kLeftPanel) {
        auto* p = new QPushButton(QString::fromUtf8(b.caption), m_panelLeft);
        p->setObjectName(b.name);
        p->setToolTip(QString::fromUtf8(b.hint));
        const QString cmd = QString::fromUtf8(b.command);
        connect(p, &QPushButton::clicked, this, [this, cmd] {
            if (cmd == "#lock") lockProgram();
            else if (cmd == "#exit_confirm") exitWithConfirmation();
            else if (cmd == "#refresh") emit refreshRequested();
            else trigger(cmd);
        });
        left->addWidget(p);
    }
    ChB_Debug = new QCheckBox("Debug", m_panelLeft);
    ChB_Debug->setObjectName("ChB_Debug");
    // The box changes the shared debug flag, which LifeCycle::firstShowing() reads for its extra
    // messages, and shows or hides the memo along with it.
    connect(ChB_Debug, &QCheckBox::toggled, this, [this](bool on) {
        m_state.Program_Debug = on;
        TM->setVisible(on);
    });
    left->addWidget(ChB_Debug);
    left->addStretch(1);
}

// Finds a top menu by its key, or else by its caption with outer blanks ignored, so an entry may
// name "گزارشات" without the padding in the table. Returns null when neither fits.
QMenu* MainForm::topMenu(const QString& key) {
    if (auto* m = m_menus.value(key)) return m;
    for (auto it = m_menus.begin(); it != m_menus.end(); ++it)
        if (it.value()->title().trimmed() == key.trimmed()) return it.value();
    return nullptr;
}

// Rebuilds the top menus, then sorts the registered entries into them. The core's own commands are
// registered first so that the same loop creates their actions.
void MainForm::buildMenus() {
    menuBar()->clear();
    m_menus.clear();
    for (const TopMenu& t : kTopMenus) {
        QMenu* m = menuBar()->addMenu(QString::fromUtf8(t.caption));
        m->setObjectName(t.name);
        m_menus.insert(t.name, m);
    }
    // The core's own commands.
    modules::addMenuEntry({menus::Other, "Exit1", "Exit", {}, {}, 900,
                           [this](AppState&, QWidget*) { exitImmediately(); }});
    modules::addMenuEntry({menus::Other, "N_Lock_Program", QStringLiteral("قفل برنامه"), QKeySequence("Alt+."), {}, 910,
                           [this](AppState&, QWidget*) { lockProgram(); }, {}, false, true});
    for (const MenuEntry& e : modules::menuEntries()) {
        QMenu* m = topMenu(e.menu);
        // An entry that names an unknown menu goes to the menu for other operations, so it can
        // still be reached.
        if (!m) m = m_menus.value(menus::Other);
        auto* a = new QAction(e.caption, this);
        a->setObjectName(e.objectName);
        if (!e.shortcut.isEmpty()) a->setShortcut(e.shortcut);
        const QString name = e.objectName;
        // Only the name is kept: trigger() looks the entry up again at each use and checks the
        // right as it stands then, not as it was when the menu was built.
        connect(a, &QAction::triggered, this, [this, name] { trigger(name); });
        if (e.hidden) addAction(a);   // hidden items keep their shortcuts
        else m->addAction(a);
    }
    // A top menu that received no visible entry is hidden.
    for (QMenu* m : std::as_const(m_menus)) m->menuAction()->setVisible(!m->actions().isEmpty());
    for (QToolButton* t : m_panelRight->findChildren<QToolButton*>()) {
        // Its command is handled by the window and has no menu entry, so the test below would
        // disable it.
        if (t->objectName() == "SB_Exit") continue;
        bool known = false;
        for (const auto& b : kRightPanel)
            if (t->objectName() == b.name)
                for (const MenuEntry& e : modules::menuEntries()) known = known || e.objectName == b.command;
        // A button whose command no module has registered is greyed out.
        t->setEnabled(known);
    }
    for (QPushButton* p : m_panelLeft->findChildren<QPushButton*>()) {
        for (const auto& b : kLeftPanel) {
            // Commands starting with '#' have no entry to look for, so their buttons keep their
            // state. The message switch is not in the table and is left alone too.
            if (p->objectName() != b.name || b.command[0] == '#') continue;
            bool known = false;
            for (const MenuEntry& e : modules::menuEntries()) known = known || e.objectName == b.command;
            p->setEnabled(known);
        }
    }
}

// The common way in for menus, shortcuts and panel buttons. Returns false both for an unknown name
// and for a missing right; only the missing right can show a message, and not when the entry asks
// for a silent refusal.
bool MainForm::trigger(const QString& objectName) {
    for (const MenuEntry& e : modules::menuEntries()) {
        if (e.objectName != objectName) continue;
        if (!hasMenuRight(m_state, e.right)) {
            if (!e.silentRefusal)
                QMessageBox::information(this, windowTitle(), e.refusal.isEmpty() ? QStringLiteral(" عدم مجوز ") : e.refusal);
            return false;
        }
        runEntry(e);
        return true;
    }
    return false;
}

void MainForm::runEntry(const MenuEntry& e) {
    // An entry may have no opener; trigger() still returns true for it.
    if (e.open) e.open(m_state, this);
}

// Opens a desk, or brings it forward if it is already open. The flag is the key in m_children and
// in the shared state, so two desks must not use the same one.
void MainForm::openChild(const QString& flag, const std::function<QWidget*()>& create) {
    if (m_state.isOpen(flag)) {
        // If the flag is set but no window is known for it, the code goes on and creates the desk.
        if (QWidget* w = m_children.value(flag)) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) m_mdi->setActiveSubWindow(sub);
            w->raise();
            w->activateWindow();
            return;
        }
    }
    QWidget* w = create();
    // A desk may decline to open by returning null; nothing is recorded then, and the next call
    // tries again.
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = m_mdi->addSubWindow(w);
    // Frame and desk are both deleted on closing. Without that the desk would only be hidden, and
    // the signal that clears its flag would not come.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    m_children.insert(flag, w);
    m_state.setOpen(flag, true);
    // Clears both records when the desk is gone, so that the next call makes a new one. Only the
    // flag is used, since the desk is already being destroyed at this point.
    connect(w, &QObject::destroyed, this, [this, flag] {
        m_children.remove(flag);
        m_state.setOpen(flag, false);
    });
    sub->showMaximized();
}

void MainForm::loadBackground(const QString& programPath) {
    // The path is joined as it stands, so it must end with a slash: "/data/" gives
    // "/data/Image/BK_Screen.jpg". If the picture is absent or unreadable, the grey background
    // stays.
    const QString file = programPath + "Image/BK_Screen.jpg";
    QImage img;
    if (QFile::exists(file) && img.load(file)) m_mdi->setBackground(QBrush(img));
}

void MainForm::setTask(const QString& text) { Label_Task->setText(text); }

// Lines are added even while the memo is hidden, so earlier ones can be read once it is shown.
void MainForm::appendTrace(const QStringList& lines) {
    for (const QString& l : lines) TM->appendPlainText(l);
}

// Shows the warning and returns at once; the answer comes later through eventFilter(), which calls
// one of the two functions. A new warning replaces the functions of one still waiting.
void MainForm::askWarningConfirmation(const QString& warning, std::function<void()> onAccept,
                                      std::function<void()> onOther) {
    m_warnAccept = std::move(onAccept);
    m_warnOther = std::move(onOther);
    setTask(warning);
    E_Taeid_Hoshdar->clear();
    E_Taeid_Hoshdar->setVisible(true);
    E_Taeid_Hoshdar->setFocus();
}

bool MainForm::eventFilter(QObject* o, QEvent* e) {
    if (o == E_Taeid_Hoshdar && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (isAcceptanceWord(E_Taeid_Hoshdar->text())) {
                // The field is cleared and hidden before the call, so that the function can ask
                // for another confirmation without having its field hidden again.
                E_Taeid_Hoshdar->clear();
                E_Taeid_Hoshdar->setVisible(false);
                if (m_warnAccept) m_warnAccept();
            } else if (m_warnOther) {
                // After another word the field stays open with its text, and the user can correct
                // it and press Enter again.
                m_warnOther();
            }
            return true;
        }
    }
    // A double click on the memo saves its text and shows the path in the status line. Returning
    // true keeps the click from also selecting a word.
    if (o == TM->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        const QString path = trace::saveMemoToFile(TM->toPlainText());
        setTask(path);
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

// Disables the main window and waits in exec() until the password window ends, then brings the
// program back maximized or leaves it.
void MainForm::lockProgram() {
    showNormal();
    setEnabled(false);
    // A window of its own (not a child of the disabled main window), modal for the program.
    TF_password_for_unlock lock(m_state.Program_Password_Hash, nullptr);
    lock.setWindowModality(Qt::ApplicationModal);
    // Centres the lock on the main window: with that centre at (500, 400) and a lock of 200 by
    // 100, whose own centre is (99, 49), it moves to (401, 351).
    lock.move(geometry().center() - lock.rect().center());
    lock.exec();
    // Leaving from the lock is an immediate exit, so no closing steps run.
    if (lock.exitRequested()) {
        exitImmediately();
        return;
    }
    setEnabled(true);
    showMaximized();
}

void MainForm::exitWithConfirmation() {
    if (QMessageBox::question(this, windowTitle(), QStringLiteral(" خروج از برنامه انجام  شود ؟ "),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        close();
}

void MainForm::exitImmediately() {
    // Must be set before close(), because closeEvent() runs inside that call and reads it.
    m_immediateExit = true;
    close();
}

void MainForm::closeEvent(QCloseEvent* e) {
    if (!m_immediateExit && !m_closingDone && m_state.Program_Login) {
        // Set before the steps start: they may show message boxes, which keep handling events, and
        // a second close event arriving then must not start the steps again.
        m_closingDone = true;
        m_life->closing();
    }
    e->accept();
    // Ends the program even if other windows are still open.
    QApplication::quit();
}

}  // namespace clinic
