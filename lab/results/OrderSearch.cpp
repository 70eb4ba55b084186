#include "lab/results/OrderSearch.h"

namespace clinic::labresults {

namespace {
const char* kList =
    "SELECT n.code_noskheh, n.shomare_nobat, n.tarikh, n.tarikh_noskheh, n.code_bimar, "
    "TRIM(COALESCE(b.name, '') || ' ' || COALESCE(b.famil, '')) AS name_bimar, n.code_bimeh, n.tedad_print FROM noskhehha n "
    "LEFT JOIN bimaran b ON b.code_bimar=n.code_bimar WHERE 1=1";
}

QString dateCondition(const QString& column, const QString& from, const QString& to, QVariantList& values) {
    const QString f = from.trimmed(), t = to.trimmed();
    if (f.isEmpty() && t.isEmpty()) return {};
    if (!f.isEmpty() && !t.isEmpty()) {
        values << f << t;
        return QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(column);
    }
    values << (f.isEmpty() ? t : f);
    return QStringLiteral(" AND %1=?").arg(column);
}

Rows latestOrders(Database& db) {
    return db.rows(QString(kList) + " ORDER BY n.code_noskheh DESC LIMIT 100");
}

Rows orderByNumber(Database& db, qint64 order) {
    return db.rows(QString(kList) + " AND n.code_noskheh=?", {order});
}

Rows ordersByAdmission(Database& db, const QString& admission, const QString& from, const QString& to) {
    QVariantList values{admission.trimmed()};
    const QString dates = dateCondition("n.tarikh", from, to, values);
    return db.rows(QString(kList) + " AND n.shomare_nobat=?" + dates + " ORDER BY n.code_noskheh DESC", values);
}

Rows ordersOfPatient(Database& db, qint64 patient) {
    return db.rows(QString(kList) + " AND n.code_bimar=? ORDER BY n.code_noskheh", {patient});
}

Rows ordersByDates(Database& db, const QString& from, const QString& to) {
    QVariantList values;
    const QString dates = dateCondition("n.tarikh_noskheh", from, to, values);
    return db.rows(QString(kList) + dates + " ORDER BY n.code_noskheh", values);
}

}  // namespace clinic::labresults
