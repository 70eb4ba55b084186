#pragma once
// The camera program leaves its pictures in a folder tree under a root folder
// (settingb.mycam_path), one folder per patient: root/A-(A+9999)/B-(B+99)/code with
// A = code div 10000 * 10000 and B = code div 100 * 100. An import reads a patient's new
// picture files (*.jpg, *.png, any case) into the image bank (Bimaran_Image) or the record
// sheets (bimaran_parvandeh), stored as JPEG, and writes an empty flag file name + "_TN.txt"
// beside each one after its row has committed. Each file's path under the root is also kept
// with a unique key (camera_imports): a picture is stored once even when two workstations
// import the same folder at the same time.
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace camera {

enum class Target { ImageBank, RecordSheets };

// Who imports and for which date: the rows get tarikh, code_user_insert and insert_time.
struct ImportContext {
    QString tarikh;        // Program_Tarikh
    qint64 code_user = 0;  // Program_Code_User
    static ImportContext of(const AppState& state);
};

// The message of an import asked for without a root folder.
inline const QString NoRootMessage = QStringLiteral(" tabel settingb field mycam_path is empty ");

struct ImportOutcome {
    QString refusal;        // not run at all (no root folder): the message to show
    int imported = 0;
    int skipped = 0;        // flag file present, or taken by another workstation
    QStringList failed;     // files that could not be read or stored (the rest went on)
    QStringList trace;      // the import's trace lines (Add_Debug_Log)
    QString notice;         // a message for the user who started it (the month's calendar walk failed)
    ImportOutcome& operator+=(const ImportOutcome& o);
};

// "0-9999/0-99/52" for 52; negative codes as well ("-10000--1/-12300--12201/-12345").
QString patientSubPath(qint64 code);
QString patientFolder(const QString& root, qint64 code);

// The picture files of a folder (.jpg, .jpeg, .png in any case), by name.
QStringList pictureFiles(const QString& folder);

// The trimmed root folder of settingb.mycam_path (empty: not set).
QString cameraRoot(Database& db);

// One patient's new pictures. A code of 0 or a missing folder imports nothing; an empty
// root is refused (NoRootMessage). A file that cannot be read as a picture is left without
// a flag file, so the next import tries it again (the camera program may still be writing).
ImportOutcome importPatient(Database& db, const ImportContext& ctx, const QString& root, qint64 code, Target target);

// Patients with, on the dates from..to, a visit, an appointment, their registration, a
// dental chart or a treatment plan (of those tables that exist); codes 0 and null left out.
QList<qint64> patientsSeen(Database& db, const QString& from, const QString& to);

// Every patient seen on the date.
ImportOutcome importDay(Database& db, const ImportContext& ctx, const QString& root, const QString& date,
                        Target target = Target::ImageBank);
// Every patient seen from 31 calendar days before the date up to it.
ImportOutcome importMonth(Database& db, const ImportContext& ctx, const QString& root, const QString& date,
                          Target target = Target::ImageBank);

}  // namespace camera

}  // namespace clinic::patients

Q_DECLARE_METATYPE(clinic::patients::camera::ImportOutcome)
