#pragma once
// The files the parties register writes beside the database: the text file of mobile
// numbers that a phone or bulk-messaging tool imports, and one picture per party.
#include "core/db/Row.h"
#include <QStringList>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::accounts::parties {

namespace texts {
inline const QString MobileListQuestion = QStringLiteral(" آيا فايل متن موبايل مشتريان ايجاد شود ؟ ");
inline const QString NoPartyForPicture = QStringLiteral(" موردي جهت اضافه تصوير انتخاب نشده است ");
inline const QString AddPictureQuestion = QStringLiteral("  آيا تصوير مورد اضافه شود ؟  ");
inline const QString PictureDeleted = QStringLiteral(". تصوير مورد نظر حذف شد ");
}  // namespace texts

inline const QString MobileListFileName = QStringLiteral("moshtari_mobile.txt");

// The mobile numbers of the list, in its order: each trimmed, only those of exactly 11
// characters.
QStringList mobileNumbers(const Rows& list);
// Where the file goes: the folder in setting.path_moshtari_mobile, else the program's
// export folder.
QString mobileListPath(Database& db);

struct FileOutcome {
    bool done = false;
    QString message;   // the file written, or why not
};
// Administrators only (others: " عدم مجوز "). Writes the numbers in the Windows Arabic code
// page, each line ended by CR LF, replacing the file.
FileOutcome writeMobileList(Database& db, const AppState& state, const Rows& list);

// Program_Path_Picture/Moshtari/
QString pictureFolder(const AppState& state);
QString pictureFile(const AppState& state, qint64 code_moshtari);
// The party's picture, else the folder's "0.jpg", else empty (the box is left as it is).
QString pictureToShow(const AppState& state, qint64 code_moshtari);
// Reads the file as a JPEG image and saves it as the party's picture, replacing an older
// one. A file that is not a JPEG image, or a folder that cannot be written, throws
// InputError and saves nothing.
void addPicture(const AppState& state, qint64 code_moshtari, const QString& sourceFile);
// Deletes the party's picture; false (and nothing said) when it has none.
bool deletePicture(const AppState& state, qint64 code_moshtari);

}  // namespace clinic::accounts::parties
