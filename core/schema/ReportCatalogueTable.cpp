#include "core/schema/CoreTables.h"
#include "core/db/Schema.h"

namespace clinic::coreschema {

// One catalogue for every desk's procedure reports, told apart by code_system; each desk
// offers its own rows in its own migrations.
void procedureReportCatalogue(Database& db) {
    schema::ensureTable(db, "SP_Daynamic_Report",
                        {"id {ID}", "code_system INTEGER", "report_name VARCHAR(500)", "sp_name VARCHAR(100)",
                         "fr_name VARCHAR(500)", "sp_parameters VARCHAR(100)", "active {FLAG} DEFAULT 1",
                         "rw INTEGER DEFAULT 0"});
}

}  // namespace clinic::coreschema
