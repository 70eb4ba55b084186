#include "warehouse/pharmacy/PharmacySchema.h"
#include "core/db/Schema.h"
#include "accounts/balance/PatientBalance.h"
#include "reception/balance/BalanceCopies.h"

namespace clinic::warehouse::pharmacy::tables {

void pharmacyColumns(Database& db) {
    // The same types as the sheets' own migrations, so whichever runs first makes them.
    schema::ensureTable(db, "noskhehha", {
        "code_noskheh INTEGER NOT NULL", "code_bakhsh INTEGER", "tarikh VARCHAR(10)", "tarikh_noskheh VARCHAR(10)",
        "tarikh_etebar_daftar VARCHAR(10)", "sh_parvandeh VARCHAR(15)", "code_bimeh INTEGER", "sh_bimeh VARCHAR(50)",
        "code_bimar INTEGER", "sen INTEGER", "code_gens INTEGER", "shomare_safeh_noskheh INTEGER",
        "code_pezeshk INTEGER",
        "r_azad_kol {MONEY} DEFAULT 0", "r_bimar_kol {MONEY} DEFAULT 0", "r_noskheh {MONEY}", "r_bimar {MONEY}",
        "r_bimeh {MONEY}", "r_mabeh {MONEY} DEFAULT 0", "r_takhfif {MONEY} DEFAULT 0", "r_bed {MONEY} DEFAULT 0",
        "r_bes {MONEY} DEFAULT 0", "r_mandeh {MONEY} DEFAULT 0",
        "bardar {FLAG} DEFAULT 0", "orzhansi {FLAG} DEFAULT 0",
        "code_user_insert INTEGER", "insert_time {STAMP}", "code_user_edit INTEGER", "edit_time {STAMP}",
    }, {"PRIMARY KEY (code_noskheh)"});
    schema::ensureIndex(db, "ix_noskhehha_bakhsh", "noskhehha", "code_bakhsh, code_noskheh");
    schema::ensureIndex(db, "ix_noskhehha_sh_bimeh", "noskhehha", "sh_bimeh");
}

void sheetPaymentLink(Database& db) {
    // The visit line that carries what the patient paid for the sheet; 0 for none.
    schema::ensureColumns(db, "noskhehha", {"code_morajeh_pardakht INTEGER DEFAULT 0"});
}

void sheetsCountWhole(Database& db) {
    // The pharmacy's sheets written so far: those with a payment line, and those of the
    // pharmacy's department. Their patients' balance copies follow the rule at once.
    accounts::wholeSheetColumns(db);
    const QString flag = QString::fromLatin1(accounts::kWholeSheet);
    const int marked = db.execute(
        "UPDATE noskhehha SET " + flag + " = 1 WHERE " + flag + " = 0 AND (code_morajeh_pardakht <> 0 OR code_bakhsh ="
        " (SELECT MAX(code_bakhsh_darokhaneh) FROM setting WHERE code_bakhsh_darokhaneh > 0))");
    if (marked == 0 || !db.tableExists("bimaran")) return;
    for (const Row& r : db.rows("SELECT DISTINCT code_bimar FROM noskhehha WHERE " + flag + " <> 0 AND code_bimar > 0"))
        reception::balance::linesChanged(db, r.integer("code_bimar"));
}

}  // namespace clinic::warehouse::pharmacy::tables
