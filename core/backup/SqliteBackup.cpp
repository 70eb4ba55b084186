#include "core/backup/SqliteBackup.h"
#include "core/backup/BackupFile.h"
#include "core/db/Database.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSqlDriver>
#include <QThread>
#include <sqlite3.h>

namespace clinic::backup::sqlite {

namespace {

// How long a copy waits for a writer of another workstation to let go of the file.
constexpr int kBusyWaitMs = 30000;

sqlite3* nativeHandle(Database& db) {
    const QVariant v = db.handle().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

QString errorOf(sqlite3* h) { return h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("out of memory"); }

// One file opened for the copy, closed whatever happens.
struct File {
    sqlite3* h = nullptr;
    ~File() { sqlite3_close_v2(h); }
    QString open(const QString& path, int flags) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags, nullptr) != SQLITE_OK) return errorOf(h);
        sqlite3_busy_timeout(h, kBusyWaitMs);
        return {};
    }
};

// Copies every page of `from` into `to` in one step; a lock held by another writer is
// waited for. The destination's transaction is rolled back on any error.
QString copy(sqlite3* to, sqlite3* from) {
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b) return errorOf(to);
    int rc = SQLITE_OK;
    const QDeadlineTimer deadline(kBusyWaitMs);
    do {
        rc = sqlite3_backup_step(b, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) QThread::msleep(100);
    } while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && !deadline.hasExpired());
    const int finish = sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) return QString::fromUtf8(sqlite3_errstr(rc));
    if (finish != SQLITE_OK) return errorOf(to);
    return {};
}

QString execOn(sqlite3* h, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) == SQLITE_OK) return {};
    const QString text = QString::fromUtf8(err ? err : sqlite3_errmsg(h));
    sqlite3_free(err);
    return text;
}

// The first column of each row of a statement, as text.
QStringList column(sqlite3* h, const char* sql, QString* error) {
    QStringList out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
        *error = errorOf(h);
        return out;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    if (rc != SQLITE_DONE) *error = errorOf(h);
    sqlite3_finalize(st);
    return out;
}

}  // namespace

QString backupTo(Database& db, const QString& path) {
    sqlite3* live = nativeHandle(db);
    if (!live) return QStringLiteral("no SQLite connection");
    // Written beside the target first: a failed copy never leaves a file that looks whole.
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    QString error;
    {
        File out;
        error = out.open(part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (error.isEmpty()) error = copy(out.h, live);
        if (error.isEmpty()) error = execOn(out.h, "PRAGMA journal_mode=DELETE");
    }
    if (error.isEmpty()) return moveIntoPlace(part, path);
    QFile::remove(part);
    return error;
}

QString verify(const QString& path) {
    const QString refused = QStringLiteral(" فايل انتخاب شده فايل پشتيبان سالم اين برنامه نيست ");
    File in;
    QString error = in.open(path, SQLITE_OPEN_READONLY);
    if (!error.isEmpty()) return refused + "\n" + error;
    const QStringList check = column(in.h, "PRAGMA integrity_check", &error);
    if (!error.isEmpty()) return refused + "\n" + error;
    if (check != QStringList{QStringLiteral("ok")}) return refused + "\n" + check.mid(0, 5).join('\n');
    const QStringList setting =
        column(in.h, "SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = 'setting'", &error);
    if (!error.isEmpty()) return refused + "\n" + error;
    if (setting.isEmpty()) return refused;
    return {};
}

QString restoreFrom(Database& db, const QString& path) {
    sqlite3* live = nativeHandle(db);
    if (!live) return QStringLiteral("no SQLite connection");
    File in;
    QString error = in.open(path, SQLITE_OPEN_READONLY);
    if (error.isEmpty()) error = copy(live, in.h);
    return error;
}

}  // namespace clinic::backup::sqlite
