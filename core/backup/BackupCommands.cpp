#include "core/backup/BackupCommands.h"
#include "core/auth/NoRight.h"
#include "core/app_ui/MainForm.h"
#include "core/backup/Backup.h"
#include "core/backup/BackupFile.h"
#include "core/backup/BackupNames.h"
#include "core/backup/Restore.h"
#include "core/concurrent/OffWindow.h"
#include "core/db/Database.h"
#include "core/log/SupportLog.h"
#include "core/log/Trace.h"
#include "core/module/Registry.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace clinic::backup {

namespace {

QString title(QWidget* parent) { return parent ? parent->window()->windowTitle() : QStringLiteral("Pezvan"); }
void inform(QWidget* parent, const QString& text) { prompting::tell(parent, text, {.title = title(parent)}); }
void warn(QWidget* parent, const QString& text) { clinic::prompting::warn(parent, text, {.title = title(parent)}); }
bool ask(QWidget* parent, const QString& text) {
    return prompting::ask(parent, text, {.title = title(parent)});
}

// A question of work that runs off the window: asked on the window thread with the progress
// box out of its way, the work waits for the answer.
std::function<bool(const QString&)> askedOnWindow(QWidget* parent, bool noByDefault) {
    return [parent, noByDefault](const QString& text) {
        bool yes = false;
        offwindow::askOnWindow(
            [&] { yes = prompting::ask(parent, text, {.title = title(parent), .noByDefault = noByDefault}); });
        return yes;
    };
}

// The scheduler stays still while a restore replaces the database under it (it would read
// the closing connection and restart the program); it goes on when nothing was replaced.
struct SchedulerHeld {
    explicit SchedulerHeld(QWidget* w) : main(qobject_cast<MainForm*>(w)) {
        if (main && main->scheduler().enabled()) {
            main->scheduler().stop();
            wasOn = true;
        }
    }
    ~SchedulerHeld() {
        if (wasOn) main->scheduler().start();
    }
    MainForm* main;
    bool wasOn = false;
};

// The dialogs open in the backup folder, made when missing: a dialog pointed at a folder
// that is not there opens somewhere else (the working folder, or the parent with the
// folder's name typed in as a file).
QString readyBackupFolder(AppState& state) {
    const QString folder = backupFolder(*state.db, state);
    QDir().mkpath(folder);
    return folder;
}

QString chooseBackupFile(AppState& state, QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, {}, readyBackupFolder(state), QStringLiteral("*.dat"));
}

// The backup off the window, its steps in a box with a Stop: what the connection knows is
// read here on the window thread, the copy runs on connections of its own.
Outcome writeInBox(Database& db, const QString& target, QWidget* parent) {
    const BackupSource source = backupSource(db);
    Outcome out;
    offwindow::runWithProgress(parent, {QStringLiteral(" در حال تهيه نسخه پشتيبان "), QStringLiteral("Backup_Progress"),
                                        QStringLiteral("توقف")},
                               [&out, source, target](progress::Progress& p) { out = writeBackup(source, target, p); });
    return out;
}

}  // namespace

bool Auto_Backup(AppState& state, QWidget* parent, const QString& folder, const QString& fileName, QString* error) {
    if (!state.db) return false;
    const QString dir = folder.trimmed().isEmpty() ? backupFolder(*state.db, state) : folder.trimmed();
    const Outcome out = writeInBox(*state.db, QDir(dir).filePath(fileName), parent);
    if (!out.ok && error) *error = out.stopped ? progress::stoppedText() : out.error;
    return out.ok;
}

void Backup_DataBase(AppState& state, QWidget* parent) {
    Database& db = *state.db;
    const QString folder = readyBackupFolder(state);
    const QString proposed = dialogFileName(databaseName(db, state), Clock::now());
    const QString chosen = QFileDialog::getSaveFileName(parent, {}, QDir(folder).filePath(proposed), QStringLiteral("*.dat"));
    if (chosen.isEmpty()) return;
    const Outcome out = writeInBox(db, withDatSuffix(chosen), parent);
    if (out.stopped) {
        inform(parent, progress::stoppedText());
        return;
    }
    if (!out.ok) {
        supportlog::write(QStringLiteral("backup to %1 failed: %2").arg(out.path, out.error));
        warn(parent, QStringLiteral(" عمليات Backup انجام نشد ") + "\n" + out.error);
        return;
    }
    Add_Debug_Log(state, QStringLiteral("backup written to ") + out.path);
    inform(parent, QStringLiteral("با موفقيت انجام شد Backup عمليات"));
}

