/*
 * Keeps the visit line that records a sheet's paid amount by handing the work to the reception's
 * shared sheet-payment functions, with the pharmacy's own text, department and audit section.
 */
#include "warehouse/pharmacy/SheetPayment.h"
#include "warehouse/pharmacy/PharmacySheets.h"
#include "reception/visit/SheetPaymentLine.h"
#include "core/audit/AuditLog.h"

namespace clinic::warehouse::pharmacy {

QString paymentText() { return QStringLiteral(" پرداخت داروخانه "); }

qint64 paymentLine(Database& db, qint64 code_noskheh) {
    return db.scalar("SELECT code_morajeh_pardakht FROM noskhehha WHERE code_noskheh = ?", {code_noskheh}).toLongLong();
}

void syncPayment(Database& db, const AppState& state, qint64 code_noskheh, qint64 formerPatient) {
    // The settings are read at each call, and lineDepartment turns a negative department into 0.
    reception::visit::syncSheetPayment(db, state, code_noskheh, paymentText(), loadSettings(db).lineDepartment(),
                                       audit::Warehouse, formerPatient);
}

qint64 removePayment(Database& db, qint64 code_noskheh) { return reception::visit::removeSheetPayment(db, code_noskheh); }

}  // namespace clinic::warehouse::pharmacy
