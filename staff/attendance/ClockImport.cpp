/*
 * Reads a time clock's file into lines and stores the readable ones as movements in a single
 * transaction. The steps run in order: readClockFile, clockFileLines, importClockLines, then
 * skippedReport for the lines that parseClockLine refused.
 */
#include "staff/attendance/ClockImport.h"
#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "staff/attendance/AttendanceRights.h"
#include "staff/attendance/AttendanceStore.h"
#include "staff/attendance/ClockLine.h"

#include <QFile>

namespace clinic::staff::attendance {

QByteArray readClockFile(const QString& path) {
    QFile f(path);
    // A path that does not exist has size 0 here and is refused by open() below.
    if (f.size() > kMaxClockFileBytes)
        throw InputError(QStringLiteral(" فایل ساعت حضور و غیاب بزرگتر از %1 مگابایت است : ").arg(kMaxClockFileBytes >> 20) +
                         path);
    if (!f.open(QIODevice::ReadOnly)) throw InputError(f.errorString() + QStringLiteral(" : ") + path);
    // The read stays bounded even if the file grows after the size check.
    return f.read(kMaxClockFileBytes + 1);
}

QStringList clockFileLines(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QStringList lines = text.split('\n');
    for (QString& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    return lines;
}

ClockImportResult importClockLines(Database& db, AppState& state, const QStringList& lines, int kind) {
    // The file's rows are new movements, as if typed by hand: the same right.
    require(state, Action::Add);
    ClockImportResult r;
    Transaction t(db);
    lockMovements(db);
    for (int i = 0; i < lines.size(); ++i) {
        // A blank line between records is no movement and no fault.
        if (lines[i].trimmed().isEmpty()) continue;
        const ClockLine l = parseClockLine(lines[i]);
        if (!l.ok) {
            r.skipped.push_back({i + 1, lines[i], l.reason});
            continue;
        }
        // The lookup also sees rows added earlier in this transaction, so a line repeated in the
        // file counts once as added and then as alreadyThere.
        if (addMovementLocked(db, state, l.codePerson, l.tarikh, l.saat, Clock, kind))
            ++r.added;
        else
            ++r.alreadyThere;
    }
    t.commit();
    return r;
}

QStringList skippedReport(const ClockImportResult& r) {
    QStringList out;
    // arg() with two texts fills both places in one pass, so a %3 inside the reason is not
    // mistaken for a placeholder.
    for (const SkippedLine& s : r.skipped)
        out << QStringLiteral("سطر %1 : %2 — %3").arg(s.number).arg(s.reason, s.text);
    return out;
}

}  // namespace clinic::staff::attendance
