#include "core/log/SupportLog.h"
#include "core/db/StatementFailures.h"
#include "core/log/Trace.h"
#include "core/state/Paths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

#include <atomic>

namespace clinic::supportlog {

namespace {

QMutex& fileMutex() {
    static QMutex m;
    return m;
}
std::atomic<qint64> g_cap{kDefaultCap};
std::atomic<int> g_kept{kDefaultKept};

QString rotated(const QString& path, int n) { return path + '.' + QString::number(n); }

// errors.log -> .1 -> .2 …; the oldest beyond the kept number goes.
void rotate(const QString& path) {
    const int kept = g_kept.load();
    QFile::remove(rotated(path, kept));
    for (int n = kept - 1; n >= 1; --n)
        if (QFile::exists(rotated(path, n))) QFile::rename(rotated(path, n), rotated(path, n + 1));
    if (kept >= 1) QFile::rename(path, rotated(path, 1));
    else QFile::remove(path);
}

QtMessageHandler g_previousQtHandler = nullptr;

void qtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) {
        static const char* const names[] = {"debug", "warning", "critical", "fatal", "info"};
        const int i = int(type);
        write(QStringLiteral("Qt %1: %2").arg(QLatin1String(i >= 0 && i < 5 ? names[i] : "message"), message));
    }
    if (g_previousQtHandler) g_previousQtHandler(type, context, message);
}

}  // namespace

QString filePath() { return paths::debugFolder() + QStringLiteral("errors.log"); }

void setLimits(qint64 capBytes, int kept) {
    g_cap = capBytes;
    g_kept = kept;
}

void write(const QString& text) {
    // A warning raised while the log itself is written would come back here.
    thread_local bool writing = false;
    if (writing) return;
    writing = true;
    struct Done { ~Done() { writing = false; } } done;
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QString body = trace::redactSecrets(text).trimmed();
    body.replace(breaks, QStringLiteral("\n    "));
    const QByteArray entry = (QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                              QStringLiteral("  ") + body + '\n').toUtf8();
    QMutexLocker lock(&fileMutex());
    const QString path = filePath();
    const qint64 size = QFileInfo(path).size();
    if (size > 0 && size + entry.size() > g_cap.load()) rotate(path);
    QFile f(path);
    if (!f.open(QIODevice::Append)) return;
    // The program's umask already closes new files; a log made before (or copied in) is
    // closed here, since it names patients' codes and the database's structure.
    if (f.permissions() != paths::kOwnerOnlyFile) f.setPermissions(paths::kOwnerOnlyFile);
    f.write(entry);
}

namespace {
std::atomic<bool> g_qtInstalled{false};
}

void installQtMessages() {
    if (g_qtInstalled.exchange(true)) return;
    g_previousQtHandler = qInstallMessageHandler(qtMessage);
}

void removeQtMessages() {
    if (!g_qtInstalled.exchange(false)) return;
    qInstallMessageHandler(g_previousQtHandler);
    g_previousQtHandler = nullptr;
}

void installStatementFailures() {
    statementfailures::setObserver([](const QString& error, const QString& sql) {
        // The statement's text only: its values are bound, never part of it.
        write(QStringLiteral("statement failed: ") + error.trimmed() + (sql.isEmpty() ? QString() : "\n  SQL: " + sql));
    });
}

}  // namespace clinic::supportlog
