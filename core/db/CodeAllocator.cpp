#include "core/db/CodeAllocator.h"
#include "core/db/DriverErrors.h"
#include "core/db/Dialect.h"
#include <QThread>

namespace clinic {

qint64 allocateCode(Database& db, const CodeRequest& r) {
    if (db.transactionDepth() == 0) throw DbError("allocateCode needs a transaction");
    dialect::lockKey(db, "code:" + r.table + "." + r.column);
    const bool up = r.direction == CodeDirection::Up;
    // Only codes on the requested side count, so positive and negative series stay apart.
    QString sql = QStringLiteral("SELECT %1(%2) FROM %3 WHERE %2 %4 0")
                      .arg(up ? "MAX" : "MIN", r.column, r.table, up ? ">" : "<");
    if (!r.where.isEmpty()) sql += " AND (" + r.where + ")";
    const QVariant v = db.scalar(sql, r.whereParams);
    if (v.isNull()) return r.start;
    const qint64 cur = v.toLongLong();
    return up ? std::max(cur + 1, r.start) : std::min(cur - 1, r.start);
}

bool isUniqueViolation(const DbError& e) {
    const QString t = e.detail().toLower();
    return drivererrors::isDuplicateKey(t) || t.contains("database is locked");
}

void withRetry(Database& db, const std::function<void()>& work, int attempts) {
    for (int i = 1;; ++i) {
        try {
            Transaction tx(db);
            work();
            tx.commit();
            return;
        } catch (const DbError& e) {
            if (i >= attempts || db.transactionDepth() > 0 || !isUniqueViolation(e)) throw;
            QThread::msleep(10 * i);
        }
    }
}

}  // namespace clinic
