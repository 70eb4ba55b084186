#pragma once
// The desktop database: a side SQLite file under the program folder that tables are copied
// to and read from outside the system (new tariffs arrive in it, listed visits and sums
// leave in it). It has a connection of its own, apart from the main database, and no
// password. A missing or unreadable file is "not connected": callers show NotConnected and
// change nothing.
#include "core/db/Database.h"
#include <QString>
#include <QStringList>
#include <memory>

namespace clinic {

struct AppState;

namespace desktop_db {

// The folder and file under the program folder.
inline const QString Folder = QStringLiteral("Data_Access_Pezvan");
inline const QString FileName = QStringLiteral("Pezvan.sqlite");

QString folderPath(const AppState& state);   // with a trailing '/'
QString filePath(const AppState& state);

enum class Mode {
    Read,    // the file must be there already: reading never makes an empty one
    Write,   // the folder and file are made when missing
};

// The desktop database's own connection, or nullptr when it cannot be reached (no file in
// Read mode, or a file that is not a database).
std::unique_ptr<Database> open(const AppState& state, Mode mode);

// Makes the table when it is missing; `columns` as "name TYPE".
void ensureTable(Database& side, const QString& table, const QStringList& columns);
// Empties the table and writes these rows into the named columns, all in one transaction.
int replaceRows(Database& side, const QString& table, const QStringList& columns, const QList<QVariantList>& rows);

namespace msg {
inline const QString NotConnected = QStringLiteral("  عدم اتصال به بانك اكسس پزوان  ");
}

}  // namespace desktop_db
}  // namespace clinic
