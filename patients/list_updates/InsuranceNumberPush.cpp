#include "patients/list_updates/InsuranceNumberPush.h"
#include "core/db/Database.h"

namespace clinic::patients::listupd {

int pushInsuranceNumber(Database& db, qint64 codeBimar, const QString& shBimeh) {
    if (shBimeh.trimmed().isEmpty()) return -1;
    Transaction tx(db);
    int n = 0;
    for (const char* table : {"noskhehha", "morajeat"}) {
        if (!db.tableExists(table)) continue;
        const QStringList cols = db.columns(table);
        if (!cols.contains("sh_bimeh") || !cols.contains("code_bimar")) continue;
        n += db.execute(QStringLiteral("UPDATE %1 SET sh_bimeh=? WHERE code_bimar=?").arg(table), {shBimeh, codeBimar});
    }
    tx.commit();
    return n;
}

QString pushedMessage(int rows) {
    return QString::number(rows) + QStringLiteral("   مورد مراجعات و نسخ اپ دیت شد   ");
}

}  // namespace clinic::patients::listupd
