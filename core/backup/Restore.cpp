#include "core/backup/Restore.h"
#include "core/backup/BackupFile.h"
#include "core/backup/PgTools.h"
#include "core/backup/SqliteBackup.h"
#include "core/db/Database.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace clinic::backup {

namespace {

QString stamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")); }

QString notRestored() { return QStringLiteral(" بازيابي انجام نشد، پايگاه داده تغيير نكرد "); }

RestoreOutcome failed(const QString& error) {
    RestoreOutcome out;
    out.error = error;
    return out;
}

RestoreOutcome restoreSqlite(Database& db, const QString& file) {
    if (const QString refusal = sqlite::verify(file); !refusal.isEmpty()) return failed(refusal);
    const QFileInfo live(db.params().sqliteFile);
    const QString safety = live.dir().filePath(live.completeBaseName() + "_before_restore_" + stamp() + ".db");
    if (const QString e = sqlite::backupTo(db, safety); !e.isEmpty())
        return failed(QStringLiteral(" نسخه ايمني پايگاه داده فعلي ساخته نشد، بازيابي انجام نشد ") + "\n" + e);
    if (const QString e = sqlite::restoreFrom(db, file); !e.isEmpty())
        return failed(notRestored() + "\n" + e);
    RestoreOutcome out;
    out.status = RestoreOutcome::Restored;
    out.keptAside = safety;
    return out;
}

// PostgreSQL names are at most 63 bytes: the database's name is shortened to keep the suffix.
QString nameWith(QString base, const QString& suffix) {
    while (!base.isEmpty() && (base + suffix).toUtf8().size() > 63) base.chop(1);
    return base + suffix;
}

QString ident(const QString& name) { return '"' + QString(name).replace('"', "\"\"") + '"'; }
QString literal(const QString& text) { return '\'' + QString(text).replace('\'', "''") + '\''; }

ConnectionParams onDatabase(const ConnectionParams& p, const QString& database) {
    ConnectionParams q = p;
    q.database = database;
    q.schema.clear();
    return q;
}

// A connection to the server outside the database being replaced (renaming a database needs
// one): the maintenance database "postgres", else "template1".
void openMaintenance(Database& admin, const ConnectionParams& p) {
    try {
        admin.open(onDatabase(p, QStringLiteral("postgres")));
    } catch (const DbError&) {
        admin.open(onDatabase(p, QStringLiteral("template1")));
    }
}

void dropQuietly(Database& admin, const QString& database) {
    try {
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(ident(database)));
    } catch (const DbError& e) {
        // Left for the administrator: an unused copy, never the live database.
        qWarning("restore: could not drop %s: %s", qPrintable(database), qPrintable(e.message()));
    }
}

// The new database goes again unless it took the name: a failure or a "no" at any step
// leaves nothing behind.
struct DropUnlessKept {
    Database& admin;
    QString name;
    bool keep = false;
    ~DropUnlessKept() {
        if (!keep) dropQuietly(admin, name);
    }
};

// The restored database must be one of this program's: it holds the `setting` table.
QString checkRestored(const ConnectionParams& p, const QString& database) {
    Database d;
    ConnectionParams q = onDatabase(p, database);
    q.schema = p.schema;
    d.open(q);
    if (!d.tableExists(QStringLiteral("setting")))
        return QStringLiteral(" فايل انتخاب شده فايل پشتيبان اين برنامه نيست ");
    return {};
}

RestoreOutcome restorePostgres(Database& db, const QString& file, const std::function<bool(const QString&)>& confirm) {
    const ConnectionParams p = db.params();
    // A connection confined to one schema shares its database with others: replacing the
    // database would take theirs too.
    if (!p.schema.isEmpty())
        return failed(QStringLiteral(" اين اتصال فقط يك بخش (schema) از پايگاه داده را در اختيار دارد و بازيابي كل پايگاه داده ممكن نيست "));
    const QString when = stamp();
    const QString fresh = nameWith(p.database, "_rst_" + when);
    const QString aside = nameWith(p.database, "_old_" + when);

    // Renaming a database takes a connection outside it; opened first, so that nothing is
    // created that could not be dropped again.
    Database admin;
    openMaintenance(admin, p);
    const Row cur = db.first(
        "SELECT pg_encoding_to_char(encoding) AS enc, datcollate, datctype FROM pg_database WHERE datname = current_database()");
    db.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING %2 LC_COLLATE %3 LC_CTYPE %4")
                .arg(ident(fresh), literal(cur.text("enc")), literal(cur.text("datcollate")), literal(cur.text("datctype"))));
    DropUnlessKept created{admin, fresh};
    QString error = pg::restore(p, fresh, file);
    if (error.isEmpty()) {
        try {
            error = checkRestored(p, fresh);
        } catch (const DbError& e) {
            error = e.message();
        }
    }
    if (!error.isEmpty()) return failed(notRestored() + "\n" + error);

    const QString othersSql = "SELECT count(*) FROM pg_stat_activity WHERE datname = ? AND pid <> pg_backend_pid()";
    // Our own connection is one of them until it closes.
    const int others = admin.scalar(othersSql, {p.database}).toInt() - 1;
    if (confirm && !confirm(otherConnectionsQuestion(qMax(0, others)))) {
        RestoreOutcome out;
        out.status = RestoreOutcome::Cancelled;
        return out;
    }

    db.close();
    // A workstation may reconnect between ending its connection and the rename: try again.
    for (int attempt = 1;; ++attempt) {
        try {
            admin.exec("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = ? AND pid <> pg_backend_pid()",
                       {p.database});
            Transaction t(admin);
            admin.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(ident(p.database), ident(aside)));
            admin.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(ident(fresh), ident(p.database)));
            t.commit();
            created.keep = true;
            break;
        } catch (const DbError& e) {
            if (attempt < 10) {
                QThread::msleep(300);
                continue;
            }
            try {
                db.open(p);
            } catch (const DbError&) {
                // the caller's error handler reconnects
            }
            return failed(notRestored() + "\n" + e.message());
        }
    }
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

RestoreOutcome restoreDatabase(Database& db, const QString& file, const std::function<bool(const QString&)>& confirm) {
    const QString path = QFileInfo(file).absoluteFilePath();
    if (const QString refusal = refusalFor(db.engine(), kindOfFile(path)); !refusal.isEmpty()) return failed(refusal);
    try {
        return db.engine() == Engine::Sqlite ? restoreSqlite(db, path) : restorePostgres(db, path, confirm);
    } catch (const DbError& e) {
        return failed(notRestored() + "\n" + e.message());
    }
}

}  // namespace clinic::backup
