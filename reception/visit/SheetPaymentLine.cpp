#include "reception/visit/SheetPaymentLine.h"

namespace clinic::reception::visit {

bool isSheetPayment(Database& db, qint64 code_morajeh) {
    if (code_morajeh <= 0) return false;
    return db.scalar("SELECT COUNT(*) FROM noskhehha WHERE code_morajeh_pardakht = ?", {code_morajeh}).toLongLong() > 0;
}

QString notSheetPaymentCondition() {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM noskhehha sp WHERE sp.code_morajeh_pardakht = m.code_morajeh)");
}

qint64 removeSheetPayment(Database& db, qint64 code_noskheh) {
    const qint64 linked =
        db.scalar("SELECT code_morajeh_pardakht FROM noskhehha WHERE code_noskheh = ?", {code_noskheh}).toLongLong();
    if (linked <= 0) return 0;
    const qint64 patient = db.scalar("SELECT code_bimar FROM morajeat WHERE code_morajeh = ?", {linked}).toLongLong();
    db.exec("DELETE FROM morajeat WHERE code_morajeh = ?", {linked});
    db.exec("UPDATE noskhehha SET code_morajeh_pardakht = 0 WHERE code_noskheh = ?", {code_noskheh});
    return patient;
}

}  // namespace clinic::reception::visit
