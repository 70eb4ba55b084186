#include "core/backup/Restore.h"
#include "core/db/QuotedName.h"
#include "core/backup/BackupFile.h"
#include "core/backup/BackupSeal.h"
#include "core/backup/PgDataScript.h"
#include "core/backup/PgTools.h"
#include "core/backup/SchemaDiff.h"
#include "core/backup/SqliteBackup.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/db/SchemaSteps.h"
#include "core/state/AppState.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <optional>

namespace clinic::backup {

namespace {

QString stamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")); }

QString notRestored() { return QStringLiteral(" بازيابي انجام نشد، پايگاه داده تغيير نكرد "); }

RestoreOutcome failed(const QString& error) {
    RestoreOutcome out;
    out.error = error;
    return out;
}

RestoreOutcome cancelled(const QString& why = {}) {
    RestoreOutcome out;
    out.status = RestoreOutcome::Cancelled;
    out.error = why;
    return out;
}

// A step's error, unless the user's stop caused it: then the restore was cancelled.
RestoreOutcome failedOrStopped(const progress::Progress& progress, const QString& error) {
    return progress.stopRequested() ? cancelled(progress::stoppedText()) : failed(error);
}

// Between steps: the user asked to stop.
std::optional<RestoreOutcome> stopHere(const progress::Progress& progress) {
    if (progress.stopRequested()) return cancelled(progress::stoppedText());
    return std::nullopt;
}

// "1397/04/18" from 13970418, the way the program shows its version.
QString versionText(int v) {
    return v <= 0 ? QStringLiteral("?")
                  : QStringLiteral("%1/%2/%3").arg(v / 10000).arg(v / 100 % 100, 2, 10, QChar('0')).arg(v % 100, 2, 10, QChar('0'));
}

// Brings the restored data to the program's version: the program's own migrations (nothing
// when the structure is already the program's), then the version the login checks.
void upgrade(Database& d, int version) {
    schema::migrate(d);
    d.exec("UPDATE setting SET version = ?", {version});
}

// What the login will read: one setting row, of the program's version.
QString upgradedRefusal(Database& d, int version) {
    const Row r = d.first("SELECT count(*) AS n, min(version) AS lo, max(version) AS hi FROM setting");
    if (r.integer("n") == 1 && r.integer("lo") == version && r.integer("hi") == version) return {};
    return notRestored() + "\n" + QStringLiteral(" جدول setting پس از ارتقا يك سطر با نسخه %1 ندارد ").arg(versionText(version));
}

// The private copy of the file; a foreign one goes on only with an administrator's yes.
std::optional<RestoreOutcome> takeCopy(const QString& file, const QString& copy, const RestoreQuestions& ask,
                                       progress::Progress& progress) {
    const Unsealed u = copyUnsealed(file, copy, progress);
    if (u.stopped) return cancelled(progress::stoppedText());
    if (!u.error.isEmpty()) return failed(notRestored() + "\n" + u.error);
    if (u.trusted) return std::nullopt;
    if (!ask.foreignFile) return failed(foreignFileRefusal());
    if (!ask.foreignFile(foreignFileQuestion())) return cancelled();
    return std::nullopt;
}

// The private copy's folder. While the restore runs it holds a lock file, which goes with the
// restore's process: the folder of a restore that died (its lock left by a process that no
// longer runs) is removed at the next start, never that of a restore another workstation is
// running.
const QString kWorkLock = QStringLiteral("restore.lock");
// A lock of another computer sharing the folder counts as dead only after this long: its
// process cannot be asked about.
constexpr int kLockOfAnotherComputerMs = 12 * 3600 * 1000;
const QString kSqliteWork = QStringLiteral(".restore-");
const QString kPostgresWork = QStringLiteral("clinic-restore-");

class WorkFolder {
public:
    explicit WorkFolder(const QString& templatePath) : m_dir(templatePath + QStringLiteral("XXXXXX")) {
        if (!m_dir.isValid()) return;
        m_lock.emplace(m_dir.filePath(kWorkLock));
        m_lock->setStaleLockTime(kLockOfAnotherComputerMs);
        m_locked = m_lock->tryLock(0);
    }
    bool isValid() const { return m_dir.isValid() && m_locked; }
    QString errorString() const { return m_dir.isValid() ? m_dir.path() + QStringLiteral(": lock") : m_dir.errorString(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;              // removed with everything in it when the restore ends,
    std::optional<QLockFile> m_lock;  // after the lock has gone (members end in reverse order)
    bool m_locked = false;
};

// Removes the private folders named `prefix`* in `parent` that no running restore holds. A
// folder without a lock file (left before the lock was taken) goes once it is some minutes old.
void removeLeftFolders(const QString& parent, const QString& prefix) {
    const QDir dir(parent);
    for (const QString& name : dir.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(name);
        if (!QFileInfo(path).isWritable()) continue;   // another user's, in a shared temporary folder
        const QString lockPath = QDir(path).filePath(kWorkLock);
        if (QFileInfo::exists(lockPath)) {
            QLockFile lock(lockPath);
            lock.setStaleLockTime(kLockOfAnotherComputerMs);
            if (!lock.tryLock(0)) continue;   // a restore is running
            lock.unlock();
        } else if (QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()) < 600) {
            continue;
        }
        if (!QDir(path).removeRecursively()) qWarning("restore: could not remove %s", qPrintable(path));
    }
}

// Removes all but the newest kKeptAside of `names` (their time stamps sort them).
QStringList beyondKept(QStringList names) {
    names.sort();
    return names.mid(0, qMax(0, int(names.size()) - kKeptAside));
}

// A database file the program makes with its migrations: all of them, or only `steps` (the
// structure a program of those steps made). The error when those steps do not make a database.
QString makeProgramFile(const QString& path, const QSet<QString>* steps) {
    ConnectionParams p;
    p.sqliteFile = path;
    Database own;
    own.open(p);
    try {
        if (steps) schema::migrateSteps(own, *steps);
        else schema::migrate(own);
    } catch (const DbError& e) {
        return e.message();
    }
    return {};
}

RestoreOutcome restoreSqlite(Database& db, const QString& file, const RestoreQuestions& ask, progress::Progress& progress,
                             int version) {
    const QFileInfo live(db.params().sqliteFile);
    removeLeftFolders(live.dir().path(), kSqliteWork);
    // Beside the database: the copy is as large as the backup, and the folder is private.
    WorkFolder work(live.dir().filePath(kSqliteWork));
    if (!work.isValid()) return failed(notRestored() + "\n" + work.errorString());
    const QString copy = work.filePath(QStringLiteral("backup.db"));
    progress.report(0, 0, QStringLiteral("خواندن فايل پشتيبان"));
    if (auto stop = takeCopy(file, copy, ask, progress)) return *stop;
    if (auto stop = stopHere(progress)) return *stop;
    if (const QString refusal = sqlite::verify(copy, progress); !refusal.isEmpty()) return failedOrStopped(progress, refusal);
    const int fileVersion = sqlite::programVersionOf(copy);
    if (const QString refusal = programVersionRefusal(fileVersion, version); !refusal.isEmpty()) return failed(refusal);
    // The file's steps: one this program does not know refuses it; a file that lacks some of
    // the program's steps was made by an older program, and must have just the structure the
    // program's migrations make with its steps before they bring it up.
    const QSet<QString> programSteps = schema::registeredStepNames();
    QString stepsError;
    QSet<QString> fileSteps = sqlite::migrationSteps(copy, &stepsError);
    if (!stepsError.isEmpty()) fileSteps = programSteps;   // the structure check names what is wrong
    if (const QString refusal = unknownStepsRefusal(programSteps, fileSteps); !refusal.isEmpty()) return failed(refusal);
    const bool older = fileSteps != programSteps;
    const QString program = work.filePath(QStringLiteral("program.db"));
    if (const QString e = makeProgramFile(program, older ? &fileSteps : nullptr); !e.isEmpty())
        return failed(versionRefusal(programSteps, fileSteps) + "\n" + e);
    if (const QString refusal = sqlite::checkAgainstProgram(copy, program); !refusal.isEmpty())
        return failed(refusal + missingStepsNote(programSteps, fileSteps));
    if (auto stop = stopHere(progress)) return *stop;
    if (older || fileVersion != version) {
        progress.report(0, 0, QStringLiteral("ارتقاي فايل به نسخه اين برنامه"));
        {
            ConnectionParams p;
            p.sqliteFile = copy;
            Database own;
            own.open(p);
            upgrade(own, version);
            if (const QString refusal = upgradedRefusal(own, version); !refusal.isEmpty()) return failed(refusal);
            own.exec("PRAGMA journal_mode=DELETE");
        }
        // The upgraded copy passes the same checks as a file of this version would.
        if (const QString refusal = sqlite::verify(copy, progress); !refusal.isEmpty()) return failedOrStopped(progress, refusal);
        if (older) {
            QFile::remove(program);
            if (const QString e = makeProgramFile(program, nullptr); !e.isEmpty()) return failed(notRestored() + "\n" + e);
        }
        if (const QString refusal = sqlite::checkAgainstProgram(copy, program); !refusal.isEmpty()) return failed(refusal);
    }
    if (auto stop = stopHere(progress)) return *stop;

    const QString base = live.completeBaseName() + QStringLiteral("_before_restore_");
    QString safety = live.dir().filePath(base + stamp() + QStringLiteral(".dat"));
    // Two restores in one second would give the second safety copy the first one's name.
    while (QFileInfo::exists(safety)) {
        QThread::msleep(200);
        safety = live.dir().filePath(base + stamp() + QStringLiteral(".dat"));
    }
    if (const QString e = sqlite::backupTo(live.filePath(), safety, progress, QStringLiteral("نسخه ايمني پايگاه داده فعلي"));
        !e.isEmpty())
        return failedOrStopped(progress,
                               QStringLiteral(" نسخه ايمني پايگاه داده فعلي ساخته نشد، بازيابي انجام نشد ") + "\n" + e);
    if (const QString e = sqlite::restoreFrom(live.filePath(), copy, progress); !e.isEmpty()) {
        // Nothing was replaced: the safety copy of an unchanged database is no use to anybody.
        QFile::remove(safety);
        return failedOrStopped(progress, notRestored() + "\n" + e);
    }
    for (const QString& old : beyondKept(live.dir().entryList({base + "*.dat", base + "*.db"}, QDir::Files)))
        QFile::remove(live.dir().filePath(old));
    RestoreOutcome out;
    out.status = RestoreOutcome::Restored;
    out.keptAside = safety;
    return out;
}

// PostgreSQL names are at most 63 bytes: the schema's name is shortened to keep the suffix.
QString nameWith(QString base, const QString& suffix) {
    while (!base.isEmpty() && (base + suffix).toUtf8().size() > 63) base.chop(1);
    return base + suffix;
}


// The new schema goes again unless it took the live one's place: a failure, a refusal or a
// "no" at any step leaves nothing behind.
struct DropUnlessKept {
    Database& admin;
    QString schema;
    bool keep = false;
    ~DropUnlessKept() {
        if (keep) return;
        try {
            admin.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(quoteIdentifier(schema)));
        } catch (const DbError& e) {
            // Left for the administrator: an unused copy, never the live data.
            qWarning("restore: could not drop %s: %s", qPrintable(schema), qPrintable(e.message()));
        }
    }
};

pg::ProgramShape shapeOf(Database& d, const QString& schema) {
    pg::ProgramShape s;
    for (const Row& r : d.rows("SELECT c.relname AS t, a.attname AS c FROM pg_attribute a "
                               "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                               "WHERE n.nspname = ? AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped",
                               {schema}))
        s.columns[r.text("t")] << r.text("c");
    for (const Row& r : d.rows("SELECT c.relname AS name, c.relkind AS kind FROM pg_class c "
                               "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? AND c.relkind IN ('i', 'S')",
                               {schema}))
        (r.text("kind") == QLatin1String("S") ? s.sequences : s.indexes).insert(r.text("name"));
    for (const Row& r : d.rows("SELECT c.conname AS name FROM pg_constraint c JOIN pg_namespace n ON n.oid = c.connamespace "
                               "WHERE n.nspname = ?",
                               {schema}))
        s.indexes.insert(r.text("name"));
    for (const Row& r : d.rows(QStringLiteral("SELECT subsystem, number FROM %1.schema_migrations").arg(quoteIdentifier(schema))))
        s.steps.insert(r.text("subsystem") + ' ' + r.text("number"));
    return s;
}

// The other workstations' connections this login may end: the server's own processes and
// other logins' sessions are not ours to end.
// Only the connections of this program to this schema count: every workstation names its
// connection after its schema, so another schema of the same database is left alone.
const char* kOthers = "FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid() "
                      "AND backend_type = 'client backend' AND pg_has_role(usesysid, 'MEMBER') "
                      "AND application_name = current_setting('application_name')";

void endOthers(Database& admin) { admin.exec(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) ") + kOthers); }

// The restored schema takes the live one's name in one step; the trigram extension, when it
// lives in the schema put aside, moves along to the new one whose indexes use it.
void swapSchemas(Database& admin, const QString& live, const QString& fresh, const QString& aside) {
    Transaction t(admin);
    admin.exec("SET LOCAL lock_timeout = '10s'");
    const QString ext = admin.scalar("SELECT n.nspname FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace "
                                     "WHERE e.extname = 'pg_trgm'").toString();
    if (ext == live) {
        try {
            Transaction sp(admin);
            admin.exec(QStringLiteral("ALTER EXTENSION pg_trgm SET SCHEMA %1").arg(quoteIdentifier(fresh)));
            sp.commit();
        } catch (const DbError&) {
            // Not this login's extension: it stays in the schema put aside, which is then kept.
        }
    }
    admin.exec(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(quoteIdentifier(live), quoteIdentifier(aside)));
    admin.exec(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(quoteIdentifier(fresh), quoteIdentifier(live)));
    t.commit();
}

void pruneAsideSchemas(Database& admin, const QString& live) {
    static const QRegularExpression stamped(QStringLiteral("^\\d{8}_\\d{6}$"));
    const QString prefix = nameWith(live, QStringLiteral("_old_00000000_000000")).chopped(15);
    QStringList aside;
    for (const Row& r : admin.rows("SELECT nspname FROM pg_namespace"))
        if (const QString n = r.text("nspname"); n.startsWith(prefix) && stamped.match(n.mid(prefix.size())).hasMatch())
            aside << n;
    for (const QString& old : beyondKept(aside)) {
        if (admin.scalar("SELECT count(*) FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace WHERE n.nspname = ?",
                         {old}).toInt() > 0)
            continue;
        try {
            admin.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(quoteIdentifier(old)));
        } catch (const DbError& e) {
            qWarning("restore: could not drop %s: %s", qPrintable(old), qPrintable(e.message()));
        }
    }
}

const char* kRestoreLock = "SELECT pg_try_advisory_lock(hashtext('clinic restore ' || current_database()))";
const char* kRestoreUnlock = "SELECT pg_advisory_unlock(hashtext('clinic restore ' || current_database()))";

// The new schemas of restores that died before they took the live one's place or dropped it
// (`admin` holds the restore lock, so none of them is being made now).
void dropLeftSchemas(Database& admin, const QString& live) {
    static const QRegularExpression stamped(QStringLiteral("^\\d{8}_\\d{6}$"));
    const QString prefix = nameWith(live, QStringLiteral("_rst_00000000_000000")).chopped(15);
    for (const Row& r : admin.rows("SELECT nspname FROM pg_namespace")) {
        const QString n = r.text("nspname");
        if (!n.startsWith(prefix) || !stamped.match(n.mid(prefix.size())).hasMatch()) continue;
        try {
            admin.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(quoteIdentifier(n)));
        } catch (const DbError& e) {
            qWarning("restore: could not drop %s: %s", qPrintable(n), qPrintable(e.message()));
        }
    }
}

RestoreOutcome restorePostgres(Database& db, const QString& file, const RestoreQuestions& ask, progress::Progress& progress,
                               int version) {
    const ConnectionParams p = db.params();
    // A connection confined to one schema shares its database with others: replacing the
    // database would take theirs too.
    if (!p.schema.isEmpty())
        return failed(QStringLiteral(" اين اتصال فقط يك بخش (schema) از پايگاه داده را در اختيار دارد و بازيابي كل پايگاه داده ممكن نيست "));
    removeLeftFolders(QDir::tempPath(), kPostgresWork);
    WorkFolder work(QDir::temp().filePath(kPostgresWork));
    if (!work.isValid()) return failed(notRestored() + "\n" + work.errorString());
    const QString copy = work.filePath(QStringLiteral("backup.dump"));
    progress.report(0, 0, QStringLiteral("خواندن فايل پشتيبان"));
    if (auto stop = takeCopy(file, copy, ask, progress)) return *stop;
    if (auto stop = stopHere(progress)) return *stop;
    QByteArray listing;
    if (const QString e = pg::list(copy, &listing, progress); !e.isEmpty()) return failedOrStopped(progress, notRestored() + "\n" + e);
    const pg::Contents contents = pg::readContents(listing);
    if (!contents.refusal.isEmpty()) return failed(contents.refusal);
    // The program version, before anything reaches the server.
    const QString settingRows = work.filePath(QStringLiteral("setting.sql"));
    if (const QString e = pg::tableScript(copy, QStringLiteral("setting"), settingRows, progress); !e.isEmpty())
        return failedOrStopped(progress, notRestored() + "\n" + e);
    const int fileVersion = pg::firstRowValue(settingRows, QStringLiteral("setting"), QStringLiteral("version")).toInt();
    if (const QString refusal = programVersionRefusal(fileVersion, version); !refusal.isEmpty()) return failed(refusal);
    // The steps too: one this program does not know refuses the file; a file of an older
    // program is loaded into the structure the program's migrations make with its steps, and
    // brought up by the others once its rows are in.
    const QString stepRows = work.filePath(QStringLiteral("steps.sql"));
    if (const QString e = pg::tableScript(copy, QStringLiteral("schema_migrations"), stepRows, progress); !e.isEmpty())
        return failedOrStopped(progress, notRestored() + "\n" + e);
    const QSet<QString> programSteps = schema::registeredStepNames();
    QSet<QString> fileSteps = pg::migrationSteps(stepRows);
    if (fileSteps.isEmpty()) fileSteps = programSteps;   // the structure check names what is wrong
    if (const QString refusal = unknownStepsRefusal(programSteps, fileSteps); !refusal.isEmpty()) return failed(refusal);
    const bool older = fileSteps != programSteps;

    Database admin;
    admin.open(p);
    // The server's remarks on dropping a refused schema's tables are no news for anybody.
    admin.exec("SET client_min_messages = warning");
    // One restore at a time per database: a second workstation starting one meanwhile is
    // told so (the lock goes with this connection).
    if (!admin.scalar(kRestoreLock).toBool())
        return failed(QStringLiteral(" بازيابي ديگري در حال انجام است؛ پس از پايان آن دوباره سعي كنيد "));
    const QString live = admin.scalar("SELECT current_schema()").toString();
    if (live.isEmpty()) return failed(notRestored() + "\n" + QStringLiteral("no current schema"));
    dropLeftSchemas(admin, live);
    // Names stamped to the second: a restore in the same second as the last one waits for
    // the next, so that the schema put aside then is not taken for this one's.
    QString when = stamp();
    const auto taken = [&admin](const QString& name) {
        return admin.scalar("SELECT count(*) FROM pg_namespace WHERE nspname = ?", {name}).toInt() > 0;
    };
    while (taken(nameWith(live, "_old_" + when)) || taken(nameWith(live, "_rst_" + when))) {
        QThread::msleep(200);
        when = stamp();
    }
    const QString fresh = nameWith(live, "_rst_" + when);
    const QString aside = nameWith(live, "_old_" + when);

    DropUnlessKept created{admin, fresh};
    pg::ProgramShape shape;
    {
        ConnectionParams q = p;
        q.schema = fresh;
        Database own;
        own.open(q);
        try {
            if (older) schema::migrateSteps(own, fileSteps);
            else schema::migrate(own);
        } catch (const DbError& e) {
            return failed(versionRefusal(programSteps, fileSteps) + "\n" + e.message());
        }
        shape = shapeOf(own, fresh);
    }
    const QString data = work.filePath(QStringLiteral("data.sql")), load = work.filePath(QStringLiteral("load.sql"));
    progress.report(0, 0, QStringLiteral("خواندن رديف هاي فايل پشتيبان"));
    if (const QString e = pg::dataScript(copy, data, progress); !e.isEmpty())
        return failedOrStopped(progress, notRestored() + "\n" + e);
    const pg::Loaded rows = pg::writeLoadScript(data, load, contents.schema, fresh, shape);
    QFile::remove(data);
    if (!rows.refusal.isEmpty()) return failed(rows.refusal);
    if (const QString v = versionRefusal(shape.steps, rows.steps); !v.isEmpty()) return failed(v);
    QHash<QString, QString> own = pg::objectsOf(shape), theirs = contents.objects;
    for (auto it = shape.columns.cbegin(); it != shape.columns.cend(); ++it)
        for (const QString& c : it.value()) own.insert("column " + it.key() + '.' + c, {});
    theirs.insert(rows.columns);
    ShapeDifferences d;
    d.compare(own, theirs);
    // The rows go into the program's own indexes whatever the file had; one the program has
    // and the file lacks (an extension the other server lacked) is no reason to refuse.
    d.missing.removeIf([](const QString& m) { return m.startsWith(QLatin1String("index ")); });
    if (const QString refusal = shapeRefusal(d); !refusal.isEmpty())
        return failed(refusal + missingStepsNote(programSteps, fileSteps));
    if (auto stop = stopHere(progress)) return *stop;
    progress.report(0, 0, QStringLiteral("بارگذاري رديف ها در پايگاه داده"));
    if (const QString e = pg::runScript(p, load, progress); !e.isEmpty()) return failedOrStopped(progress, notRestored() + "\n" + e);
    if (older || fileVersion != version) {
        if (auto stop = stopHere(progress)) return *stop;
        progress.report(0, 0, QStringLiteral("ارتقاي داده ها به نسخه اين برنامه"));
        ConnectionParams q = p;
        q.schema = fresh;
        Database own;
        own.open(q);
        upgrade(own, version);
        if (const QString refusal = upgradedRefusal(own, version); !refusal.isEmpty()) return failed(refusal);
        // Checked again: every step of the program is now applied.
        if (const QString refusal = versionRefusal(programSteps, shapeOf(own, fresh).steps); !refusal.isEmpty())
            return failed(refusal);
    }
    if (auto stop = stopHere(progress)) return *stop;

    // Our own connection is one of them until it closes.
    const int others = admin.scalar(QStringLiteral("SELECT count(*) ") + kOthers).toInt() - 1;
    // Asked only when another workstation is really there to be cut off.
    if (others > 0 && ask.otherConnections && !ask.otherConnections(otherConnectionsQuestion(others))) return cancelled();
    if (auto stop = stopHere(progress)) return *stop;

    // From here on the live database is replaced: no stop any more.
    progress.allowStop(false);
    progress.report(0, 0, QStringLiteral("جايگزيني پايگاه داده"));
    if (ask.closeConnection) ask.closeConnection();
    else db.close();
    // A workstation may reconnect between ending its connection and the swap: it is ended
    // again afterwards, so none goes on writing into the schema put aside.
    for (int attempt = 1;; ++attempt) {
        try {
            endOthers(admin);
            swapSchemas(admin, live, fresh, aside);
            created.keep = true;
            endOthers(admin);
            break;
        } catch (const DbError& e) {
            if (attempt < 5) {
                QThread::msleep(300);
                continue;
            }
            try {
                if (ask.reopenConnection) ask.reopenConnection();
                else db.open(p);
            } catch (const DbError&) {
                // the caller's error handler reconnects
            }
            return failed(notRestored() + "\n" + e.message());
        }
    }
    pruneAsideSchemas(admin, live);
    RestoreOutcome out;
    out.status = RestoreOutcome::Restored;
    out.keptAside = aside;
    return out;
}

}  // namespace

