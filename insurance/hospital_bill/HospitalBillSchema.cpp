/*
 * Sets up the tables that hospital bills are stored in, with their indexes and starting lookup
 * rows. The bill table joins a fixed list of columns, the yes/no flags and the columns generated
 * from the cost grid, so a change to either of those lists changes the schema too. The side tables
 * are likewise built from their shared descriptions. Lookups are seeded only while empty, and the
 * index for name searches is a separate step that replaces one made with the tables.
 */
#include "insurance/hospital_bill/HospitalBillSchema.h"

#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "insurance/hospital_bill/CostGrid.h"
#include "insurance/hospital_bill/HospitalBills.h"

namespace clinic::insurance::hospital {

// These names become columns of the bill table, so adding one here also adds it to the schema.
const QStringList& billFlagColumns() {
    static const QStringList flags = {
        "mozakar", "moanas", "motaahel", "mojarad", "paziresh_khas", "paziresh_adi", "paziresh_tasadofi",
        "paziresh_shakhse_sales", "paziresh_ghire_sales", "tarkhis_adi", "tarkhis_enteghali", "tarkhis_foat",
        "tarkhis_ba_rezayat", "b_karmandi", "b_khishfarma_iranian", "b_sayer_aghshar", "b_rostaeian",
        "b_komite_emdad", "b_tamin_ejtemaei", "b_nirohay_mosalah", "b_sayer", "zir_6_saat", "vazifeh"};
    return flags;
}

namespace {

QStringList billColumnsDdl() {
    QStringList c = {
        "id {ID}",
        "code_meli VARCHAR(15)", "shomare_parvandeh VARCHAR(15)", "shomare_morefi VARCHAR(15)",
        "famil VARCHAR(30)", "name VARCHAR(30)", "pedar VARCHAR(30)",
        "tarikh_tavalod VARCHAR(10)", "tarikh_paziresh VARCHAR(10)", "saat_paziresh VARCHAR(5)",
        "tarikh_tarkhis VARCHAR(10)", "saat_tarkhis VARCHAR(5)",
        "name_pezeshk VARCHAR(50)", "shomareh_nezampezeshki INTEGER", "takhasos VARCHAR(50)",
        "code_pezeshk_0_0 VARCHAR(10)", "code_pezeshk_1_1 INTEGER",
        "code_pezeshk_2_1 INTEGER", "code_pezeshk_2_2 INTEGER", "code_pezeshk_2_3 INTEGER",
        "r_pezeshk_2_1 {MONEY}", "r_pezeshk_2_2 {MONEY}", "r_pezeshk_2_3 {MONEY}",
        "code_pezeshk_3_1 INTEGER", "code_pezeshk_4_1 INTEGER", "r_andoskopi {MONEY}",
        "shomareh_bimeh VARCHAR(20)", "shomareh_serial_bimeh VARCHAR(20)",
        "mahale_sodor_daftarche VARCHAR(50)", "akharin_shobeh_tamdid_konandeh VARCHAR(50)",
        "noa_bimeh VARCHAR(50)",
        // The insurer's code as bimeha and bimeh_print hold it, so the two join on both engines.
        "code_bimeh INTEGER", "nesbat VARCHAR(50)",
        "tarikh_etebar_bimeh VARCHAR(10)", "tarikh_sodor_moarefi VARCHAR(10)",
        "tashkhis_avalie VARCHAR(50)", "tashkhis_nahaei VARCHAR(50)",
        "printable {FLAG} DEFAULT 1", "code_mah INTEGER", "code_noa_amal INTEGER", "takhfif {MONEY}",
        "tarikh VARCHAR(10)", "code_user_insert INTEGER", "insert_time {STAMP}", "code_user_edit INTEGER",
        "edit_time {STAMP}", rowversion::columnDdl(),
    };
    // Each flag becomes a column such as "mozakar {FLAG} DEFAULT 0". `printable` is declared above
    // instead because it starts as 1.
    for (const QString& f : billFlagColumns()) c << f + " {FLAG} DEFAULT 0";
    c << costColumnsDdl();
    return c;
}

// creates tables: mah Noa_Amal noa_paziresh_bimarestan noa_tarkhis_bimarestan
void lookup(Database& db, const QString& table, const QString& code, const QString& name,
            const QStringList& seed) {
    // The code is a plain integer key rather than a generated one, so each insert has to supply
    // it.
    schema::ensureTable(db, table, {code + " INTEGER NOT NULL PRIMARY KEY", name + " VARCHAR(50)"});
    // A table holding even one row is left alone, so edited names survive a later run and missing
    // seeds are not topped up. A table emptied completely is seeded again.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong() > 0) return;
    // The code is the position in the seed list plus 1, so reordering a list would give its names
    // other codes in a new database. Table and column names go into the text because SQL cannot
    // bind them; the values are bound.
    for (int i = 0; i < seed.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, code, name), {i + 1, seed[i]});
}

}  // namespace

