#include "messaging/queue_list/FileQueue.h"
#include "core/db/Database.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/text/Windows1256.h"
#include "messaging/SmsQueue.h"

#include <QFile>
#include <QStringDecoder>

namespace clinic::queuelist {

bool readNumberLines(const QString& fileName, QStringList& lines, QString& error) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = text::fromWindows1256(bytes);
    text.replace("\r\n", "\n").replace('\r', '\n');
    if (text.endsWith('\n')) text.chop(1);
    lines = text.isEmpty() ? QStringList() : text.split('\n');
    return true;
}

// The number is the line's first eleven characters; blanks before it are not part of it
// (a number indented in the file would otherwise lose its last digits).
QString numberOfLine(const QString& line) { return toLatinDigits(line.trimmed().left(11)).trimmed(); }

int queueFromLines(Database& db, const AppState& state, const QStringList& lines, const QString& text) {
    const QString msg = text.trimmed().left(sms::MessageWidth);
    Transaction tx(db);
    const sms::SendWindow w = sms::generatorWindow(db, state.Program_Tarikh);
    int n = 0;
    for (const QString& line : lines) {
        db.exec("INSERT INTO auto_sms (SMS_Mobile, SMS_MSG, code_bimar, code_babat, code_pezeshk, code_shift, tarikh, "
                "saat, SendAnswer, sdate, edate, stime, etime) VALUES (?,?,0,?,0,?,?,'00:01',0,?,?,?,?)",
                {numberOfLine(line), msg, Heading_FromFile, state.Program_Code_Shift, state.Program_Tarikh, w.sdate,
                 w.edate, w.stime, w.etime});
        ++n;
    }
    tx.commit();
    return n;
}

}  // namespace clinic::queuelist
