#include "core/backup/PgTools.h"
#include "core/db/QuotedName.h"
#include "core/backup/BackupFile.h"
#include "core/backup/BackupSeal.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryFile>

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

// out: the tool's standard output, when wanted.
QString run(const QString& program, const QStringList& args, const ConnectionParams& p, QByteArray* out = nullptr) {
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
    proc.waitForFinished(-1);
    if (out) *out = proc.readAllStandardOutput();
    const QString err = QString::fromLocal8Bit(proc.readAllStandardError()).trimmed();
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

QString dump(const ConnectionParams& p, const QString& path) {
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    // A table locked exclusively by another workstation fails the dump after a minute
    // instead of holding the program (and the scheduler) without end.
    QStringList args{QStringLiteral("--format=custom"), QStringLiteral("--lock-wait-timeout=60000"),
                     QStringLiteral("--file=") + part};
    // Quoted: the option takes a pattern, in which case is folded and '*', '?' and '.' are wildcards.
    if (!p.schema.isEmpty()) args << QStringLiteral("--schema=") + quoteIdentifier(p.schema);
    args << connectionArgs(p, p.database);
    QString error = run(QStringLiteral("pg_dump"), args, p);
    // The tool said it finished; the file must say so too before it counts as a backup.
    if (error.isEmpty() && kindOfFile(part) != FileKind::PostgresDump)
        error = QStringLiteral("pg_dump wrote no dump to %1").arg(path);
    if (error.isEmpty()) error = sealFile(part);
    if (error.isEmpty()) return moveIntoPlace(part, path);
    QFile::remove(part);
    return error;
}

QString list(const QString& path, QByteArray* listing) {
    return run(QStringLiteral("pg_restore"), {QStringLiteral("--list"), path}, ConnectionParams{}, listing);
}

QString dataScript(const QString& path, const QString& script) {
    return run(QStringLiteral("pg_restore"),
               {QStringLiteral("--data-only"), QStringLiteral("--file=") + script, path}, ConnectionParams{});
}

QString runScript(const ConnectionParams& p, const QString& script) {
    QStringList args{QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"), QStringLiteral("--single-transaction"),
                     QStringLiteral("--set=ON_ERROR_STOP=1"), QStringLiteral("--file=") + script};
    args << connectionArgs(p, p.database);
    return run(QStringLiteral("psql"), args, p);
}

}  // namespace clinic::backup::pg
