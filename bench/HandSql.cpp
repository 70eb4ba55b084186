/*
 * Runs hand-written SQL through prepared statements kept by their exact text, so a repeated call
 * pays only for binding, executing and reading. The public methods all go through run, which hands
 * back the kept query still open. Each takes what it needs from it and then calls finish, which
 * releases the result but leaves the statement prepared for the next call.
 */
#include "bench/HandSql.h"

#include <QSqlError>
#include <QSqlRecord>

namespace clinic::bench {

QSqlQuery& HandSql::run(const QString& sql, const QVariantList& values) {
    auto it = m_queries.find(sql);
    if (it == m_queries.end()) {
        auto q = std::make_unique<QSqlQuery>(m_db.handle());
        q->setForwardOnly(m_db.forwardOnly());
        // Throwing before the emplace keeps a statement that failed to prepare out of the map.
        if (!q->prepare(sql)) throw DbError(q->lastError().text(), sql);
        it = m_queries.emplace(sql, std::move(q)).first;
    }
    QSqlQuery& q = *it->second;
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, Database::bindable(values[i]));
    if (!q.exec()) throw DbError(q.lastError().text(), sql);
    return q;
}

std::vector<QVariantList> HandSql::rows(const QString& sql, const QVariantList& values) {
    QSqlQuery& q = run(sql, values);
    std::vector<QVariantList> out;
    const int n = q.record().count();
    while (q.next()) {
        QVariantList r;
        r.reserve(n);
        for (int c = 0; c < n; ++c) r << q.value(c);
        out.push_back(std::move(r));
    }
    q.finish();
    return out;
}

QVariant HandSql::scalar(const QString& sql, const QVariantList& values) {
    QSqlQuery& q = run(sql, values);
    QVariant v;
    if (q.next()) v = q.value(0);
    q.finish();
    return v;
}

int HandSql::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery& q = run(sql, values);
    // Read before finish, because an inactive query reports -1.
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

}  // namespace clinic::bench
