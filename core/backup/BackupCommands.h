#pragma once
// The backup, restore and backup-file removal commands of the main window: the menu
// entries with their rights, the questions, the file dialogs and the messages. The work
// itself is done by Backup.h and Restore.h.
#include <QString>

class QWidget;

namespace clinic {
struct AppState;
}

namespace clinic::backup {

// N_Backup, N_Restore and the hidden N_Del_Backup_Device of the "other operations" menu.
void registerBackupCommands();

// The interactive backup: save dialog in the backup folder with the proposed name, then
// the backup; the success message only when the backup was written. Also the offer at closing.
void Backup_DataBase(AppState& state, QWidget* parent);

// The scheduler's automatic backup into `folder` (the backup folder when empty) under
// `fileName`: off the window in the same box as the interactive backup, with its Stop.
// False with the reason when no file was written (stopped, or the engine's error).
bool Auto_Backup(AppState& state, QWidget* parent, const QString& folder, const QString& fileName, QString* error);

// The interactive restore. True when the database was replaced: the program must end.
bool Restore_DataBase(AppState& state, QWidget* parent);

// Deletes a chosen backup file after asking (the engines keep no dump device to drop).
void Del_Backup_Device(AppState& state, QWidget* parent);

}  // namespace clinic::backup
