/*
 * Copies one patient's insurance number into noskhehha and morajeat within one transaction, and
 * words the message that reports the row count.
 */
#include "patients/list_updates/InsuranceNumberPush.h"
#include "core/db/Database.h"
#include "core/text/Digits.h"

namespace clinic::patients::listupd {

int pushInsuranceNumber(Database& db, qint64 codeBimar, const QString& shBimeh) {
    if (shBimeh.trimmed().isEmpty()) return -1;
    // Kept in Latin digits, as the patient's own number is.
    const QString number = toLatinDigits(shBimeh);
    Transaction tx(db);
    int n = 0;
    // Both counts go into one total: 3 rows here and 5 in morajeat return 8.
    n += db.execute("UPDATE noskhehha SET sh_bimeh=? WHERE code_bimar=?", {number, codeBimar});
    n += db.execute("UPDATE morajeat SET sh_bimeh=? WHERE code_bimar=?", {number, codeBimar});
    tx.commit();
    return n;
}

QString pushedMessage(int rows) {
    return QString::number(rows) + QStringLiteral("   مورد مراجعات و نسخ اپ دیت شد   ");
}

}  // namespace clinic::patients::listupd
