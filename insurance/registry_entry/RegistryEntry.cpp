/*
 * Registers the schema step that gives morajeat the column cm_linke_sandogh, which addEntry fills
 * with 0, and hands the registry a factory that builds the entry page under the parent it is
 * given.
 */
#include "insurance/registry_entry/RegistryEntry.h"
#include "core/db/Schema.h"
#include "insurance/registry_entry/RegistryEntryPage.h"

namespace clinic {

void registerRegistryEntryPage() {
    schema::registerMigrations("insurance_entry", {
        {1, "the cash-desk link of sheet lines added in the registry",
         [](Database& db) { schema::ensureColumns(db, "morajeat", {"cm_linke_sandogh INTEGER DEFAULT 0"}); }},
    });
    registry::setEntryPage([](registry::RegistryContext& ctx, QWidget* parent) -> registry::RegistryPage* {
        return new entry::RegistryEntryPage(ctx, parent);
    });
}

}  // namespace clinic
