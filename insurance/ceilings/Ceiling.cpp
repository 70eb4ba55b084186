/*
 * Works out what is left of an insurer's ceiling by reading the period, visit line and payment
 * tables, without writing to them. remainingCeiling runs the chain: findPeriod chooses the period,
 * memberShares adds up the lines per member, paidAgainst adds the payments. The Period carries the
 * head and his national code from the search to the member query, so pass it on as findPeriod
 * filled it.
 */
#include "insurance/ceilings/Ceiling.h"

namespace clinic::insurance::ceilings {

namespace {
// Both ends count, so a period still covers its last day; a NULL start or end matches no day.
const QString periodSql = QStringLiteral(
    "SELECT code_bb, tarikh_shoro, tarikh_payan, saghf_bimeh, saghf_khanevadeh FROM bimeh_bimar "
    "WHERE code_bimar=? AND code_bimeh=? AND tarikh_shoro<=? AND tarikh_payan>=?");
// When periods overlap the latest start wins, and on equal starts the highest code_bb.
const QString newestFirst = QStringLiteral(" ORDER BY tarikh_shoro DESC, code_bb DESC");

void take(Period& p, const Row& r) {
    p.code_bb = r.integer("code_bb");
    p.from = r.text("tarikh_shoro").trimmed();
    p.to = r.text("tarikh_payan").trimmed();
    p.ceiling = Money::fromVariant(r.value("saghf_bimeh"));
    p.family = r.flag("saghf_khanevadeh");
}
}  // namespace

Period findPeriod(Database& db, qint64 patient, qint64 insurer, const QString& day) {
    Period p;
    p.head = patient;
    const Row own = db.first(periodSql + newestFirst, {patient, insurer, day, day});
    if (own.has("code_bb")) {
        take(p, own);
        if (p.family) p.headMeli = db.scalar("SELECT code_meli FROM bimaran WHERE code_bimar=?", {patient}).toString().trimmed();
        return p;
    }
    const qint64 head = familyHead(db, patient, &p.headMeli);
    if (head == 0) return p;
    p.head = head;
    // A head's personal ceiling is not shared: here only a period flagged for the family counts.
    // When none is found, code_bb stays 0 although head and headMeli are already set.
    const Row family = db.first(periodSql + " AND saghf_khanevadeh<>0" + newestFirst, {p.head, insurer, day, day});
    if (family.has("code_bb")) take(p, family);
    return p;
}

std::vector<MemberShare> memberShares(Database& db, const Period& p, qint64 patient, qint64 insurer) {
    std::vector<MemberShare> out;
    if (p.code_bb == 0) return out;
    const qint64 first = p.family ? p.head : patient;
    // Under a personal ceiling the code stays empty, and the query's unid<>'' then lets in nobody
    // but the patient.
    const QString meli = p.family ? p.headMeli : QString();
    const Rows rows = db.rows(
        "SELECT b.code_bimar, b.code_meli, n.name_nesbat, "
        "COALESCE(b.name,'') || ' ' || COALESCE(b.famil,'') AS name_bimar, "
        "(SELECT sum(m.r_bimeh) FROM morajeat m WHERE m.code_bimar=b.code_bimar AND m.code_bimeh=? "
        "AND m.tarikh>=? AND m.tarikh<=? AND COALESCE(m.not_bimeh,0)=0) AS s_r_bimeh "
        "FROM bimaran b LEFT JOIN nesbat n ON n.code_nesbat=b.code_nesbat "
        "WHERE b.code_bimar=? OR (b.unid=? AND b.unid<>'') "
        "ORDER BY CASE WHEN b.code_bimar=? THEN 0 ELSE 1 END, b.code_bimar",
        {insurer, p.from, p.to, first, meli, first});
    for (const Row& r : rows)
        out.push_back({r.integer("code_bimar"), r.text("code_meli").trimmed(), r.text("name_nesbat").trimmed(),
                       r.text("name_bimar").trimmed(), Money::fromVariant(r.value("s_r_bimeh"))});
    // The ORDER BY puts the row of first ahead of the others, so looking at the front is enough to
    // tell whether it exists.
    if (out.empty() || out.front().code_bimar != first) {
        // A patient without a registry row still has lines of his own that count.
        const Money own = Money::fromVariant(db.scalar(
            "SELECT sum(r_bimeh) FROM morajeat WHERE code_bimar=? AND code_bimeh=? AND tarikh>=? AND tarikh<=? "
            "AND COALESCE(not_bimeh,0)=0", {first, insurer, p.from, p.to}, 0));
        out.insert(out.begin(), MemberShare{first, {}, {}, {}, own});
    }
    return out;
}

// A patient whose unid is his own code is not his own head; if several others carry the code, the
// lowest code_bimar is taken.
qint64 familyHead(Database& db, qint64 patient, QString* meli) {
    const Row head = db.first("SELECT h.code_bimar, h.code_meli FROM bimaran b JOIN bimaran h ON h.code_meli=b.unid "
                              "WHERE b.code_bimar=? AND b.unid<>'' AND h.code_bimar<>b.code_bimar "
                              "ORDER BY h.code_bimar LIMIT 1", {patient});
    if (meli) *meli = head.text("code_meli").trimmed();
    return head.integer("code_bimar");
}

Money paidAgainst(Database& db, qint64 code_bb) {
    return Money::fromVariant(
        db.scalar("SELECT sum(pardakhti_bimeh) FROM bimeh_bimar_pardakhti WHERE code_bb=?", {code_bb}, 0));
}

Remaining remainingCeiling(Database& db, qint64 patient, qint64 insurer, const QString& day) {
    Remaining r;
    r.period = findPeriod(db, patient, insurer, day);
    if (r.period.code_bb == 0) return r;
    for (const MemberShare& m : memberShares(db, r.period, patient, insurer)) r.shares += m.share;
    r.payments = paidAgainst(db, r.period.code_bb);
    r.used = r.shares + r.payments;
    // With a ceiling of 1000, shares of 700 and payments of 400, used is 1100 and left is 0, not
    // -100.
    r.left = max(r.period.ceiling - r.used, Money());
    return r;
}

}  // namespace clinic::insurance::ceilings
