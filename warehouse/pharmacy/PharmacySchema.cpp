#include "warehouse/pharmacy/PharmacySchema.h"
#include "core/db/Schema.h"
#include "accounts/balance/PatientBalance.h"
#include "reception/balance/BalanceCopies.h"
#include "records/sheet/SheetPayableStep.h"

namespace clinic::warehouse::pharmacy::tables {

void sheetsCountWhole(Database& db) {
    // The pharmacy's sheets written so far: those with a payment line, and those of the
    // pharmacy's department. Their patients' balance copies follow the rule at once.
    const QString flag = QString::fromLatin1(accounts::kWholeSheet);
    const int marked = db.execute(
        "UPDATE noskhehha SET " + flag + " = 1 WHERE " + flag + " = 0 AND (code_morajeh_pardakht <> 0 OR code_bakhsh ="
        " (SELECT MAX(code_bakhsh_darokhaneh) FROM setting WHERE code_bakhsh_darokhaneh > 0))");
    if (marked == 0) return;
    for (const Row& r : db.rows("SELECT DISTINCT code_bimar FROM noskhehha WHERE " + flag + " <> 0 AND code_bimar > 0"))
        reception::balance::linesChanged(db, r.integer("code_bimar"));
}

void sheetsToOnePayable(Database& db) {
    // The pharmacy's sheets carry no laboratory turn.
    for (qint64 patient : records::sheet::bringToOnePayable(db, QStringLiteral("COALESCE(noskhehha.code_nobat, 0) <= 0")))
        reception::balance::linesChanged(db, patient);
}

}  // namespace clinic::warehouse::pharmacy::tables
