/*
 * Ensures that settinga has the walk-in switch's column, defined by the settings field list, and
 * then its single row.
 */
#include "reception/shortcuts/ShortcutsSchema.h"
#include "core/db/Schema.h"
#include "core/settings/SettingsFields.h"

namespace clinic::reception::shortcuts {

void walkInSettings(Database& db) {
    schema::ensureTable(db, "settinga", {settingswindow::findField("settinga", "bimar_sarpaei_with_code_bimar")->ddl()});
    schema::ensureSingleRow(db, "settinga");
}

}  // namespace clinic::reception::shortcuts
