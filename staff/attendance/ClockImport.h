#pragma once
// Importing a time clock's text file: every line that reads becomes a movement of the
// window's current kind, unless the person already has one at that date and minute.
#include <QString>
#include <QStringList>
#include <vector>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::staff::attendance {

struct SkippedLine {
    int number = 0;      // from 1
    QString text;
    QString reason;
};

struct ClockImportResult {
    int added = 0;
    int alreadyThere = 0;
    std::vector<SkippedLine> skipped;   // lines that do not read; nothing of them is written
};

// A time clock writes some 27 characters a movement: a file above this is not one.
inline constexpr qint64 kMaxClockFileBytes = 16 * 1024 * 1024;
// The file's bytes, its size checked before reading; a file too large or unreadable is
// refused with InputError naming it.
QByteArray readClockFile(const QString& path);

// The file's lines: UTF-8 (a byte-order mark dropped), line ends \n or \r\n, empty lines
// dropped at the end only so that line numbers stay those of the file.
QStringList clockFileLines(const QByteArray& bytes);

// All readable lines in one transaction under the attendance lock: the whole file or
// nothing, and a second import of the same file adds nothing. Needs the right to add
// movements (InputError otherwise, nothing written).
ClockImportResult importClockLines(Database& db, AppState& state, const QStringList& lines, int kind);

// "line n: reason — text" lines for the window's memo.
QStringList skippedReport(const ClockImportResult& r);

}  // namespace clinic::staff::attendance
