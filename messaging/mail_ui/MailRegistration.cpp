#include "messaging/mail_ui/MailRegistration.h"
#include "core/backup/Backup.h"
#include "core/errors/ErrorHandler.h"
#include "core/log/Trace.h"
#include "core/module/ModalWindows.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"
#include "messaging/mail/BackupMail.h"
#include "messaging/mail/DailyMail.h"
#include "messaging/mail_ui/TMailerForm.h"

#include <QApplication>

namespace clinic::messaging::mail {

namespace {
// The main window's caption, where there is one (the routines also run without a window).
void setMainCaption(const QString& text) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("MainForm")) w->setWindowTitle(text);
}

void runBackupMail(AppState& state, QWidget* parent) {
    if (!state.db) return;
    BackupMailPrompts p;
    const prompting::Plain boxes = prompting::boundTo(parent);
    p.tell = boxes.tell;
    p.ask = boxes.ask;
    p.caption = [](const QString& t) {
        setMainCaption(t);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    Backup_Email_Support(*state.db, state, backup::backupFolder(*state.db, state), p);
}
}  // namespace

void registerMail() {
    modules::registerModalWindow<TMailerForm>("TMailerForm");
    modules::addMenuEntry({menus::Other, "Backup_Email", QStringLiteral("Backup  Email     "), {}, {}, 490,
                           [](AppState& s, QWidget* w) { runBackupMail(s, w); }});
    modules::setHook("Backup_Email_Support", [](AppState& s, const QVariantList& a) {
        runBackupMail(s, modules::hookParent(a));
        return QVariant();
    });
    // The scheduler asks before it starts the day's summary.
    modules::setHook(modules::hooknames::DailyEmailSent, [](AppState& s, const QVariantList& a) -> QVariant {
        return s.db && daySent(*s.db, a.value(0).toString());
    });
    // Called by the scheduler and at closing: nobody may be at the workstation, so a
    // failure goes on record, never into a box.
    modules::setHook("Ersal_Email_Gozaresh_Roz", [](AppState& s, const QVariantList&) -> QVariant {
        if (!s.db) return 0;
        RunReport r;
        r.caption = setMainCaption;
        r.notice = [&s](const QString& t) {
            Add_Debug_Log(s, t);
            ErrorHandler::logToFile("daily e-mail: " + t);
        };
        return Ersal_Email_Gozaresh_Roz(*s.db, s, r);
    });
}

}  // namespace clinic::messaging::mail