// Run this after createBillTables: the bill table must exist, and that function creates the
// narrower index dropped here. The replacement also starts with tarikh_paziresh, so searches by
// admission period can still use it.
void nameSearchIndex(Database& db) {
    db.exec("DROP INDEX IF EXISTS ix_sorat_hesab_paziresh");
    schema::ensureIndex(db, "ix_sorat_hesab_paziresh_names", kBillTable, "tarikh_paziresh, famil, name, id");
}

void createBillTables(Database& db) {
    schema::ensureTable(db, kBillTable, billColumnsDdl());
    // The window's quick searches, the criteria search's order and periods, the claim's month.
    schema::ensureIndex(db, "ix_sorat_hesab_code_meli", kBillTable, "code_meli");
    schema::ensureIndex(db, "ix_sorat_hesab_parvandeh", kBillTable, "shomare_parvandeh");
    schema::ensureIndex(db, "ix_sorat_hesab_morefi", kBillTable, "shomare_morefi");
    schema::ensureIndex(db, "ix_sorat_hesab_paziresh", kBillTable, "tarikh_paziresh, id");
    schema::ensureIndex(db, "ix_sorat_hesab_tarkhis", kBillTable, "tarikh_tarkhis");
    schema::ensureIndex(db, "ix_sorat_hesab_tarikh", kBillTable, "tarikh");

    // creates tables: sorat_Form_ADS sorat_GLOBAL sorat_HOTELING sorat_PAR_HEAD sorat_PHA_HEAD sorat_SAR_HEAD
    for (const SideTable& t : sideTables()) {
        QStringList cols;
        // The form header has no key of its own and starts directly with the bill's `id`.
        // sorat_GLOBAL, for example, gets id_GLOBAL, then `id`, then GA to GE.
        if (!t.key.isEmpty()) cols << t.key + " {ID}";
        cols << "id INTEGER NOT NULL" << t.ddl;
        schema::ensureTable(db, t.table, cols);
        // The claim form header is one row per bill; the other side tables many.
        schema::ensureIndex(db, "ix_" + t.table.toLower() + "_bill", t.table, "id", t.key.isEmpty());
    }
    // The id is not generated here, so whoever inserts the header row must give it.
    schema::ensureTable(db, kClaimHeaderTable,
                        {"id INTEGER NOT NULL PRIMARY KEY", "AA VARCHAR(50)", "AB VARCHAR(50)", "AC INTEGER",
                         "AD {MONEY}", "AE {MONEY}", "AF VARCHAR(200)"});

    // The month's code is its place in the year: فروردين is 1 and اسفند is 12.
    lookup(db, "mah", "code_mah", "name_mah",
           {QStringLiteral("فروردين"), QStringLiteral("ارديبهشت"), QStringLiteral("خرداد"), QStringLiteral("تير"),
            QStringLiteral("مرداد"), QStringLiteral("شهريور"), QStringLiteral("مهر"), QStringLiteral("آبان"),
            QStringLiteral("آذر"), QStringLiteral("دي"), QStringLiteral("بهمن"), QStringLiteral("اسفند")});
    // With no seed the loop inserts nothing, and the table starts empty.
    lookup(db, "Noa_Amal", "code_noa_amal", "name_noa_amal", {});
    lookup(db, "noa_paziresh_bimarestan", "Code_Noa_Paziresh", "Name_Noa_Paziresh",
           {QStringLiteral("خاص"), QStringLiteral("عادي"), QStringLiteral("تصادفي"), QStringLiteral("شخص ثالث"),
            QStringLiteral("غير شخص ثالث")});
    lookup(db, "noa_tarkhis_bimarestan", "Code_Noa_Tarkhis", "Name_Noa_Tarkhis",
           {QStringLiteral("عادي"), QStringLiteral("انتقالي"), QStringLiteral("فوت"),
            QStringLiteral("با رضايت شخصي")});
}

}  // namespace clinic::insurance::hospital
