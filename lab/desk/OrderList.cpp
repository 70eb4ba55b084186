/*
 * Builds the order list's searches as OrderQuery values and runs them. The builders touch no
 * database: each returns a condition over the alias n with its bound values, which listOrders
 * turns into rows and listTotals into sums. Both splice q.where into their SQL as it stands, so
 * typed text belongs in params, in the order of the question marks.
 */
#include "lab/desk/OrderList.h"

namespace clinic::labdesk {

OrderQuery openingList(qint64 labDepartment) {
    // With no department the default condition 1=1 stays, so the 100 rows come from the orders of
    // all departments.
    OrderQuery q;
    if (labDepartment > 0) {
        q.where = QStringLiteral("n.code_bakhsh=?");
        q.params = {labDepartment};
    }
    q.limit = 100;
    return q;
}

OrderQuery byOrderNumber(qint64 code_noskheh) {
    OrderQuery q;
    q.where = QStringLiteral("n.code_noskheh=?");
    q.params = {code_noskheh};
    return q;
}

OrderQuery byAdmissionNumber(const QString& shomare_nobat, const QString& from, const QString& to) {
    OrderQuery q;
    q.where = QStringLiteral("n.shomare_nobat=?");
    q.params = {shomare_nobat.trimmed()};
    // A single date fills both ends: from empty and to 1402/05/03 give a = b = 1402/05/03, that
    // one day. With both empty, a stays empty and no date condition is added. BETWEEN includes
    // both ends.
    const QString a = from.trimmed().isEmpty() ? to.trimmed() : from.trimmed();
    const QString b = to.trimmed().isEmpty() ? a : to.trimmed();
    if (!a.isEmpty()) {
        q.where += QStringLiteral(" AND n.tarikh BETWEEN ? AND ?");
        q.params << a << b;
    }
    return q;
}

OrderQuery byFileNumber(const QString& sh_parvandeh) {
    OrderQuery q;
    q.where = QStringLiteral("n.sh_parvandeh=?");
    q.params = {sh_parvandeh};
    q.withTotals = true;
    return q;
}

OrderQuery byPatient(qint64 code_bimar) {
    OrderQuery q;
    q.where = QStringLiteral("n.code_bimar=?");
    q.params = {code_bimar};
    q.withTotals = true;
    return q;
}

OrderQuery Jostejo_Noskheh_Azmayesh(const SearchBoxes& b) {
    OrderQuery q;
    // The conditions below are appended with a leading AND, which is valid only because where
    // starts as 1=1. With all boxes empty it stays so and every order is listed.
    q.newestFirst = false;
    q.withTotals = true;
    const QString from = b.from.trimmed(), to = b.to.trimmed();
    if (!from.isEmpty() && !to.isEmpty()) {
        q.where += QStringLiteral(" AND n.tarikh_noskheh BETWEEN ? AND ?");
        q.params << from << to;
    } else if (!from.isEmpty() || !to.isEmpty()) {
        q.where += QStringLiteral(" AND n.tarikh_noskheh=?");
        q.params << (from.isEmpty() ? to : from);
    }
    if (!b.sh_parvandeh.trimmed().isEmpty()) {
        q.where += QStringLiteral(" AND n.sh_parvandeh=?");
        q.params << b.sh_parvandeh.trimmed();
    }
    if (!b.code_bimar.trimmed().isEmpty()) {
        q.where += QStringLiteral(" AND n.code_bimar=?");
        // toLongLong gives 0 for text that is not a number, so the search then asks for patient
        // code 0.
        q.params << b.code_bimar.trimmed().toLongLong();
    }
    return q;
}

Rows listOrders(Database& db, const OrderQuery& q) {
    // The left joins keep orders whose patient or sex code has no match; name_bimar is then a
    // single blank, not NULL.
    QString sql = QStringLiteral(
        "SELECT n.*, COALESCE(b.name, '') || ' ' || COALESCE(b.famil, '') AS name_bimar, g.name_gens FROM noskhehha n"
        " LEFT JOIN bimaran b ON b.code_bimar=n.code_bimar"
        " LEFT JOIN gens g ON g.code_gens=n.code_gens WHERE ") + q.where;
    sql += q.newestFirst ? QStringLiteral(" ORDER BY n.code_noskheh DESC") : QStringLiteral(" ORDER BY n.code_noskheh");
    if (q.limit > 0) sql += QStringLiteral(" LIMIT ") + QString::number(q.limit);
    return db.rows(sql, q.params);
}

// Ignores q.limit and the sort order: the sums cover every order that meets the condition, even
// those a limited list leaves out. There are no joins here, so a condition may name columns of n
// only. When nothing matches, the count is 0 but each SQL sum is NULL.
ListTotals listTotals(Database& db, const OrderQuery& q) {
    const Row r = db.first(
        "SELECT count(*) AS tedad_record, sum(n.r_noskheh) AS r_noskheh, sum(n.r_bimeh) AS r_bimeh,"
        " sum(n.r_bimar) AS r_bimar, sum(n.r_mabeh) AS r_mabeh, sum(n.r_takhfif) AS r_takhfif, sum(n.r_bed) AS r_bed,"
        " sum(n.r_bes) AS r_bes, sum(n.r_mandeh) AS r_mandeh FROM noskhehha n WHERE " + q.where,
        q.params);
    ListTotals t;
    t.tedad_record = r.integer("tedad_record");
    t.r_noskheh = Money::fromVariant(r["r_noskheh"]);
    t.r_bimeh = Money::fromVariant(r["r_bimeh"]);
    t.r_bimar = Money::fromVariant(r["r_bimar"]);
    t.r_mabeh = Money::fromVariant(r["r_mabeh"]);
    t.r_takhfif = Money::fromVariant(r["r_takhfif"]);
    t.r_bed = Money::fromVariant(r["r_bed"]);
    t.r_bes = Money::fromVariant(r["r_bes"]);
    t.r_mandeh = Money::fromVariant(r["r_mandeh"]);
    return t;
}

QString noOrderNumberMessage() { return QStringLiteral("   براي شماره فوق ركوردي وجود ندارد  "); }
QString noFileNumberMessage() { return QStringLiteral("  هيچ ركوردي براي شماره پرونده فوق پيدا نشد  "); }
QString noPatientMessage() { return QStringLiteral("  هيچ ركوردي براي كد بيمار فوق پيدا نشد  "); }

}  // namespace clinic::labdesk
