#pragma once
// The imaging database link's settings: the one row of EasyDent4. Where the imaging
// database is (a QtSql driver, the server or data source, the database name or file, an
// optional user whose password is kept encrypted with the installation key), the folders of
// the imaging program's bitmaps and of our JPEG copies, and how the transfer runs.
#include <QString>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::dental {

namespace imaging {

inline constexpr int DefaultBatchSize = 20;
inline constexpr int MaxBatchSize = 1000;
inline constexpr int DefaultFailureLimit = 3;

struct ImagingSettings {
    qint64 id = 0;
    bool active = false;
    QString driver = QStringLiteral("QODBC");
    QString instance_name;     // server, host[:port] or ODBC data source
    QString database_name;     // database name, or the database file (QSQLITE)
    QString user_name;         // empty: the operating system's login
    QString password;          // in the clear, in memory only
    QString imagefiles_path;   // its subfolders hold the imaging program's BMP files
    QString destination_path;  // our JPEG copies
    int count_img = DefaultBatchSize;
    int Auto_Tarnsfer_Second = 0;
    int failure_limit = DefaultFailureLimit;
};

// The batch size of a stored or typed value: a whole number from 1 to MaxBatchSize, anything
// else (empty, text, 0, negative, too large) the default.
int checkedBatchSize(const QVariant& value);

// Reads the row (creating it when the table is empty). A password that this installation's
// key cannot recover reads as empty (the link then fails to log in and says so).
ImagingSettings loadImagingSettings(Database& db);
// Writes the row; the password is stored encrypted (an empty one as empty).
void saveImagingSettings(Database& db, const ImagingSettings& s);

}  // namespace imaging

}  // namespace clinic::dental
