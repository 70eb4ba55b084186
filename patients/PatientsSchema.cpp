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

}  // namespace

namespace tables {

void patientSettings(Database& db) {
    schema::ensureTable(db, "setting", {
        "tedad_ragham_bimar INTEGER DEFAULT 0",
        "tel_bimar_onsave {FLAG} DEFAULT 0",
        "select_pezeshk_Be_Nobat {FLAG} DEFAULT 0",
        "search_bimar_first_code_meli {FLAG} DEFAULT 0",
        "alarm_bad_ghol {FLAG} DEFAULT 0",
        "alarm_bad_hesab {FLAG} DEFAULT 0",
        "code_bimeh INTEGER DEFAULT 0",
        "code_gens INTEGER DEFAULT 1",
        "sabte_sarie_bimar {FLAG} DEFAULT 0",
        "Address_Mobil_Dar_Paziresh_Sari {FLAG} DEFAULT 0",
        "sabte_sarie_visit_pezeshk {FLAG} DEFAULT 0",
        "onvan VARCHAR(200) DEFAULT ''",
    });
    schema::ensureTable(db, "settinga", {"code_moaref_not_null {FLAG} DEFAULT 0"});
    schema::ensureTable(db, "settingb", {
        "sms_to_moraf_for_introduction {FLAG} DEFAULT 0",
        "sms_to_moraf_shodeh_for_introduction {FLAG} DEFAULT 0",
        "check_Active_Bimar_for_Vaghtdehi {FLAG} DEFAULT 0",
        "check_Active_Bimar_for_Paziresh {FLAG} DEFAULT 0",
    });
    schema::ensureTable(db, "settingc", {
        "max_or_min_code_bimar {FLAG} DEFAULT 0",
        "elzam_sh_bimeh {FLAG} DEFAULT 0",
        "elzam_tarikh_saghf_bimeh {FLAG} DEFAULT 0",
        "required_aks_bimar {FLAG} DEFAULT 0",
        "code_manfi_sabte_sari_bimar {FLAG} DEFAULT 0",
    });
    schema::ensureTable(db, "settingd", {
        "elzam_code_meli {FLAG} DEFAULT 0",
        "elzam_code_meli_sarparast {FLAG} DEFAULT 0",
    });
    for (const char* t : {"setting", "settinga", "settingb", "settingc", "settingd"}) schema::ensureSingleRow(db, t);
}

void auditColumns(Database& db) {
    schema::ensureTable(db, "List_Del_Edit", {
        "id {ID}", "code_user INTEGER", "tarikh VARCHAR(10)", "post_time {STAMP}", "sharh VARCHAR(200)",
        "code_amaliat INTEGER", "tozihat VARCHAR(250)", "code_system INTEGER", "id_delete INTEGER",
    });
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
