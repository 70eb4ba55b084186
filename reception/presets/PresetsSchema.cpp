#include "reception/presets/PresetsSchema.h"
#include "reception/presets/Presets.h"
#include "core/db/Schema.h"

namespace clinic::reception::presets {

namespace {
QString integer(const QString& name) { return QStringLiteral("%1 INTEGER DEFAULT 0 NOT NULL").arg(name); }
}  // namespace

void visitServiceTable(Database& db) {
    schema::ensureTable(db, "visite_pezeshkan", {"id {ID}", integer("radif_pezeshk"), integer("code_bimeh"),
                                                 integer("code_bakhsh"), integer("code_darman")});
    // The desk admits a doctor's visit only when one row answers for the doctor row number
    // and the insurer; the key keeps a second one from being stored at all.
    schema::ensureIndex(db, "ux_visite_pezeshkan_radif_bimeh", "visite_pezeshkan", "radif_pezeshk, code_bimeh", true);
}

void shortcutKeyTable(Database& db) {
    schema::ensureTable(db, "short_cut_key", {
        "code_key INTEGER NOT NULL PRIMARY KEY", integer("code_darman"), integer("code_pezeshk"),
        integer("code_dastyar"), "tedad_darman INTEGER DEFAULT 1 NOT NULL", integer("code_bimeh"), integer("code_bakhsh"),
        integer("code_mokammel"), integer("code_yaraneh"), integer("code_takhasos"),
        "sharh_darman VARCHAR(500) DEFAULT '' NOT NULL",
    });
    for (const int key : presetKeyCodes())
        db.exec("INSERT INTO short_cut_key (code_key) SELECT CAST(? AS INTEGER) WHERE NOT EXISTS (SELECT 1 FROM short_cut_key WHERE code_key=?)",
                {key, key});
}

}  // namespace clinic::reception::presets
