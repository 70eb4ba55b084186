#include "accounts/balance/PatientBalance.h"
#include "core/money/ExactSum.h"
#include <algorithm>

namespace clinic::accounts {

Money mandehBimar(Database& db, qint64 codeBimar) {
    return Money::fromVariant(db.scalar(
        "SELECT SUM(r_bed) - SUM(r_bes) AS mandeh_bimar FROM morajeat WHERE code_bimar = ?",
        {codeBimar}));
}

Money mandehBimarBakhsh(Database& db, qint64 codeBimar, qint64 codeBakhsh) {
    return Money::fromVariant(db.scalar(
        "SELECT SUM(r_bed) - SUM(r_bes) AS mandeh_bimar FROM morajeat"
        " WHERE code_bimar = ? AND code_bakhsh = ?",
        {codeBimar, codeBakhsh}));
}

BalanceSums patientSums(Database& db, qint64 codeBimar) {
    const Row r = db.first("SELECT SUM(r_bed) AS s_r_bed, SUM(r_bes) AS s_r_bes FROM morajeat"
                           " WHERE code_bimar = ?", {codeBimar});
    BalanceSums s;
    if (r.has("s_r_bed")) {
        s.bed = Money::fromVariant(r["s_r_bed"]);
        s.bes = Money::fromVariant(r["s_r_bes"]);
    }
    return s;
}

std::vector<GroupBalance> patientBalanceBy(Database& db, qint64 codeBimar, BalanceGroup group) {
    const bool byDoctor = group == BalanceGroup::Doctor;
    const QString col = byDoctor ? "code_pezeshk" : "code_bakhsh";
    const QString names = byDoctor ? "pezeshkan" : "bakhshha", nameCol = byDoctor ? "name_pezeshk" : "name_bakhsh";
    // An empty code and 0 are both "none": one row, not two that read alike.
    const QString code = "COALESCE(m." + col + ", 0)";
    const bool named = db.tableExists(names);
    const QString sql = "SELECT " + code + " AS code, " + (named ? "MAX(n." + nameCol + ")" : QString("NULL")) +
                        " AS name, SUM(m.r_bed) AS s_bed, SUM(m.r_bes) AS s_bes FROM morajeat m" +
                        (named ? " LEFT JOIN " + names + " n ON n." + col + " = m." + col : QString()) +
                        " WHERE m.code_bimar = ? GROUP BY " + code;
    std::vector<GroupBalance> out;
    for (const Row& r : db.rows(sql, {codeBimar}))
        out.push_back({r.integer("code"), r.text("name"), {Money::fromVariant(r["s_bed"]), Money::fromVariant(r["s_bes"])}});
    // Ordered here on the exact money values (the engines differ in how they order sums).
    std::stable_sort(out.begin(), out.end(), [](const GroupBalance& a, const GroupBalance& b) {
        return a.sums.mandeh() > b.sums.mandeh();
    });
    return out;
}

using money::unitsValue;

QString debtorsStatement(Database& db) {
    // Amounts summed as whole ten-thousandths: exact, and ordered exactly by the engine.
    const QString bed = money::unitsSum("m.r_bed");
    const QString bes = money::unitsSum("m.r_bes");
    const bool named = db.tableExists("bimaran");
    return "SELECT g.code_bimar, " +
           (named ? QString("TRIM(COALESCE(b.name,'') || ' ' || COALESCE(b.famil,''))") : QString("''")) +
           " AS name_bimar, CAST(g.s_bed AS VARCHAR(40)) AS s_bed, CAST(g.s_bes AS VARCHAR(40)) AS s_bes FROM"
           " (SELECT m.code_bimar, COALESCE(" + bed + ", 0) AS s_bed, COALESCE(" + bes + ", 0) AS s_bes"
           " FROM morajeat m GROUP BY m.code_bimar"
           " HAVING COALESCE(" + bed + ", 0) - COALESCE(" + bes + ", 0) > ?) g" +
           (named ? QString(" LEFT JOIN bimaran b ON b.code_bimar = g.code_bimar") : QString()) +
           " ORDER BY g.s_bed - g.s_bes DESC, g.code_bimar";
}

std::vector<PatientDebt> debtors(Database& db) {
    std::vector<PatientDebt> out;
    for (const Row& r : db.rows(debtorsStatement(db), {0}))
        out.push_back({r.integer("code_bimar"), r.text("name_bimar"), {unitsValue(r["s_bed"]), unitsValue(r["s_bes"])}});
    return out;
}

}  // namespace clinic::accounts
