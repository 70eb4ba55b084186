#include "core/app/Application.h"

#include "core/app/LifeCycle.h"
#include "core/app_ui/MainForm.h"
#include "core/app/QtTranslations.h"
#include "core/app/StartupGuards.h"
#include "core/app/Startup.h"
#include "core/db/Database.h"
#include "core/display/BoxEntry.h"
#include "core/export/ExportNotice.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportHost.h"
#include "core/display/MessageLineBreaks.h"
#include "core/display/NumberDirection.h"
#include "core/display/ScreenFit.h"
#include "core/display/WheelGuard.h"
#include "core/display/WindowReturn.h"
#include "core/errors/ErrorHandler.h"
#include "core/grid/CellFullText.h"
#include "core/log/Notice.h"
#include "core/log/SupportLog.h"
#include "core/log/Trace.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"
#include "core/time/Clock.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QScreen>
#include <QProcess>
#include <QTimer>

namespace clinic {

ClinicApplication::ClinicApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ClinicApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (ErrorHandler* h = ErrorHandler::instance()) h->handle(e);
        else ErrorHandler::logToFile(QString::fromUtf8(e.what()));
    } catch (...) {
        if (ErrorHandler* h = ErrorHandler::instance()) h->handleMessage("unknown error", ErrorHandler::Kind::Other);
    }
    return false;
}

namespace {
void applyFont(QApplication& app) { app.setFont(display::programFont(app.font())); }
}  // namespace

int runApplication(int argc, char** argv) {
    // Failures reach the support log whatever the debug switch says, from the first one on.
    supportlog::installQtMessages();
    supportlog::installStatementFailures();
    ClinicApplication app(argc, argv);
    QApplication::setApplicationName("Pezvan");
    QApplication::setApplicationDisplayName("Pezvan");
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Every window carries the program's own icon, not the toolkit's; the desktop's menu entry
    // (pezvan.desktop) carries the same one.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/clinic/clinic.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("pezvan"));
    // A workbook written for the user: where it is, then its folder.
    exportNotice() = [](const QString& file) {
        report::host().message(exportedText(file));
        report::host().openFolder(QFileInfo(file).absolutePath());
    };
    display::installNumberDirection(app);
    display::installScreenFit(app);
    display::installWindowReturn(app);
    display::installBoxEntrySelection(app);
    display::installWheelGuard(app);
    display::installMessageLineBreaks(app);
    grid::installCellFullText(app);
    applyFont(app);
    installQtPersian(app);
    notice::installMessageBoxNotices();

    AppState state;
    Database db;
    state.db = &db;

    MainForm mainForm(state);
    ErrorHandler handler(state, {
        [&](const QString& title, const QString& text) { clinic::prompting::warn(&mainForm, text, {.title = title, .critical = true}); },
        [&](const QString& text) { prompting::tell(&mainForm, text, {.title = mainForm.windowTitle()}); },
        [&] {
            QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        },
        {},
        [&] { return db.isOpen() && settingFlag(db, "settinga", "On_ApplicationEventsException_Exit"); },
    });
    ErrorHandler::setInstance(&handler);

    // FormCreate: the clock guards end the program before any login.
    const QStringList guard = startup::clockGuardMessages(Clock::now());
    if (!guard.isEmpty()) {
        for (const QString& m : guard) clinic::prompting::warn(nullptr, m, {.title = "Pezvan"});
        return 0;
    }
    startup::initialiseState(state);
    mainForm.loadBackground(state.Program_Path);

    // The login runs modally before the window loop.
    if (!startup::connectAndLogin(state, db, &mainForm)) return 0;
    trace::installSqlTrace(db, state);

    mainForm.buildMenus();
    // Without a window manager (a kiosk session) maximising does nothing: fill the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) mainForm.setGeometry(screen->availableGeometry());
    mainForm.showMaximized();
    if (!mainForm.lifeCycle().firstShowing()) {
        // Refused by the post-login checks: the program ends.
        if (mainForm.lifeCycle().endRequested()) return 0;
        // No valid shift and date: the program starts anew.
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
        return 0;
    }
    // Card-terminal programs answer the running main window, whoever started them.
    modules::callHook(modules::hooknames::StartTerminalAnswers, state);
    const int rc = app.exec();
    ErrorHandler::setInstance(nullptr);
    return rc;
}

}  // namespace clinic
