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
    for (const auto& p : pairs) e = "replace(" + e + ", '" + p.first + "', '" + p.second + "')";
    return "lower(trim(" + e + "))";
}

QString trigramSchema(Database& db) {
    return db.scalar("SELECT n.nspname FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace "
                     "WHERE e.extname = 'pg_trgm'").toString();
}

}  // namespace

namespace tables {

void patientTable(Database& db) {
    QStringList cols;
    for (const patients::Column& c : patients::columns()) cols << patients::ddl(c);
    cols << QString(patients::NameKey) + " VARCHAR(50)" << QString(patients::FamilKey) + " VARCHAR(50)"
         << QString(patients::PedarKey) + " VARCHAR(50)";
    schema::ensureTable(db, "bimaran", cols);

    const bool pg = db.engine() == Engine::Postgres;
    // Prefix searches on the folded names walk these (text_pattern_ops lets LIKE 'x%' use
    // them whatever the database's collation).
    const QString pattern = pg ? " text_pattern_ops" : "";
    schema::ensureIndex(db, "ix_bimaran_name_key", "bimaran", QString(patients::NameKey) + pattern);
    schema::ensureIndex(db, "ix_bimaran_famil_key", "bimaran", QString(patients::FamilKey) + pattern);
    for (const char* c : {"code_meli", "unid", "Mobil", "sh_kargozini", "sh_bimeh", "barcode", "tel", "shsh"})
        schema::ensureIndex(db, QString("ix_bimaran_") + QString(c).toLower(), "bimaran", c);
    // The registry's list order (newest file date first) and its range filters. On SQLite
    // the index also carries the name keys: a search for a common name walks this order and
    // tests the names in the index, reading a patient's row only when it matches.
    schema::ensureIndex(db, "ix_bimaran_tarikh", "bimaran",
                        pg ? "tarikh DESC NULLS LAST, code_nesbat, code_bimar"
                           : "tarikh DESC, code_nesbat, code_bimar, name_key, famil_key, pedar_key");
    schema::ensureIndex(db, "ix_bimaran_last_tarikh", "bimaran", "last_tarikh");
    schema::ensureIndex(db, "ix_bimaran_bedehi", "bimaran", "bedehi");
    schema::ensureIndex(db, "ix_bimaran_pezeshk", "bimaran", "code_pezeshk");
    schema::ensureIndex(db, "ix_bimaran_moaref", "bimaran", "code_moaref");
}

void searchIndexes(Database& db) {
    if (db.engine() == Engine::Sqlite) {
        // Substring search of three characters or more: a trigram index kept in step with
        // bimaran by triggers, whoever writes the row.
        db.exec("CREATE VIRTUAL TABLE IF NOT EXISTS bimaran_fts USING fts5(name_key, famil_key, pedar_key, "
                "Mobil, code_meli, unid, content='bimaran', content_rowid='code_bimar', tokenize='trigram')");
        const QString cols = "name_key, famil_key, pedar_key, Mobil, code_meli, unid";
        const QString newVals = "new.name_key, new.famil_key, new.pedar_key, new.Mobil, new.code_meli, new.unid";
        const QString oldVals = "old.name_key, old.famil_key, old.pedar_key, old.Mobil, old.code_meli, old.unid";
        db.exec("CREATE TRIGGER IF NOT EXISTS bimaran_fts_ai AFTER INSERT ON bimaran BEGIN "
                "INSERT INTO bimaran_fts(rowid, " + cols + ") VALUES (new.code_bimar, " + newVals + "); END");
        db.exec("CREATE TRIGGER IF NOT EXISTS bimaran_fts_ad AFTER DELETE ON bimaran BEGIN "
                "INSERT INTO bimaran_fts(bimaran_fts, rowid, " + cols + ") VALUES ('delete', old.code_bimar, " +
                oldVals + "); END");
        db.exec("CREATE TRIGGER IF NOT EXISTS bimaran_fts_au AFTER UPDATE OF code_bimar, " + cols +
                " ON bimaran BEGIN "
                "INSERT INTO bimaran_fts(bimaran_fts, rowid, " + cols + ") VALUES ('delete', old.code_bimar, " +
                oldVals + "); INSERT INTO bimaran_fts(rowid, " + cols + ") VALUES (new.code_bimar, " + newVals +
                "); END");
        db.exec("INSERT INTO bimaran_fts(bimaran_fts) VALUES ('rebuild')");
        return;
    }
    // PostgreSQL: pg_trgm (postgresql-contrib). Creating the extension needs a privileged
    // role; without it the searches still work, by scanning.
    QString ext = trigramSchema(db);
    if (ext.isEmpty()) {
        try {
            Transaction sp(db);
            db.exec("CREATE EXTENSION IF NOT EXISTS pg_trgm WITH SCHEMA public");
            sp.commit();
        } catch (const DbError&) {
        }
        ext = trigramSchema(db);
    }
    if (ext.isEmpty()) return;
    const QString ops = "\"" + ext + "\".gin_trgm_ops";
    for (const char* c : {"name_key", "famil_key", "pedar_key", "Mobil", "code_meli", "unid"})
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_bimaran_trgm_%1 ON bimaran USING gin (%2 %3)")
                    .arg(QString(c).toLower(), c, ops));
}


}  // namespace tables

namespace {
int writeSearchKeys(Database& db, const QString& where) {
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
    if (db.scalar("SELECT count(*) FROM gens").toInt() == 0) {
        db.exec("INSERT INTO gens (code_gens, name_gens) VALUES (?,?)", {1, QStringLiteral("مرد")});
        db.exec("INSERT INTO gens (code_gens, name_gens) VALUES (?,?)", {2, QStringLiteral("زن")});
    }
}

}  // namespace clinic::patients