bool Restore_DataBase(AppState& state, QWidget* parent) {
    const QString file = chooseBackupFile(state, parent);
    if (file.isEmpty()) return false;
    Database& db = *state.db;
    const ConnectionParams params = db.params();
    RestoreQuestions questions;
    questions.otherConnections = askedOnWindow(parent, false);
    // Only an administrator may take a backup that this installation did not seal, and
    // only by choosing to: "No" is the default answer.
    if (state.Program_admin) questions.foreignFile = askedOnWindow(parent, true);
    // The program's connection belongs to the window thread.
    questions.closeConnection = [&db] { offwindow::onWindowThread([&db] { db.close(); }); };
    questions.reopenConnection = [&db, params] {
        offwindow::onWindowThread([&db, &params] {
            try {
                db.open(params);
            } catch (const DbError&) {
                // the error handler reconnects at the next use
            }
        });
    };
    RestoreOutcome out;
    {
        SchedulerHeld held(parent);
        offwindow::runWithProgress(parent, {QStringLiteral(" در حال بازيابي پايگاه داده "), QStringLiteral("Restore_Progress"),
                                            QStringLiteral("توقف")},
                                   [&](progress::Progress& p) { out = restoreDatabase(db, file, questions, p, state.Program_Version); });
        if (out.status == RestoreOutcome::Restored) held.wasOn = false;   // the program ends
    }
    if (out.status == RestoreOutcome::Cancelled) {
        if (!out.error.isEmpty()) inform(parent, out.error);
        return false;
    }
    if (out.status == RestoreOutcome::Failed) {
        supportlog::write(QStringLiteral("restore of %1 refused: %2").arg(file, out.error));
        bool toolText = state.Program_Debug;
        try {
            toolText = toolText || (db.isOpen() && settingFlag(db, "settinga", "On_ApplicationEventsException_Exit"));
        } catch (const DbError&) {
            // the connection did not come back: the program's own sentences are shown
        }
        warn(parent, shownRefusal(out.error, toolText));
        return false;
    }
    Add_Debug_Log(state, QStringLiteral("restored from %1; the former database kept as %2").arg(file, out.keptAside));
    inform(parent, QStringLiteral(" عمليات بازيابي با موفقيت انجام شد ") + "\n" + keptAsideNote(state.db->engine(), out.keptAside));
    inform(parent, QStringLiteral(" لطفا\" مجددا\" وارد برنامه شويد "));
    return true;
}

void Del_Backup_Device(AppState& state, QWidget* parent) {
    const QString file = chooseBackupFile(state, parent);
    if (file.isEmpty() || !QFileInfo::exists(file)) return;
    if (const QString refusal = refusalToDelete(state.db->params(), file); !refusal.isEmpty()) {
        warn(parent, refusal);
        return;
    }
    if (!ask(parent, QStringLiteral("? آيا مايليد فايل پشتيبان با متعلقات مربوطه حذف شود    ") + QFileInfo(file).fileName()))
        return;
    QFile f(file);
    if (!f.remove()) warn(parent, f.errorString());
}

void registerBackupCommands() {
    modules::addMenuEntry({menus::Other, "N_Backup", QStringLiteral("Backup      "), {}, "AB_BackUp", 500,
                           [](AppState& s, QWidget* w) {
                               if (ask(w, QStringLiteral("  آيا عمليات پشتيبان گيري انجام شود ؟ "))) Backup_DataBase(s, w);
                           },
                           QStringLiteral(" عدم مجوز پشتيباني اطلاعات ")});
    modules::addMenuEntry({menus::Other, "N_Restore", QStringLiteral("Restore    "), {}, "AB_Restore", 510,
                           [](AppState& s, QWidget* w) {
                               inform(w, QStringLiteral("!!!!. بازيابي اشتباه باعث از بين رفتن اطلاعات مي شود  "));
                               inform(w, QStringLiteral(" !!!!. جهت اطمينان بيشتر با مسئول نرم افزار هماهنگي شود      "));
                               if (!ask(w, QStringLiteral("  آيا عمليات بازيابي انجام شود ؟ "))) return;
                               if (!Restore_DataBase(s, w)) return;
                               // The restored database is another one than the program's state
                               // was read from: the program ends, the user logs in again.
                               if (auto* main = qobject_cast<MainForm*>(w)) main->exitImmediately();
                               else QCoreApplication::exit(0);
                           },
                           QStringLiteral("عدم مجوز بازيابي اطلاعات")});
    modules::addMenuEntry({menus::Other, "N_Del_Backup_Device", QStringLiteral("    حذف متعلقات پشتيباني"), {}, "admin", 520,
                           [](AppState& s, QWidget* w) {
                               if (ask(w, QStringLiteral("  آيا متعلقات پشتيباني از پايگاه داده حذف شود ؟ ")))
                                   Del_Backup_Device(s, w);
                           },
                           clinic::noRightText(), false, true});
}

}  // namespace clinic::backup
