#include "core/log/Trace.h"
#include "core/db/Database.h"
#include "core/export/XlsxExport.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"
#include "core/time/Clock.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QTextStream>

namespace clinic {

namespace {
QMutex& mutex() { static QMutex m; return m; }
trace::Sink& sink() { static trace::Sink s; return s; }

bool isBlankOrControl(QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; }

QString trimmedText(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && isBlankOrControl(text[b])) ++b;
    while (e > b && isBlankOrControl(text[e - 1])) --e;
    return text.mid(b, e - b);
}

void appendToFile(const QString& path, const QStringList& lines) {
    QFile f(path);
    // Traces carry statements with patients' data: the owner's only.
    if (!f.open(QIODevice::Append | QIODevice::Text, paths::kOwnerOnlyFile)) return;
    QTextStream out(&f);
    for (const QString& l : lines) out << l << '\n';
}
}  // namespace

void Add_Debug_Log(const AppState& state, const QString& text) {
    if (state.Program_Debug) trace::write(text);
}

namespace trace {

void write(const QString& text) {
    const QStringList lines = trace::linesFor(text);
    trace::Sink s;
    {
        QMutexLocker lock(&mutex());
        s = sink();
        appendToFile(trace::traceFilePath(), lines);
    }
    if (s) s(lines);
}

void setSink(Sink s) {
    QMutexLocker lock(&mutex());
    sink() = std::move(s);
}

QStringList linesFor(const QString& text) {
    QStringList lines;
    lines << Clock::now().toString("HH:mm:ss");
    lines << trimmedText(redactSecrets(text)).split(QRegularExpression("\r\n|\n|\r"));
    lines << QStringLiteral("  ");
    return lines;
}

QString redactSecrets(const QString& text) {
    // A name that says "secret" followed by = or : and a value (quoted or up to the next
    // blank, ';' or ','). A bound placeholder "?" is not a value and stays.
    static const QRegularExpression re(
        R"((\w*(?:password|passwd|pwd|secret|token|api_?key|libkey)\w*)(\s*[=:]\s*)('[^']*'|"[^"]*"|[^\s;,'")]+))",
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(3) == "?") continue;
        out += text.mid(last, m.capturedStart(0) - last);
        out += m.captured(1) + m.captured(2) + "***";
        last = m.capturedEnd(0);
    }
    out += text.mid(last);
    return out;
}

QString traceFilePath() {
    return paths::debugFolder() + "trace_" + Clock::now().toString("yyyyMMdd") + ".txt";
}

QString saveMemoToFile(const QString& memoText) {
    const QString dated = paths::debugFolder() + Stamp_Tarikh_Miladi();
    paths::makePrivateFolder(dated);
    const QString stem = dated + "/_Trace_" + Stamp_Tarikh_Saat_Miladi();
    // Two saves within one second keep both memos.
    QString path = stem + ".txt";
    for (int n = 2; QFileInfo::exists(path); ++n) path = stem + '_' + QString::number(n) + ".txt";
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Text, paths::kOwnerOnlyFile)) {
        QTextStream out(&f);
        out << redactSecrets(memoText);
    }
    return path;
}

void installSqlTrace(Database& db, const AppState& state) {
    const AppState* st = &state;
    db.setTraceHook([st](const QString& sql) { Add_Debug_Log(*st, sql); });
}

}  // namespace trace
}  // namespace clinic
