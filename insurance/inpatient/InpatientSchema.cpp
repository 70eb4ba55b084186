#include "insurance/inpatient/InpatientSchema.h"
#include "core/db/Schema.h"

namespace clinic::insurance::inpatient {

namespace {
QString money(const char* name) { return QStringLiteral("%1 {MONEY} DEFAULT 0 NOT NULL").arg(QLatin1String(name)); }
QStringList unitAmounts() {
    return {money("r_azad"), money("r_bimar"), money("r_bimeh"), money("r_mabeh"), money("r_pezeshk")};
}
}  // namespace

void inpatientTables(Database& db) {
    schema::ensureTable(db, "bastari", {
        "code_bastari {ID}", "code_bimar INTEGER", "tarikh VARCHAR(10)", "tarikh_bastari VARCHAR(10)",
        "tarikh_tarkhis VARCHAR(10)", "saat_tarkhis VARCHAR(5)", "sh_parvandeh VARCHAR(10)",
        "code_pezeshk_moshaver INTEGER", "code_pezeshk_moaref INTEGER", "code_pezeshk_moalej INTEGER",
        "code_bakhsh_bastari INTEGER", "code_otagh INTEGER", "code_takht INTEGER",
        "code_bimeh INTEGER", "code_yaraneh INTEGER", "code_mokammel INTEGER", "tedad_roz INTEGER",
        "code_bakhsh INTEGER", "code_noa_bastari INTEGER",
        "code_user_insert INTEGER", "insert_time {STAMP}", "code_user_edit INTEGER", "edit_time {STAMP}",
    });
    QStringList standard = {"id {ID}", "radif INTEGER DEFAULT 0 NOT NULL", "code_noa_bastari INTEGER NOT NULL",
                            "code_darman INTEGER", "code_bimeh INTEGER", "code_bakhsh INTEGER",
                            "code_tabagheh_darman INTEGER", "code_daro SMALLINT DEFAULT 0"};
    standard += unitAmounts();
    schema::ensureTable(db, "darmanhay_bastari", standard);
    // A type's list is always read whole, in its order.
    schema::ensureIndex(db, "ix_darmanhay_bastari_noa", "darmanhay_bastari", "code_noa_bastari, radif");
    // The unit amounts of an episode's service line, so that its amounts stay unit times count
    // whatever its count becomes. No foreign key: the new fiscal year empties the visit table
    // with TRUNCATE, which a referencing table would refuse; the episode's deletes remove these
    // rows with their lines, and a line's new code replaces a stale row.
    QStringList unit = {"code_morajeh INTEGER NOT NULL PRIMARY KEY"};
    unit += unitAmounts();
    schema::ensureTable(db, "bastari_darman_vahed", unit);
    // An episode's link on the visit lines, and its index, are the shared records'.
}

}  // namespace clinic::insurance::inpatient
