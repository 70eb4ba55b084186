#include "patients/entry/BalanceBox.h"
#include "core/db/Database.h"
#include "patients/PatientCodes.h"

namespace clinic::patients::entry {

Money writeBalance(Database& db, qint64 code) {
    const Money b = Bedehi_Bimar(db, code);
    // A figure derived from the visit rows: it leaves the row's version alone, so that a
    // workstation editing the same patient is not told its row went stale.
    db.exec("UPDATE bimaran SET bedehi=? WHERE code_bimar=?", {b.toVariant(), code});
    return b;
}

}  // namespace clinic::patients::entry