QString otherConnectionsQuestion(int others) {
    return QStringLiteral("  %1 اتصال ديگر (ايستگاه هاي كاري ديگر) به پايگاه داده وصل است كه با بازيابي قطع مي شود. آيا بازيابي ادامه يابد ؟ ")
        .arg(others);
}

QString foreignFileQuestion() {
    return QStringLiteral(" اين فايل پشتيبان با كليد نصب اين برنامه مهر نشده است (پشتيبان برنامه ديگري است، يا پس از ساخته شدن تغيير كرده است). "
                          "آيا بازيابي آن ادامه يابد ؟ ");
}

QString foreignFileRefusal() {
    return QStringLiteral(" اين فايل پشتيبان با كليد نصب اين برنامه مهر نشده است و فقط با تاييد مدير سيستم بازيابي مي شود ");
}

QString shownRefusal(const QString& error, bool withToolText) {
    if (withToolText) return error;
    auto ours = [](const QString& line) {
        for (QChar c : line) {
            const ushort u = c.unicode();
            if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0xFB50 && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF)) return true;
        }
        return false;
    };
    QStringList kept;
    for (const QString& line : error.split('\n'))
        if (ours(line)) kept << line;
    return kept.isEmpty() ? error : kept.join('\n');
}

QString keptAsideNote(Engine engine, const QString& keptAside) {
    return engine == Engine::Sqlite
               // The path on a line of its own, isolated left to right: inside right-to-left
               // text its separators would be reordered.
               ? QStringLiteral(" پايگاه داده قبلي در اين فايل نگهداري مي شود: ") + "\n" + QChar(0x2066) +
                     QDir::toNativeSeparators(keptAside) + QChar(0x2069)
               : QStringLiteral(" پايگاه داده قبلي در بخش (schema) %1 همين پايگاه داده نگهداري مي شود ").arg(keptAside);
}

