#pragma once
// What a user reads when the database refuses a statement or a connection. The driver's own
// text (English, with table and column names) is for the support log and the debug trace;
// a clinic user gets one Persian sentence that says what happened and what to do. Errors the
// program knows by their code (a damaged file, a full disk, a duplicate row, a refused login…)
// each get their own sentence; any other gets the general one.
#include <QSqlError>
#include <QString>

namespace clinic {

enum class Engine;

namespace drivererrors {

// The Persian sentence for a known error; empty when the error is not one of them.
// `file` names the SQLite database file (used by the damaged/unreadable file sentences).
QString knownText(const QSqlError& e, Engine engine, const QString& file = {});

// The sentence shown for an error the program does not know: the technical text went to the
// debug folder's log.
QString generalText();

// The sentence for a damaged SQLite database file: names the file and says to restore the
// last backup.
QString damagedFileText(const QString& file);

// True for a duplicate of a unique key (either engine), judged from the driver's own text.
bool isDuplicateKey(const QString& driverText);

}  // namespace drivererrors
}  // namespace clinic
