#pragma once
// A queue built from a text file of mobile numbers, one a line: each line queues the
// message (heading 12) to the line's first 11 characters, with the generator row stamp.
// The file is read as UTF-8, or as Windows-1256 when it is not valid UTF-8; a line break
// at the end of the file makes no further line. All rows are written in one transaction:
// a failure leaves none. A file beyond the size or line caps is refused whole, before it is
// read; a line whose number no provider can deliver to is not queued but listed back.
#include <QString>
#include <QStringList>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::messaging {

namespace queuelist {

inline constexpr int Heading_FromFile = 12;

// A list far longer than any centre's patients, and its bytes with a name on every line.
inline constexpr int kMaxFileLines = 100000;
inline constexpr qint64 kMaxFileBytes = qint64(8) << 20;

// The file's lines; false (with the reason, naming the file) when it cannot be read or is
// beyond the caps.
bool readNumberLines(const QString& fileName, QStringList& lines, QString& error);
// The number a line stands for: its first 11 characters, Persian digits read as digits, blanks trimmed.
QString numberOfLine(const QString& line);
// A mobile number the providers deliver to: eleven digits starting 09.
bool isUsableNumber(const QString& number);

struct FileQueueResult {
    int queued = 0;
    QStringList refused;   // "سطر 3 : 0912", in file order; blank lines are skipped unlisted
};
// Queues one row per line with a usable number.
FileQueueResult queueFromLines(Database& db, const AppState& state, const QStringList& lines, const QString& text);
// What the window shows of the refused lines: the first ones and how many there were.
QString refusedLinesText(const QStringList& refused);

}  // namespace queuelist

}  // namespace clinic::messaging
