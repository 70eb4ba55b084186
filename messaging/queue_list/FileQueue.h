#pragma once
// A queue built from a text file of mobile numbers, one a line: each line queues the
// message (heading 12) to the line's first 11 characters, with the generator row stamp.
// The file is read as UTF-8, or as Windows-1256 when it is not valid UTF-8; a line break
// at the end of the file makes no further line. All rows are written in one transaction:
// a failure leaves none.
#include <QString>
#include <QStringList>

namespace clinic {
class Database;
struct AppState;
namespace queuelist {

inline constexpr int Heading_FromFile = 12;

// The file's lines; false (with the reason) when it cannot be read.
bool readNumberLines(const QString& fileName, QStringList& lines, QString& error);
// The number a line stands for: its first 11 characters, Persian digits read as digits, blanks trimmed.
QString numberOfLine(const QString& line);
// Queues one row per line; returns the rows written.
int queueFromLines(Database& db, const AppState& state, const QStringList& lines, const QString& text);

}  // namespace queuelist
}  // namespace clinic
