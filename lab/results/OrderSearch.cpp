/*
 * Finds orders for result entry by appending conditions and a sort order to one shared SELECT.
 * Date boxes go through dateCondition, which turns typed bounds into stored days before building
 * the condition. The searches only read.
 */
#include "lab/results/OrderSearch.h"
#include "core/date/TypedDate.h"
#include "core/text/Digits.h"

namespace clinic::lab::results {

namespace {
// WHERE 1=1 lets every search append its conditions with AND, or none at all. TRIM removes the
// lone space left when an order has no patient row.
const char* kList =
    "SELECT n.code_noskheh, n.shomare_nobat, n.tarikh, n.tarikh_noskheh, n.code_bimar, "
    "TRIM(COALESCE(b.name, '') || ' ' || COALESCE(b.famil, '')) AS name_bimar, n.code_bimeh, n.tedad_print FROM noskhehha n "
    "LEFT JOIN bimaran b ON b.code_bimar=n.code_bimar WHERE 1=1";
}

Conditions dateCondition(const QString& column, const QString& from, const QString& to) {
    // Bounds typed in Persian digits, or unpadded, find the days stored as "yyyy/mm/dd".
    auto day = [](const QString& typed) {
        const QString d = date::fromTyped(typed);
        // Text that is not a day is compared as typed, in Latin digits, instead of being ignored.
        return d.isEmpty() ? toLatinDigits(typed).trimmed() : d;
    };
    Conditions c;
    return c.exactOrBetween(column, day(from), day(to));
}

Rows latestOrders(Database& db) {
    return db.rows(QString(kList) + " ORDER BY n.code_noskheh DESC LIMIT 100");
}

Rows orderByNumber(Database& db, qint64 order) {
    return db.rows(QString(kList) + " AND n.code_noskheh=?", {order});
}

Rows ordersByAdmission(Database& db, const QString& admission, const QString& from, const QString& to) {
    Conditions c;
    // The period applies to n.tarikh here, while ordersByDates filters on n.tarikh_noskheh.
    c.equal("n.shomare_nobat", toLatinDigits(admission).trimmed()).append(dateCondition("n.tarikh", from, to));
    return db.rows(QString(kList) + c.andClause() + " ORDER BY n.code_noskheh DESC", c.values());
}

Rows ordersOfPatient(Database& db, qint64 patient) {
    // A patient's orders run from the lowest code up, the reverse of the admission search.
    return db.rows(QString(kList) + " AND n.code_bimar=? ORDER BY n.code_noskheh", {patient});
}

Rows ordersByDates(Database& db, const QString& from, const QString& to) {
    const Conditions c = dateCondition("n.tarikh_noskheh", from, to);
    return db.rows(QString(kList) + c.andClause() + " ORDER BY n.code_noskheh", c.values());
}

}  // namespace clinic::lab::results
