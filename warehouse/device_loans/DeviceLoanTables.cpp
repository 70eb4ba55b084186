/*
 * Makes sure the two tables behind device lending, dastgah and foto_terapi, exist with the columns
 * and indexes the loan queries rely on, and gives both a row version column for checked updates.
 */
#include "warehouse/device_loans/DeviceLoanTables.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::warehouse::tables {

void deviceLoanTables(Database& db) {
    schema::ensureTable(db, "dastgah", {
        "code_dastgah INTEGER NOT NULL PRIMARY KEY",
        "name_dastgah VARCHAR(50)",
        "tarikh_service VARCHAR(10)",
        "time_service INTEGER DEFAULT 0 NOT NULL",
        "time_mandeh INTEGER DEFAULT 0 NOT NULL",
        rowversion::columnDdl(),
    });
    // tarikh_bargasht may be null, and null is what marks a loan as still open. Dates are text of
    // up to 10 characters, so the service sums compare them as text.
    schema::ensureTable(db, "foto_terapi", {
        "id {ID}",
        "code_bimar INTEGER DEFAULT 0 NOT NULL",
        "tarikh VARCHAR(10)",
        "tarikh_bargasht VARCHAR(10)",
        "use_time INTEGER DEFAULT 0 NOT NULL",
        "code_dastgah INTEGER DEFAULT 0 NOT NULL",
        "sharh VARCHAR(200)",
        "code_user_insert INTEGER", "insert_time {STAMP}",
        "code_user_edit INTEGER", "edit_time {STAMP}",
        rowversion::columnDdl(),
    });
    // The service sums read one device's loans by date; the open-loan lists by device or patient.
    schema::ensureIndex(db, "ix_foto_terapi_dastgah", "foto_terapi", "code_dastgah, tarikh");
    schema::ensureIndex(db, "ix_foto_terapi_bimar", "foto_terapi", "code_bimar, tarikh");
}

}  // namespace clinic::warehouse::tables
