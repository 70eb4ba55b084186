#include "lab/LabTables.h"
#include "core/db/Schema.h"
#include "reception/balance/BalanceCopies.h"
#include "records/sheet/SheetColumns.h"
#include "records/sheet/SheetPayableStep.h"

namespace clinic::lab::tables {

void resultRows(Database& db) {
    schema::ensureTable(db, "natije_azmayeshat", {
        "id {ID}", "code_noskheh INTEGER NOT NULL", "shomare_nobat VARCHAR(10)", "code_darman INTEGER",
        "code_ertebat VARCHAR(10)", "parent_radif INTEGER", "child_radif INTEGER", "priority INTEGER DEFAULT 0",
        "code_bimeh INTEGER", "code_bakhsh INTEGER", "code_tabagheh INTEGER", "code_bimar INTEGER",
        "tarikh VARCHAR(10)", "Natije_Azmayesh VARCHAR(255)", "Natije_Normal VARCHAR(255)",
        "Low DOUBLE PRECISION", "High DOUBLE PRECISION", "N_Min DOUBLE PRECISION", "N_Max DOUBLE PRECISION",
        "code_unit INTEGER", "Alert VARCHAR(10)", "code_user_insert INTEGER", "insert_time {STAMP}",
        "code_user_edit INTEGER", "edit_time {STAMP}",
    });
    // An order's results by test; a day's worklist by date.
    schema::ensureIndex(db, "ix_natije_noskheh", "natije_azmayeshat", "code_noskheh, parent_radif, child_radif");
    schema::ensureIndex(db, "ix_natije_tarikh", "natije_azmayeshat", "tarikh, code_noskheh");
}


void ordersCountWhole(Database& db) {
    // The orders written so far: those of the laboratory's department and those with result
    // rows. What each adds to its patient is its own balance, typed extra and discount included;
    // their patients' balance copies follow at once.
    const QString flag = QString::fromLatin1(records::sheet::kWholeSheet);
    const int marked = db.execute(
        "UPDATE noskhehha SET " + flag + " = 1 WHERE " + flag + " = 0 AND (code_bakhsh ="
        " (SELECT MAX(code_bakhsh_azmayeshgah) FROM setting WHERE code_bakhsh_azmayeshgah > 0) OR EXISTS"
        " (SELECT 1 FROM natije_azmayeshat n WHERE n.code_noskheh = noskhehha.code_noskheh))");
    if (marked == 0) return;
    for (const Row& r : db.rows("SELECT DISTINCT code_bimar FROM noskhehha WHERE " + flag + " <> 0 AND code_bimar > 0"))
        reception::balance::linesChanged(db, r.integer("code_bimar"));
}

void ordersToOnePayable(Database& db) {
    for (qint64 patient : records::sheet::bringToOnePayable(db, QStringLiteral("noskhehha.code_nobat > 0")))
        reception::balance::linesChanged(db, patient);
}

}  // namespace clinic::lab::tables
