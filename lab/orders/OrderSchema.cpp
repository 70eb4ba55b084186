#include "lab/orders/OrderSchema.h"
#include "core/db/Schema.h"

namespace clinic::laborders {

void orderColumns(Database& db) {
    // An extra, discount or paid amount typed by hand keeps its value when the lines change.
    schema::ensureColumns(db, "noskhehha", {
        "r_mabeh_dasti {FLAG} DEFAULT 0", "r_takhfif_dasti {FLAG} DEFAULT 0", "r_bes_dasti {FLAG} DEFAULT 0",
    });
    // Two workstations never hand out one turn of a department's month (sheets without a
    // turn hold NULL, which the index lets repeat).
    schema::ensureIndex(db, "ux_noskhehha_nobat", "noskhehha", "code_bakhsh, code_sal, code_mah, code_nobat", true);
    // The desk's look-ups by admission number and by inpatient file number.
    schema::ensureIndex(db, "ix_noskhehha_shomare_nobat", "noskhehha", "shomare_nobat, code_sal, code_mah");
    schema::ensureIndex(db, "ix_noskhehha_parvandeh", "noskhehha", "sh_parvandeh, code_noskheh");
}

}  // namespace clinic::laborders
