#include "core/backup/SqliteBackup.h"
#include "core/backup/BackupFile.h"
#include "core/backup/BackupSeal.h"
#include "core/backup/SchemaDiff.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <sqlite3.h>

namespace clinic::backup::sqlite {

namespace {

// How long a copy waits for a writer of another workstation to let go of the file.
constexpr int kBusyWaitMs = 30000;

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

// Pages per step: a few megabytes at the usual page size, so progress moves and a stop is
// heard within a fraction of a second.
constexpr int kPagesPerStep = 1024;

// Copies every page of `from` into `to`, kPagesPerStep at a time; a lock held by another
// writer is waited for. The destination's write transaction lasts from the first step to the
// last: on any error, or a stop, it is rolled back and the destination stays as it was.
QString copy(sqlite3* to, sqlite3* from, progress::Progress& progress, const QString& text) {
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b) return errorOf(to);
    int rc = SQLITE_OK;
    QDeadlineTimer deadline(kBusyWaitMs);
    for (;;) {
        if (progress.stopRequested()) {
            sqlite3_backup_finish(b);
            return progress::stoppedText();
        }
        rc = sqlite3_backup_step(b, kPagesPerStep);
        if (rc == SQLITE_OK || rc == SQLITE_DONE) {
            const int total = sqlite3_backup_pagecount(b);
            progress.report(total - sqlite3_backup_remaining(b), total, text);
            if (rc == SQLITE_DONE) break;
            deadline.setRemainingTime(kBusyWaitMs);
            continue;
        }
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && !deadline.hasExpired()) {
            QThread::msleep(100);
            continue;
        }
        break;
    }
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

QString backupTo(const QString& liveFile, const QString& path, progress::Progress& progress, const QString& text) {
    // Written beside the target first: a failed copy never leaves a file that looks whole.
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    QString error = createOwnerOnlyFile(part);
    if (!error.isEmpty()) return error;
    {
        File live, out;
        error = live.open(liveFile, SQLITE_OPEN_READONLY);
        // One snapshot for the whole copy: without the read transaction, a write of another
        // workstation between two steps would start the copy over (in WAL mode the writers
        // go on meanwhile).
        if (error.isEmpty()) error = execOn(live.h, "BEGIN");
        if (error.isEmpty()) column(live.h, "SELECT count(*) FROM sqlite_master", &error);
        if (error.isEmpty()) error = out.open(part, SQLITE_OPEN_READWRITE);
        if (error.isEmpty()) error = copy(out.h, live.h, progress, text);
        if (error.isEmpty()) error = execOn(out.h, "PRAGMA journal_mode=DELETE");
    }
    if (error.isEmpty()) progress.report(0, 0, QStringLiteral("مهر كردن فايل پشتيبان"));
    if (error.isEmpty()) error = sealFile(part);
    if (error.isEmpty()) return moveIntoPlace(part, path);
    QFile::remove(part);
    return error;
}

namespace {

// Every object of the file's schema by "type name", with its statement in one spacing. The
// engine's own bookkeeping (sequence counters, statistics, indexes of key constraints)
// follows from the tables and is left out.
QHash<QString, QString> objectsOf(sqlite3* h, QString* error) {
    QHash<QString, QString> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT type, name, sql FROM sqlite_master", -1, &st, nullptr) != SQLITE_OK) {
        *error = errorOf(h);
        return out;
    }
    static const QRegularExpression internal(QStringLiteral("^sqlite_(sequence|stat\\d|autoindex_.*)$"));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto text = [&](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
        const QString name = text(1);
        if (internal.match(name.toLower()).hasMatch()) continue;
        out.insert(text(0) + ' ' + name, text(2).simplified());
    }
    if (rc != SQLITE_DONE) *error = errorOf(h);
    sqlite3_finalize(st);
    // The columns too, so that a refusal names the column that differs, not only its table.
    const QStringList columns = column(h,
        "SELECT m.name || '.' || c.name FROM sqlite_master m, pragma_table_xinfo(m.name) c "
        "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", error);
    for (const QString& c : columns) out.insert(QStringLiteral("column ") + c, {});
    return out;
}

QSet<QString> stepsOf(sqlite3* h, QString* error) {
    QSet<QString> out;
    for (const QString& s : column(h, "SELECT subsystem || ' ' || number FROM schema_migrations", error)) out.insert(s);
    return out;
}

// A file from outside is read with the engine's guards up: no writes to its internals, and
// nothing in its schema may call functions that are unsafe to run from a schema.
QString openGuarded(File& f, const QString& path) {
    QString error = f.open(path, SQLITE_OPEN_READONLY);
    if (!error.isEmpty()) return error;
    sqlite3_db_config(f.h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(f.h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return {};
}

}  // namespace

QString checkAgainstProgram(const QString& path, const QString& programFile) {
    const QString refused = QStringLiteral(" فايل انتخاب شده فايل پشتيبان سالم اين برنامه نيست ");
    File own, in;
    QString error = own.open(programFile, SQLITE_OPEN_READONLY);
    if (!error.isEmpty()) return error;
    if (!(error = openGuarded(in, path)).isEmpty()) return refused + "\n" + error;
    const QHash<QString, QString> program = objectsOf(own.h, &error);
    if (!error.isEmpty()) return error;
    const QHash<QString, QString> file = objectsOf(in.h, &error);
    if (!error.isEmpty()) return refused + "\n" + error;
    // The version first: a backup of another version differs in its tables too, and the
    // version is what the user can act on.
    const QString steps = QStringLiteral("table schema_migrations");
    if (file.contains(steps) && file.value(steps) == program.value(steps)) {
        const QSet<QString> fileSteps = stepsOf(in.h, &error);
        if (!error.isEmpty()) return refused + "\n" + error;
        const QSet<QString> programSteps = stepsOf(own.h, &error);
        if (!error.isEmpty()) return error;
        if (const QString v = versionRefusal(programSteps, fileSteps); !v.isEmpty()) return v;
    }
    ShapeDifferences d;
    d.compare(program, file);
    return shapeRefusal(d);
}

QString verify(const QString& path, progress::Progress& progress) {
    const QString refused = QStringLiteral(" فايل انتخاب شده فايل پشتيبان سالم اين برنامه نيست ");
    File in;
    QString error = openGuarded(in, path);
    if (!error.isEmpty()) return refused + "\n" + error;
    // The check of a large file takes a while: it is interrupted when the user stops.
    progress.report(0, 0, QStringLiteral("بررسي سلامت فايل"));
    sqlite3_progress_handler(
        in.h, 100000, [](void* p) { return static_cast<progress::Progress*>(p)->stopRequested() ? 1 : 0; }, &progress);
    const QStringList check = column(in.h, "PRAGMA integrity_check", &error);
    if (progress.stopRequested()) return progress::stoppedText();
    if (!error.isEmpty()) return refused + "\n" + error;
    if (check != QStringList{QStringLiteral("ok")}) return refused + "\n" + check.mid(0, 5).join('\n');
    const QStringList setting =
        column(in.h, "SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = 'setting'", &error);
    if (!error.isEmpty()) return refused + "\n" + error;
    if (setting.isEmpty()) return refused;
    return {};
}

int programVersionOf(const QString& path) {
    File in;
    if (!openGuarded(in, path).isEmpty()) return 0;
    QString error;
    const QStringList v = column(in.h, "SELECT version FROM setting", &error);
    return error.isEmpty() && !v.isEmpty() ? v.first().toInt() : 0;
}

QSet<QString> migrationSteps(const QString& path, QString* error) {
    File in;
    if (const QString e = openGuarded(in, path); !e.isEmpty()) {
        *error = e;
        return {};
    }
    return stepsOf(in.h, error);
}

QString restoreFrom(const QString& liveFile, const QString& path, progress::Progress& progress) {
    File live, in;
    QString error = in.open(path, SQLITE_OPEN_READONLY);
    if (error.isEmpty()) error = live.open(liveFile, SQLITE_OPEN_READWRITE);
    if (error.isEmpty()) error = copy(live.h, in.h, progress, QStringLiteral("بازيابي پايگاه داده"));
    return error;
}

}  // namespace clinic::backup::sqlite
