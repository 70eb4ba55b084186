/*
 * Keeps the folded name keys of bimaran in step with the names stored beside them, working in SQL
 * so that one UPDATE covers many rows, and creates and seeds the gens table. Filling and
 * rebuilding share one statement and differ only in its WHERE clause.
 */
#include "patients/PatientsSchema.h"
#include "core/db/Schema.h"
#include "patients/PatientColumns.h"

namespace clinic::patients {

namespace {

// Folds yeh/kaf forms, drops ZWNJ and tatweel, trims and lower-cases: the same key that
// patients::searchKey() computes in the program.
QString foldSql(const QString& col) {
    QString e = col;
    const QList<QPair<QChar, QString>> pairs = {
        {QChar(0x064A), QString(QChar(0x06CC))}, {QChar(0x0649), QString(QChar(0x06CC))},
        {QChar(0x0643), QString(QChar(0x06A9))}, {QChar(0x200C), QString()}, {QChar(0x0640), QString()}};
    // Each pass wraps the previous expression, ending in five nested replace() calls. The trim
    // stands outside them, so a space uncovered by a removed ZWNJ or tatweel at either end goes
    // too.
    for (const auto& p : pairs) e = "replace(" + e + ", '" + p.first + "', '" + p.second + "')";
    return "lower(trim(" + e + "))";
}

}  // namespace

namespace {
int writeSearchKeys(Database& db, const QString& where) {
    // COALESCE gives a row with a NULL name a non-NULL key; otherwise refreshSearchKeys would pick
    // that row again on every run.
    return db.execute(QStringLiteral("UPDATE bimaran SET name_key = %1, famil_key = %2, pedar_key = %3")
                          .arg(foldSql("COALESCE(name,'')"), foldSql("COALESCE(famil,'')"),
                               foldSql("COALESCE(pedar,'')")) + where);
}
}  // namespace

int refreshSearchKeys(Database& db) {
    return writeSearchKeys(db, " WHERE name_key IS NULL OR famil_key IS NULL OR pedar_key IS NULL");
}

int rebuildSearchKeys(Database& db) { return writeSearchKeys(db, {}); }

bool hasTrigramSearch(Database& db) {
    if (db.engine() == Engine::Sqlite) return db.tableExists("bimaran_fts");
    return db.scalar("SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() "
                     "AND indexname = 'ix_bimaran_trgm_famil_key'").toInt() > 0;
}
void patients::tables::sexTable(Database& db) {
    schema::ensureTable(db, "gens", {"code_gens INTEGER NOT NULL PRIMARY KEY", "name_gens VARCHAR(50) DEFAULT '' NOT NULL"});
    // Seeded only while the table is empty, so rows edited later survive.
    if (db.scalar("SELECT count(*) FROM gens").toInt() == 0) {
        db.exec("INSERT INTO gens (code_gens, name_gens) VALUES (?,?)", {1, QStringLiteral("مرد")});
        db.exec("INSERT INTO gens (code_gens, name_gens) VALUES (?,?)", {2, QStringLiteral("زن")});
    }
}

}  // namespace clinic::patients
