#include "dental/plan/PlanSchema.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::dental::plan {

namespace {
QString integer(const char* name) { return QStringLiteral("%1 INTEGER DEFAULT 0 NOT NULL").arg(name); }
QString flag(const char* name) { return QStringLiteral("%1 {FLAG} DEFAULT 0 NOT NULL").arg(name); }
QString money(const char* name) { return QStringLiteral("%1 {MONEY} DEFAULT 0 NOT NULL").arg(name); }
QString text(const char* name, int width) { return QStringLiteral("%1 VARCHAR(%2)").arg(name).arg(width); }
}  // namespace

void planTable(Database& db) {
    schema::ensureTable(db, "tarhe_darman", {
        "code_tarhe_darman {ID}", text("tarikh", 10), integer("code_bimar"), integer("code_darman"),
        text("sharh_darman", 255), integer("tedad_darman"), integer("meghdar"), integer("code_pezeshk"),
        integer("code_takhasos"), integer("code_dastyar"), integer("code_bimeh"), integer("code_bakhsh"),
        integer("code_yaraneh"), integer("code_mokammel"),
        // Every amount is money on both engines, so sums and the visit line they reach stay exact.
        money("r_azad"), money("r_bimar"), money("r_bimeh"), money("r_mabeh"), money("r_takhfif"),
        money("r_yaraneh"), money("r_mokammel"), money("r_pezeshk"), money("r_bed"),
        // Empty until a percentage is typed: the manual split runs only then.
        "darsad_bimar DOUBLE PRECISION",
        text("UR", 20), text("UL", 20), text("LL", 20), text("LR", 20),
        flag("done"), flag("transfer"), flag("selected"),
        "insert_time {STAMP}", integer("code_user_insert"), "edit_time {STAMP}", integer("code_user_edit"),
        // Every write moves it on, so an edit over a line changed meanwhile is refused.
        rowversion::columnDdl(),
    });
    // A patient's plan in the list's order, and the report over all patients by date and doctor.
    schema::ensureIndex(db, "ix_tarhe_darman_bimar", "tarhe_darman", "code_bimar, tarikh, code_tarhe_darman");
    schema::ensureIndex(db, "ix_tarhe_darman_tarikh", "tarhe_darman", "tarikh, code_tarhe_darman");
    schema::ensureIndex(db, "ix_tarhe_darman_pezeshk", "tarhe_darman", "code_pezeshk, tarikh");
}

}  // namespace clinic::dental::plan
