#pragma once
// The backup e-mail: a fresh backup of the database written on this workstation, packed
// into a zip archive beside it and mailed to the support address through the first mail
// account. The messages and the one question go through the prompts handed in.
#include <QDateTime>
#include <QString>
#include <functional>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::messaging::mail {

struct BackupMailPrompts {
    std::function<void(const QString&)> tell;
    std::function<bool(const QString&)> ask;       // Yes / No
    std::function<void(const QString&)> caption;   // the main window's caption
};

// "_<database><yyyyMMdd>_<HH>_<mm>.dat", zero-padded so the files sort by their time.
QString backupMailFileName(const QString& database, const QDateTime& now);
// The archive mailed: the backup's whole name with ".zip" added.
QString archiveNameOf(const QString& backupPath);

// The refusals shown instead of the run, in order; empty when the user may run it.
QStringList backupMailRefusals(Database& db, const AppState& state);

enum class BackupMailResult { Refused, Declined, BackupFailed, ArchiveFailed, SendFailed, Sent };

// The whole run from the menu. `folder` is where the backup and its archive are written.
BackupMailResult Backup_Email_Support(Database& db, AppState& state, const QString& folder,
                                      const BackupMailPrompts& prompts);

}  // namespace clinic::messaging::mail
