#pragma once
// The program folder: CLINIC_HOME when set, else the per-user data folder. It holds the
// connection file, Data/, Export/, Picture/, grid layouts, the debug folder and user
// copies of report templates. What the program creates there holds patients' data or
// secrets, so it is its owner's only: folders 0700, files 0600.
#include <QFileDevice>
#include <QString>

namespace clinic::paths {
inline constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Files and folders the process creates from now on are its owner's only (umask 077), also
// those that libraries create (SQLite's -wal/-shm, workbook temporaries). Called at start.
void restrictNewFilesToOwner();
// A file the user saved outside the program folder (a PDF, a workbook, a backup in a shared
// folder) gets the mode the user's own umask gives, as any other program's file would; files
// inside the program folder keep 0600. Call it once the file is written.
void giveUsualMode(const QString& file);
// Like QDir::mkpath, every folder it creates being 0700 (never more, whatever the umask); folders that
// exist already are left as they are. False when the folder does not exist afterwards.
bool makePrivateFolder(const QString& path);

QString programPath();                       // with a trailing '/'
QString sub(const QString& relative);        // programPath() + relative, folder created (0700) when missing
QString configFile();                        // programPath() + "config_database.dll"
QString dataFolder();                        // Data/
QString debugFolder();                       // Debug/
QString exportFolder();                      // Export/
// Where a save dialog proposes to save `fileName` (a PDF, a letter, a picture): the program
// folder's Export/, whatever folder the program was started from. Only the name of `fileName`
// is kept.
QString saveProposal(const QString& fileName);
QString pictureFolder();                     // Picture/
QString installationKeyFile();               // the key that protects stored service passwords
// Folder of the shipped report templates: CLINIC_REPORTS when set, else the installed data
// folder, else reports/ beside the program or its sources.
QString shippedReportsFolder();
// Where the installed helper programs lie (the stand-ins a tester starts, a terminal program):
// beside the data folder of an installed program. The folder may not exist (a build tree).
QString helperProgramsFolder();
}  // namespace clinic::paths
