#include "appointments/queue/QueueSchema.h"
#include "core/db/Schema.h"

namespace clinic::appointments::tables {

void displaySettings(Database& db) {
    schema::ensureTable(db, "setting", {
        "font_size_namayesh_vaght INTEGER DEFAULT 0",
        "font_name_namayesh_vaght VARCHAR(100) DEFAULT ''",
        "font_size_namayesh_vaght_header INTEGER DEFAULT 0",
        "font_name_namayesh_vaght_header VARCHAR(100) DEFAULT ''",
        // The screen's name as the system gives it; empty: the first one the desk is not on.
        "screen_namayesh_vaght VARCHAR(100) DEFAULT ''",
    });
    schema::ensureSingleRow(db, "setting");
}

}  // namespace clinic::appointments::tables
