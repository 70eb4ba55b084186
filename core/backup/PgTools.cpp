#include "core/backup/PgTools.h"
#include "core/db/QuotedName.h"
#include "core/backup/BackupFile.h"
#include "core/backup/BackupSeal.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryFile>
#include <functional>

namespace clinic::backup::pg {

namespace {

QStringList connectionArgs(const ConnectionParams& p, const QString& database) {
    QStringList a{QStringLiteral("--no-password")};
    if (!p.host.isEmpty()) a << QStringLiteral("--host=") + p.host;
    if (p.port > 0) a << QStringLiteral("--port=") + QString::number(p.port);
    if (!p.osAuthentication && !p.user.isEmpty()) a << QStringLiteral("--username=") + p.user;
    a << QStringLiteral("--dbname=") + database;
    return a;
}

// The tool's error output: only what says what went wrong, not the verbose progress lines.
QString errorLines(const QStringList& lines) {
    QStringList kept;
    for (const QString& l : lines)
        if (l.contains(QLatin1String("error:"), Qt::CaseInsensitive) || l.contains(QLatin1String("detail:"), Qt::CaseInsensitive) ||
            l.contains(QLatin1String("hint:"), Qt::CaseInsensitive) || l.contains(QLatin1String("FATAL")) ||
            !l.contains(QLatin1String(": ")))
            kept << l;
    return (kept.isEmpty() ? lines.mid(qMax(0, int(lines.size()) - 5)) : kept).join('\n').trimmed();
}

// out: the tool's standard output, when wanted. onLine: each line of its error output as it
// comes (the verbose progress of pg_dump). A stop ends the tool.
QString run(const QString& program, const QStringList& args, const ConnectionParams& p, progress::Progress& progress,
            QByteArray* out = nullptr, const std::function<void(const QString&)>& onLine = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    // Created readable by this user only (libpq ignores a password file others may read);
    // removed when the tool has finished.
    QTemporaryFile passFile;
    if (!p.osAuthentication) {
        if (!passFile.open()) return QStringLiteral("cannot create a password file: ") + passFile.errorString();
        passFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        passFile.write(passwordFileLine(p.password));
        passFile.flush();
        env.insert(QStringLiteral("PGPASSFILE"), passFile.fileName());
    }
    QProcess proc;
    proc.setProcessEnvironment(env);
    if (!out) proc.setStandardOutputFile(QProcess::nullDevice());
    proc.setProgram(program);
    proc.setArguments(args);
    proc.start();
    if (!proc.waitForStarted()) return program + QStringLiteral(": ") + proc.errorString();
    proc.closeWriteChannel();
    QStringList errLines;
    QByteArray pending;
    const auto takeLines = [&] {
        pending += proc.readAllStandardError();
        qsizetype nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromLocal8Bit(pending.left(nl)).trimmed();
            pending.remove(0, nl + 1);
            if (line.isEmpty()) continue;
            if (onLine) onLine(line);
            errLines << line;
            if (errLines.size() > 400) errLines.removeFirst();
        }
    };
    // Read as it runs: the output is never left to fill a pipe, and a stop is heard.
    for (;;) {
        if (progress.stopRequested()) {
            proc.kill();
            proc.waitForFinished(-1);
            return progress::stoppedText();
        }
        if (proc.waitForFinished(100) || proc.state() == QProcess::NotRunning) break;
        if (out) *out += proc.readAllStandardOutput();
        takeLines();
    }
    if (out) *out += proc.readAllStandardOutput();
    pending += '\n';
    takeLines();
    const QString err = errorLines(errLines);
    if (proc.exitStatus() != QProcess::NormalExit)
        return program + QStringLiteral(" stopped: ") + (err.isEmpty() ? proc.errorString() : err);
    if (proc.exitCode() != 0)
        return err.isEmpty() ? QStringLiteral("%1 failed with exit code %2").arg(program).arg(proc.exitCode()) : err;
    return {};
}

}  // namespace

QByteArray passwordFileLine(const QString& password) {
    QString escaped = password;
    escaped.replace('\\', QStringLiteral("\\\\")).replace(':', QStringLiteral("\\:"));
    return "*:*:*:*:" + escaped.toUtf8() + "\n";
}

QString dump(const ConnectionParams& p, const QString& path, int tables, progress::Progress& progress) {
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    // pg_dump opens the file it is given without changing its mode.
    if (const QString e = createOwnerOnlyFile(part); !e.isEmpty()) return e;
    // A table locked exclusively by another workstation fails the dump after a minute
    // instead of holding the program (and the scheduler) without end.
    QStringList args{QStringLiteral("--format=custom"), QStringLiteral("--lock-wait-timeout=60000"),
                     QStringLiteral("--verbose"), QStringLiteral("--file=") + part};
    // Quoted: the option takes a pattern, in which case is folded and '*', '?' and '.' are wildcards.
    if (!p.schema.isEmpty()) args << QStringLiteral("--schema=") + quoteIdentifier(p.schema);
    args << connectionArgs(p, p.database);
    int dumped = 0;
    progress.report(0, tables, QStringLiteral("نسخه پشتيبان"));
    QString error = run(QStringLiteral("pg_dump"), args, p, progress, nullptr, [&](const QString& line) {
        // "pg_dump: dumping contents of table \"s.t\"": one more table done.
        if (!line.contains(QLatin1String("dumping contents of table"))) return;
        ++dumped;
        progress.report(dumped, qMax(tables, dumped), QStringLiteral("جدول ") + progress::countText(dumped, tables));
    });
    // The tool said it finished; the file must say so too before it counts as a backup.
    if (error.isEmpty() && kindOfFile(part) != FileKind::PostgresDump)
        error = QStringLiteral("pg_dump wrote no dump to %1").arg(path);
    if (error.isEmpty()) progress.report(0, 0, QStringLiteral("مهر كردن فايل پشتيبان"));
    if (error.isEmpty()) error = sealFile(part);
    if (error.isEmpty()) error = moveIntoPlace(part, path);
    if (error.isEmpty()) {
        progress.report(qMax(tables, dumped), qMax(tables, dumped));
        return {};
    }
    QFile::remove(part);
    return error;
}

QString list(const QString& path, QByteArray* listing, progress::Progress& progress) {
    return run(QStringLiteral("pg_restore"), {QStringLiteral("--list"), path}, ConnectionParams{}, progress, listing);
}

QString dataScript(const QString& path, const QString& script, progress::Progress& progress) {
    return run(QStringLiteral("pg_restore"), {QStringLiteral("--data-only"), QStringLiteral("--file=") + script, path},
               ConnectionParams{}, progress);
}

QString tableScript(const QString& path, const QString& table, const QString& script, progress::Progress& progress) {
    return run(QStringLiteral("pg_restore"),
               {QStringLiteral("--data-only"), QStringLiteral("--table=") + table, QStringLiteral("--file=") + script, path},
               ConnectionParams{}, progress);
}

QString runScript(const ConnectionParams& p, const QString& script, progress::Progress& progress) {
    QStringList args{QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"), QStringLiteral("--single-transaction"),
                     QStringLiteral("--set=ON_ERROR_STOP=1"), QStringLiteral("--file=") + script};
    args << connectionArgs(p, p.database);
    return run(QStringLiteral("psql"), args, p, progress);
}

}  // namespace clinic::backup::pg
