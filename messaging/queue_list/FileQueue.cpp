/*
 * Turns a text file of mobile numbers into rows of auto_sms. readNumberLines checks the limits and
 * decodes the file; its lines go to queueFromLines only when it returned true. There numberOfLine
 * cuts the number out of each line and isUsableNumber decides whether a row is inserted or the
 * line is put on the refused list, which refusedLinesText then words for display.
 */
#include "messaging/queue_list/FileQueue.h"
#include "core/db/Database.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/text/TextChecks.h"
#include "core/text/Windows1256.h"
#include "messaging/SmsQueue.h"

#include <QFile>
#include <QStringDecoder>

namespace clinic::messaging::queuelist {

bool readNumberLines(const QString& fileName, QStringList& lines, QString& error) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    if (f.size() > kMaxFileBytes) {
        error = QStringLiteral("فايل «%1» بيش از %2 مگابايت است؛ خوانده نشد").arg(fileName).arg(kMaxFileBytes >> 20);
        return false;
    }
    QByteArray bytes = f.readAll();
    // In the Windows-1256 reading these three bytes would become characters at the start of the
    // first line and push digits out of its first eleven.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    // Stateless makes a sequence cut off at the end of the data an error at once, instead of
    // waiting for more bytes; hasError relies on that to choose the fallback.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = text::fromWindows1256(bytes);
    // The pair must go first, or each "\r\n" would turn into two breaks and shift the line numbers
    // reported for refused lines.
    text.replace("\r\n", "\n").replace('\r', '\n');
    if (text.endsWith('\n')) text.chop(1);
    // With the final break gone, n breaks mean n + 1 lines: 99,999 breaks are exactly the 100,000
    // lines allowed.
    if (text.count('\n') >= kMaxFileLines) {
        error = QStringLiteral("فايل «%1» بيش از %2 سطر دارد؛ خوانده نشد").arg(fileName).arg(kMaxFileLines);
        return false;
    }
    // Splitting an empty text would give one empty line, not none.
    lines = text.isEmpty() ? QStringList() : text.split('\n');
    return true;
}

bool isUsableNumber(const QString& number) {
    if (number.size() != 11 || !number.startsWith(QLatin1StringView("09"))) return false;
    // Accepts ASCII digits only, so Persian digits must already have been converted by
    // numberOfLine.
    for (QChar c : number)
        if (c < '0' || c > '9') return false;
    return true;
}

QString refusedLinesText(const QStringList& refused) {
    constexpr int shown = 20;
    QString t = QStringLiteral("%1 سطر فايل شماره موبايل درست ندارد و در صف قرار نگرفت :").arg(refused.size());
    for (int i = 0; i < refused.size() && i < shown; ++i) t += '\n' + refused[i];
    // The heading counts every refused line while the list stops at twenty: 23 refused lines show
    // 20 and then "...".
    if (refused.size() > shown) t += QStringLiteral("\n...");
    return t;
}

// The number is the line's first eleven characters; blanks before it are not part of it
// (a number indented in the file would otherwise lose its last digits).
QString numberOfLine(const QString& line) { return toLatinDigits(line.trimmed().left(11)).trimmed(); }

FileQueueResult queueFromLines(Database& db, const AppState& state, const QStringList& lines, const QString& text) {
    const QString msg = text.trimmed().left(messaging::sms::MessageWidth);
    Transaction tx(db);
    // Read once before the loop, so all rows of the file share one sending window.
    const messaging::sms::SendWindow w = messaging::sms::generatorWindow(db, state.Program_Tarikh);
    FileQueueResult out;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Skipped lines still advance i, so the number in a refused entry is the line's place in
        // the file.
        if (line.trimmed().isEmpty()) continue;
        const QString number = numberOfLine(line);
        if (!isUsableNumber(number)) {
            out.refused << QStringLiteral("سطر %1 : %2").arg(i + 1).arg(text::leftChars(line.trimmed(), 40));
            continue;
        }
        // The nine placeholders are bound in column order. code_bimar and code_pezeshk are 0
        // because a line supplies nothing but a number.
        db.exec("INSERT INTO auto_sms (SMS_Mobile, SMS_MSG, code_bimar, code_babat, code_pezeshk, code_shift, tarikh, "
                "saat, SendAnswer, sdate, edate, stime, etime) VALUES (?,?,0,?,0,?,?,'00:01',0,?,?,?,?)",
                {number, msg, Heading_FromFile, state.Program_Code_Shift, state.Program_Tarikh, w.sdate,
                 w.edate, w.stime, w.etime});
        ++out.queued;
    }
    tx.commit();
    return out;
}

}  // namespace clinic::messaging::queuelist
