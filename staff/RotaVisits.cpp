#include "staff/RotaVisits.h"

namespace clinic::staff::rota {

// The count moves the row's version: a rota edit made over a count it never saw is refused.
void countVisit(Database& db, const QString& tarikh, qint64 code_shift, qint64 code_pezeshk, int delta) {
    if (delta == 0 || code_pezeshk <= 0 || tarikh.isEmpty()) return;
    db.execute("UPDATE Nobat_Pezeshkan SET tedad = CASE WHEN COALESCE(tedad, 0) + ? < 0 THEN 0"
               " ELSE COALESCE(tedad, 0) + ? END, row_version = row_version + 1"
               " WHERE tarikh = ? AND code_shift = ? AND code_pezeshk = ?",
               {delta, delta, tarikh, code_shift, code_pezeshk});
}

}  // namespace clinic::staff::rota