void removeLeftovers(Database& db) {
    if (db.engine() == Engine::Sqlite) {
        removeLeftFolders(QFileInfo(db.params().sqliteFile).absolutePath(), kSqliteWork);
        return;
    }
    removeLeftFolders(QDir::tempPath(), kPostgresWork);
    // A connection confined to a schema restores nothing, so it has nothing of a restore to drop.
    if (!db.params().schema.isEmpty()) return;
    try {
        if (!db.scalar(kRestoreLock).toBool()) return;   // a restore is running
        dropLeftSchemas(db, db.scalar("SELECT current_schema()").toString());
        db.exec(kRestoreUnlock);
    } catch (const DbError& e) {
        qWarning("restore: leftovers not checked: %s", qPrintable(e.message()));
    }
}

int programVersion() { return AppState{}.Program_Version; }

QString programVersionRefusal(int file, int program) {
    if (file <= program) return {};
    return QStringLiteral(" فايل پشتيبان با نسخه %1 برنامه ساخته شده است كه از نسخه اين برنامه (%2) جديدتر است و بازيابي نمي شود؛ "
                          "براي بازيابي آن، برنامه را به نسخه %1 يا جديدتر به روز كنيد ")
        .arg(versionText(file), versionText(program));
}

RestoreOutcome restoreDatabase(Database& db, const QString& file, const RestoreQuestions& ask, progress::Progress& progress,
                               int version) {
    const QString path = QFileInfo(file).absoluteFilePath();
    if (const QString refusal = refusalFor(db.engine(), kindOfFile(path)); !refusal.isEmpty()) return failed(refusal);
    try {
        return db.engine() == Engine::Sqlite ? restoreSqlite(db, path, ask, progress, version)
                                             : restorePostgres(db, path, ask, progress, version);
    } catch (const DbError& e) {
        return failedOrStopped(progress, notRestored() + "\n" + e.message());
    }
}

}  // namespace clinic::backup
