/*
 * Tells backup files apart by their first bytes and guards what may be restored into, deleted or
 * overwritten. The refusal functions return a message for the user, and the two file functions an
 * error text; in both cases empty means go on. A writer uses createOwnerOnlyFile before the data
 * and moveIntoPlace after it.
 */
#include "core/backup/BackupFile.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace clinic::backup {

FileKind kindOfFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return FileKind::Unknown;
    const QByteArray head = f.read(16);
    // The length 16 is given because the signature ends in a zero byte: without it the array would
    // stop at 15 bytes and never equal the 16 read. A shorter or unreadable file ends as Unknown.
    if (head == QByteArray("SQLite format 3\0", 16)) return FileKind::Sqlite;
    if (head.startsWith("PGDMP")) return FileKind::PostgresDump;
    return FileKind::Unknown;
}

QString refusalFor(Engine engine, FileKind kind) {
    if (kind == FileKind::Unknown)
        return QStringLiteral(" اين فايل، فايل پشتيبان اين برنامه نيست و بازيابي نمي شود ");
    if (engine == Engine::Sqlite && kind == FileKind::PostgresDump)
        return QStringLiteral(" اين فايل پشتيبان پايگاه داده PostgreSQL است و در پايگاه داده SQLite اين برنامه بازيابي نمي شود ");
    if (engine == Engine::Postgres && kind == FileKind::Sqlite)
        return QStringLiteral(" اين فايل پشتيبان پايگاه داده SQLite است و در پايگاه داده PostgreSQL اين برنامه بازيابي نمي شود ");
    return {};
}

QString refusalToDelete(const ConnectionParams& live, const QString& path) {
    const QFileInfo chosen(path);
    if (!chosen.isFile()) return QStringLiteral(" فايل انتخاب شده وجود ندارد ");
    // Canonical paths resolve symbolic links, so a link to the live database is refused too. The
    // kind check below would let it through, since the live file is itself an SQLite file.
    if (live.engine == Engine::Sqlite && chosen.canonicalFilePath() == QFileInfo(live.sqliteFile).canonicalFilePath())
        return QStringLiteral(" اين فايل پايگاه داده در حال استفاده برنامه است و حذف نمي شود ");
    if (kindOfFile(path) == FileKind::Unknown) return QStringLiteral(" اين فايل، فايل پشتيبان اين برنامه نيست و حذف نمي شود ");
    return {};
}

QString createOwnerOnlyFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    // An existing file keeps its mode through open(): it is closed here.
    const int rc = ::fchmod(fd, 0600);
    // Kept before close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (rc != 0) return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err)));
    return {};
}

QString moveIntoPlace(const QString& part, const QString& path) {
    // rename replaces an existing target in one step, but only within one file system; that is why
    // the part must lie beside its target.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) == 0) return {};
    const QString error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    QFile::remove(part);
    return error;
}

}  // namespace clinic::backup
