#include "dental/imaging/ImagingSchema.h"
#include "core/db/Schema.h"

namespace clinic::dental::imaging {

void createImagingTables(Database& db) {
    // The program hand-over (link_program) is a table of the settings window, made by the core.
    // One row: where the imaging database is and how the transfer runs. The password is
    // kept only as the installation's encrypted text.
    schema::ensureTable(db, QStringLiteral("EasyDent4"),
                        {QStringLiteral("id {ID}"), QStringLiteral("active {FLAG} DEFAULT 0"),
                         QStringLiteral("driver VARCHAR(20) DEFAULT 'QODBC'"),
                         QStringLiteral("instance_name VARCHAR(100) DEFAULT ''"),
                         QStringLiteral("database_name VARCHAR(500) DEFAULT ''"),
                         QStringLiteral("user_name VARCHAR(100) DEFAULT ''"),
                         QStringLiteral("password_secret VARCHAR(500) DEFAULT ''"),
                         QStringLiteral("imagefiles_path VARCHAR(500) DEFAULT ''"),
                         QStringLiteral("destination_path VARCHAR(500) DEFAULT ''"),
                         QStringLiteral("count_img INTEGER DEFAULT 20"),
                         QStringLiteral("Auto_Tarnsfer_Second INTEGER DEFAULT 0"),
                         QStringLiteral("failure_limit INTEGER DEFAULT 3")});
    schema::ensureSingleRow(db, QStringLiteral("EasyDent4"));

    // One row per picture of the imaging program that a workstation has touched: who holds
    // it now, how often its import failed, and whether it is done (1 imported, 2 given up).
    schema::ensureTable(db, QStringLiteral("EasyDent4_Picture"),
                        {QStringLiteral("seq BIGINT NOT NULL PRIMARY KEY"),
                         QStringLiteral("handled {FLAG} DEFAULT 0 NOT NULL"),
                         QStringLiteral("failures INTEGER DEFAULT 0 NOT NULL"),
                         QStringLiteral("claimed_by VARCHAR(100)"), QStringLiteral("claimed_at {STAMP}"),
                         QStringLiteral("handled_at {STAMP}"), QStringLiteral("chart VARCHAR(50)"),
                         QStringLiteral("last_error VARCHAR(500)")});
    // The patients still to send are found from the newest code down on every run, through
    // the patient table's own index (the registry's migrations).
}

}  // namespace clinic::dental::imaging
