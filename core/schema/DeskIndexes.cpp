#include "core/schema/CoreTables.h"
#include "core/db/Schema.h"

namespace clinic::coreschema {

// What the desks above need of the core's own tables, kept with the tables' other DDL.
void deskIndexesAndColumns(Database& db) {
    // The user who made a bulk posting (the registry's new fiscal year).
    schema::ensureColumns(db, "transaction_log", {"code_user INTEGER DEFAULT 0"});
    // The daily mail's statistics count the day's deletions and edits.
    schema::ensureIndex(db, "ix_list_del_edit_post_time", "List_Del_Edit", "post_time");
    // The accounts' heading lists read a heading's items in code order.
    schema::ensureIndex(db, "ix_babat_item_babat", "babat_item", "code_babat, code_babat_item");
    // The doctor pickers list the active doctors in their order.
    schema::ensureIndex(db, "ix_pezeshkan_list", "pezeshkan", "active, radif");
}

}  // namespace clinic::coreschema
