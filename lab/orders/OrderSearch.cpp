/*
 * Looks orders up by filter, file number, patient, admission number or code, and joins each listed
 * order to its patient's name. Searches that also show totals build a Conditions object and hand
 * it to listWhere, which runs it once for the rows and once for the sums. The other list queries
 * append their own WHERE text to the same SELECT. Typed numbers are turned into Latin digits
 * before they are compared. Nothing here writes to the database.
 */
#include "lab/orders/LabOrders.h"
#include "core/date/TypedDate.h"
#include "core/db/Conditions.h"
#include "core/text/Digits.h"
#include "lab/orders/OrderValues.h"

namespace clinic::lab::orders {

using detail::money;

namespace {

// A typed bound as the day it names, so Persian digits find what Latin ones do.
QString bound(const QString& typed) {
    // Text that gives no day is still passed on, trimmed and in Latin digits, so the search
    // compares with what was typed instead of dropping the bound.
    const QString d = date::fromTyped(typed);
    return d.isEmpty() ? toLatinDigits(typed).trimmed() : d;
}

// The LEFT JOIN keeps orders whose patient row is missing, and COALESCE stops one NULL name part
// from making the whole name NULL. The text ends before any WHERE, so each user adds its own.
const QString kList = "SELECT n.*, COALESCE(b.name, '') || ' ' || COALESCE(b.famil, '') AS name_bimar "
                      "FROM noskhehha n LEFT JOIN bimaran b ON b.code_bimar = n.code_bimar";

// One condition feeds both the list and its totals.
OrderList listWhere(Database& db, const Conditions& where) {
    OrderList out;
    out.rows = db.rows(kList + where.where() + " ORDER BY n.code_noskheh", where.values());
    // There is no join to bimaran here, so a condition passed in may name only columns of n. SUM
    // over no rows gives NULL, which COALESCE turns into 0, so an empty search has zero totals.
    const Row t = db.first("SELECT COUNT(*) AS tedad_record, COALESCE(SUM(r_noskheh), 0) AS r_noskheh, "
                           "COALESCE(SUM(r_bimeh), 0) AS r_bimeh, COALESCE(SUM(r_bimar), 0) AS r_bimar, "
                           "COALESCE(SUM(r_mabeh), 0) AS r_mabeh, COALESCE(SUM(r_takhfif), 0) AS r_takhfif, "
                           "COALESCE(SUM(r_bed), 0) AS r_bed, COALESCE(SUM(r_bes), 0) AS r_bes, "
                           "COALESCE(SUM(r_mandeh), 0) AS r_mandeh FROM noskhehha n" + where.where(),
                           where.values());
    ListTotals& s = out.totals;
    s.count = t.integer("tedad_record");
    s.r_noskheh = money(t, "r_noskheh");
    s.r_bimeh = money(t, "r_bimeh");
    s.r_bimar = money(t, "r_bimar");
    s.r_mabeh = money(t, "r_mabeh");
    s.r_takhfif = money(t, "r_takhfif");
    s.r_bed = money(t, "r_bed");
    s.r_bes = money(t, "r_bes");
    s.r_mandeh = money(t, "r_mandeh");
    return out;
}

}  // namespace

Rows newestOrders(Database& db, int limit) {
    const qint64 dept = labDepartment(db);
    // A department of 0 or less means there is none to filter by, and the newest orders of all
    // departments are listed.
    if (dept > 0)
        return db.rows(kList + " WHERE n.code_bakhsh = ? ORDER BY n.code_noskheh DESC LIMIT ?", {dept, limit});
    return db.rows(kList + " ORDER BY n.code_noskheh DESC LIMIT ?", {limit});
}

OrderList searchOrders(Database& db, const OrderFilter& f) {
    Conditions c;
    c.exactOrBetween("n.tarikh_noskheh", bound(f.fromDate), bound(f.toDate));
    if (!f.sh_parvandeh.isEmpty()) c.equal("n.sh_parvandeh", toLatinDigits(f.sh_parvandeh.trimmed()));
    if (!f.code_bimar.trimmed().isEmpty()) {
        bool ok = false;
        const qint64 code = toLatinDigits(f.code_bimar).trimmed().toLongLong(&ok);
        // A patient code that is not a number, such as "12a", adds a condition that is never true.
        // The search then finds nothing, where skipping the condition would list every order.
        if (ok) c.equal("n.code_bimar", code);
        else c.add("1 = 0");
    }
    return listWhere(db, c);
}

OrderList ordersByFileNumber(Database& db, const QString& sh_parvandeh) {
    return listWhere(db, Conditions().equal("n.sh_parvandeh", toLatinDigits(sh_parvandeh.trimmed())));
}

OrderList ordersByPatient(Database& db, qint64 code_bimar) {
    return listWhere(db, Conditions().equal("n.code_bimar", code_bimar));
}

std::optional<qint64> largestOrderCode(Database& db) {
    const QVariant top = db.scalar("SELECT MAX(code_noskheh) AS max_code_noskheh FROM noskhehha");
    // MAX over an empty table yields one NULL value, so "no orders yet" is kept apart from a code
    // of 0.
    if (top.isNull()) return std::nullopt;
    return top.toLongLong();
}

std::optional<Row> orderByCode(Database& db, qint64 code_noskheh) {
    Row r = db.first(kList + " WHERE n.code_noskheh = ?", {code_noskheh});
    if (r.isEmpty()) return std::nullopt;
    return r;
}

Rows ordersByAdmissionNumber(Database& db, const QString& typedNumber, const QString& tarikh) {
    // Admission numbers are written in Latin digits; the box takes any.
    const QString shomare_nobat = toLatinDigits(typedNumber).trimmed();
    // Without a date the number is matched in every period and the newest order comes first. With
    // a date, only orders carrying the code_sal and code_mah that turnPeriod derives from it
    // remain.
    if (tarikh.trimmed().isEmpty())
        return db.rows(kList + " WHERE n.shomare_nobat = ? ORDER BY n.code_noskheh DESC", {shomare_nobat});
    const TurnPeriod p = turnPeriod(tarikh);
    return db.rows(kList + " WHERE n.shomare_nobat = ? AND n.code_sal = ? AND n.code_mah = ? ORDER BY n.code_noskheh DESC",
                   {shomare_nobat, p.code_sal, p.code_mah});
}

}  // namespace clinic::lab::orders
