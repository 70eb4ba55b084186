#include "insurance/InsuranceSchema.h"
#include "core/db/Schema.h"

namespace clinic::insuranceschema {

void claimColumns(Database& db) {
    schema::ensureColumns(db, "noskhehha", {
        "radif INTEGER", "tarikh_noskheh VARCHAR(10)", "RD_Tarikh_Aval VARCHAR(10)", "LD_Tarikh_Akhar VARCHAR(10)",
        "tarikh_etebar_daftar VARCHAR(10)", "shomare_safeh_noskheh INTEGER", "code_goroh_pezeshk INTEGER",
        "code_gens INTEGER", "code_noa_bimeh INTEGER", "sh_bimeh VARCHAR(50)", "serialn VARCHAR(50)",
        "DD_Code_Tashkhis VARCHAR(20)", "code_noa_daftarche INTEGER",
        "r_noskheh {MONEY}", "r_bimar {MONEY}", "r_bimeh {MONEY}",
    });
    schema::ensureColumns(db, "morajeat", {
        "code_noskheh INTEGER", "not_bimeh {FLAG}", "code_ozve INTEGER", "tedad_jalase INTEGER", "tedad_nahie INTEGER",
    });
    schema::ensureColumns(db, "dastyaran", {"code_takhasos_dastyar INTEGER DEFAULT 0"});
    schema::ensureColumns(db, "setting", {"path_disket VARCHAR(255)"});
}

}  // namespace clinic::insuranceschema
