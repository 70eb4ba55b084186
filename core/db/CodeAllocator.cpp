/*
 * Hands out the next code of a table column and reruns work that lost a race for one. allocateCode
 * locks a key made of table and column, reads the outermost code on one side of zero and, for a
 * named series, reconciles it with the stored counter. withRetry asks isUniqueViolation whether a
 * failed transaction deserves another attempt.
 */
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
    qint64 next = r.start;
    if (!v.isNull()) {
        const qint64 cur = v.toLongLong();
        // The start is a bound too: with start 1000 and largest code 41, max(42, 1000) gives 1000.
        next = up ? std::max(cur + 1, r.start) : std::min(cur - 1, r.start);
    }
    if (r.counter.isEmpty() || !db.tableExists(CodeCountersTable)) return next;
    // Under the same lock as the read above: the counter moves on with every code given.
    const QString name = r.counter + (up ? ":up" : ":down");
    const QVariant last = db.scalar("SELECT last_code FROM code_counters WHERE name=?", {name});
    // If 9 was given and its row deleted, leaving 8, the table offers 9 but the counter yields 10.
    if (!last.isNull()) next = up ? std::max(next, last.toLongLong() + 1) : std::min(next, last.toLongLong() - 1);
    if (last.isNull()) db.exec("INSERT INTO code_counters (name, last_code) VALUES (?, ?)", {name, next});
    else db.exec("UPDATE code_counters SET last_code=? WHERE name=?", {next, name});
    return next;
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
            // tx is already destroyed here, so a depth above 0 is an outer transaction, which has
            // to be restarted by its owner.
            if (i >= attempts || db.transactionDepth() > 0 || !isUniqueViolation(e)) throw;
            QThread::msleep(10 * i);
        }
    }
}

}  // namespace clinic
