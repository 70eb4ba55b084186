#include "insurance/InsuranceSchema.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::insurance::tables {

void claimColumns(Database& db) {
    schema::ensureColumns(db, "noskhehha", {
        "radif INTEGER", "tarikh_noskheh VARCHAR(10)", "RD_Tarikh_Aval VARCHAR(10)", "LD_Tarikh_Akhar VARCHAR(10)",
        "tarikh_etebar_daftar VARCHAR(10)", "shomare_safeh_noskheh INTEGER", "code_goroh_pezeshk VARCHAR(10)",
        "code_gens INTEGER", "code_noa_bimeh VARCHAR(10)", "sh_bimeh VARCHAR(50)", "serialn VARCHAR(50)",
        "DD_Code_Tashkhis VARCHAR(20)", "code_noa_daftarche VARCHAR(10)",
        "r_noskheh {MONEY}", "r_bimar {MONEY}", "r_bimeh {MONEY}",
    });
    schema::ensureColumns(db, "morajeat", {
        "code_noskheh INTEGER", "not_bimeh {FLAG}", "code_ozve INTEGER", "tedad_jalase INTEGER", "tedad_nahie INTEGER",
    });
}

void sheetColumns(Database& db) {
    schema::ensureColumns(db, "noskhehha", {
        "sen INTEGER", "code_noa_markaz VARCHAR(10)", "code_takhasos INTEGER", "code_shobeh INTEGER",
        "code_shift SMALLINT", "insert_time {STAMP}", "code_user_insert INTEGER", "edit_time {STAMP}",
        "code_user_edit INTEGER", "sharh VARCHAR(150)", "sh_hologram VARCHAR(50)", "name_sarparast VARCHAR(50)",
        "send_web {FLAG} DEFAULT 0", "send_web_sharh VARCHAR(500)",
        "r_azad_kol {MONEY} DEFAULT 0", "r_bimar_kol {MONEY} DEFAULT 0", "r_mabeh {MONEY} DEFAULT 0",
        "r_takhfif {MONEY} DEFAULT 0", "r_bed {MONEY} DEFAULT 0", "r_bes {MONEY} DEFAULT 0",
        "r_mandeh {MONEY} DEFAULT 0", "r_pezeshk {MONEY} DEFAULT 0", "r_mokammel {MONEY} DEFAULT 0",
        "r_yaraneh {MONEY} DEFAULT 0",
        // The laboratory's order header.
        "sh_parvandeh VARCHAR(15)", "tarikh_Javab VARCHAR(10)", "tarikh_Sabt_Javab VARCHAR(10)",
        "sabegheh_bimari VARCHAR(50)", "bardar {FLAG} DEFAULT 0", "orzhansi {FLAG} DEFAULT 0",
        "tedad_print INTEGER DEFAULT 0", "code_sal INTEGER", "code_mah INTEGER", "code_nobat INTEGER",
        "shomare_nobat VARCHAR(10)",
    });
    // The registry's searches: a period of sheet dates, a period of admission dates, a patient.
    schema::ensureIndex(db, "ix_noskhehha_tarikh_noskheh", "noskhehha", "tarikh_noskheh, code_noskheh");
    schema::ensureIndex(db, "ix_noskhehha_tarikh", "noskhehha", "tarikh, code_noskheh");
    schema::ensureIndex(db, "ix_noskhehha_bimar", "noskhehha", "code_bimar, tarikh_noskheh");
    schema::ensureIndex(db, "ix_noskhehha_sh_bimeh", "noskhehha", "sh_bimeh");
    // The laboratory desk's list: the newest orders of its department.
    schema::ensureIndex(db, "ix_noskhehha_bakhsh", "noskhehha", "code_bakhsh, code_noskheh");
}

void rowVersions(Database& db) {
    // The ceiling periods' row version is reception's, with their table.
    rowversion::addColumn(db, {"noskhehha", "bimeh_bimar_pardakhti", "bimeha_detail", "bastari",
                               "moarefiha", "sorat_Form_ADS", "sorat_GLOBAL", "sorat_HOTELING", "sorat_PAR_HEAD",
                               "sorat_PHA_HEAD", "sorat_SAR_HEAD", "sorat_hesab_onvan"});
}

}  // namespace clinic::insurance::tables
