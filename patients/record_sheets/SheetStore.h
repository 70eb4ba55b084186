#pragma once
// A patient's record sheets (bimaran_parvandeh): the list by date without the stored bytes,
// the bytes of one sheet, adding a sheet from a ready file, the description, and deleting,
// each with the user's right checked here.
#include <QByteArray>
#include <QList>
#include <QString>
#include "core/auth/NoRight.h"

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace recordsheets {

namespace texts {
inline const QString NoRight = clinic::noRightText();
inline const QString PickPatient = QStringLiteral(".  لطفا\" يك بيمار انتخاب نمائيد  ");
inline const QString DeleteQuestion = QStringLiteral("  آيا ركورد فوق حذف شود ؟ ");
inline const QString NotReadable = QStringLiteral(" فایل خوانده نشد : ");
inline const QString NotSheetFile = QStringLiteral(" فقط تصویر (jpg, png) یا سند PDF پذیرفته می شود : ");
inline const QString Saved = QStringLiteral(". ذخيره شد ");
}  // namespace texts

struct SheetRow {
    qint64 id = 0;
    QString tarikh;
    QString sharh;
    int fileType = 0;   // empty in the table (camera rows) reads as a picture
    bool hasBytes = false;
    qint64 version = 0;   // row_version as read
};

// The patient's sheets by date, newest first within a date.
QList<SheetRow> loadSheets(Database& db, qint64 code_bimar);
QByteArray sheetBytes(Database& db, qint64 id);

struct Result {
    bool ok = false;
    QString message;   // what the user is told when not ok
    qint64 id = 0;     // the sheet added
    bool stale = false;   // refused: another workstation changed or deleted the sheet
    qint64 version = 0;   // the sheet's row_version after the write
    static Result fail(const QString& m) { return {false, m, 0}; }
};

// A sheet from a chosen file: pictures stored as JPEG, PDF documents as they are. Refused
// without a patient, without ab_insert_image, for other file types and unreadable files.
Result addFromFile(Database& db, const AppState& state, qint64 code_bimar, const QString& path);

// Whether the user may delete one of the patient's sheets now (ab_del_image and a sheet).
bool mayDelete(const AppState& state, qint64 sheetId);
// Deletes the sheet of that patient as it was read (`version`). False when there was no such
// sheet of the patient; StaleRowError when another workstation changed or deleted it since.
bool deleteSheet(Database& db, qint64 code_bimar, qint64 sheetId, qint64 version);

// The description under the picture of the sheet as it was read; needs ab_edit_image, stamps
// the edit. Over another workstation's later change or delete: refused with the stale-row
// message (Result::stale set). The sheet's new version in `version`.
Result setDescription(Database& db, const AppState& state, qint64 sheetId, const QString& sharh, qint64 version);

// Writes bytes as the stored picture of a new sheet (id 0) or over an existing one as it was
// read (`version`), with the insert or edit stamps; returns the sheet's id. StaleRowError
// when another workstation changed or deleted the sheet since.
qint64 storeSheet(Database& db, const AppState& state, qint64 code_bimar, qint64 id, const QByteArray& bytes,
                  int fileType, qint64 version);

}  // namespace recordsheets

}  // namespace clinic::patients
