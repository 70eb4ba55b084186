#include "accounts/balance/PatientBalance.h"
#include "core/db/Schema.h"
#include "core/money/ExactSum.h"
#include "records/sheet/SheetCorrections.h"
#include "records/sheet/SheetMoney.h"
#include <algorithm>

namespace clinic::accounts {


namespace {
// The sheets' own rule (records/sheet/SheetCorrections.h): one correcting row per whole sheet.
QString ownLines(const QString& s, const QString& column) { return records::sheet::ownLinesSum(s, column); }
}  // namespace

QString balanceRows(const QString& where) {
    return "(SELECT m.code_bimar, m.code_bakhsh, m.code_pezeshk, m.code_bimeh, m.tarikh, m.r_bed, m.r_bes"
           " FROM morajeat m WHERE 1=1" + where +
           " UNION ALL SELECT m.code_bimar, m.code_bakhsh, m.code_pezeshk, m.code_bimeh, m.tarikh,"
           " COALESCE(m.r_bed, 0) - (" + ownLines("m", "r_bed") + ") AS r_bed, COALESCE(m.r_bes, 0) - (" +
           ownLines("m", "r_bes") + ") AS r_bes FROM noskhehha m WHERE m." + kWholeSheet + " <> 0" + where + ")";
}

namespace {
QString correctionsOfLines(const QString& where) { return records::sheet::correctionsOfLines(where); }
}  // namespace

QString balanceRowsOfLines(const QString& where) {
    return "(SELECT m.code_bimar, m.code_bakhsh, m.code_pezeshk, m.code_bimeh, m.tarikh, m.r_bed, m.r_bes"
           " FROM morajeat m WHERE 1=1" + where +
           " UNION ALL SELECT c.code_bimar, c.code_bakhsh, c.code_pezeshk, c.code_bimeh, c.tarikh, c.r_bed, c.r_bes FROM (" +
           correctionsOfLines(where) + ") c)";
}

QString sheetCorrectionsOfLines(const QString& where) { return "(" + correctionsOfLines(where) + ")"; }

QVariantList twice(const QVariantList& values) { return values + values; }

namespace {
QString correctionOf(const QString& s) {
    return "COALESCE(" + s + ".r_bed, 0) - COALESCE(" + s + ".r_bes, 0) - (" + ownLines(s, "r_bed") + ") + (" +
           ownLines(s, "r_bes") + ")";
}
}  // namespace

QString wholeSheetsCorrection(const QString& patient) {
    return "COALESCE((SELECT SUM(" + correctionOf("ws") + ") FROM noskhehha ws WHERE ws." + kWholeSheet +
           " <> 0 AND ws.code_bimar = " + patient + "), 0)";
}

QString sheetCorrectionsByLine() {
    const QString correction = correctionOf("s");
    const QString anchor =
        "CASE WHEN EXISTS (SELECT 1 FROM morajeat p WHERE p.code_morajeh = s.code_morajeh_pardakht AND"
        " s.code_morajeh_pardakht <> 0 AND p.code_bimar = s.code_bimar) THEN s.code_morajeh_pardakht ELSE"
        " (SELECT MAX(x.code_morajeh) FROM morajeat x WHERE x.code_noskheh = s.code_noskheh AND"
        " x.code_bimar = s.code_bimar) END";
    return "(SELECT c.code_morajeh, SUM(c.r_eslah) AS r_eslah FROM (SELECT " + anchor + " AS code_morajeh, " +
           correction + " AS r_eslah FROM noskhehha s WHERE s." + kWholeSheet +
           " <> 0 AND s.code_bimar = ?) c GROUP BY c.code_morajeh)";
}

Money mandehBimar(Database& db, qint64 codeBimar) {
    const Money mandeh = Money::fromVariant(db.scalar(
        "SELECT SUM(r_bed) - SUM(r_bes) AS mandeh_bimar FROM " + balanceRows(" AND m.code_bimar = ?") + " b",
        {codeBimar, codeBimar}));
    db.traceText("Mandeh_Bimar=" + mandeh.toPlainText());
    return mandeh;
}

Money mandehBimarBakhsh(Database& db, qint64 codeBimar, qint64 codeBakhsh) {
    return Money::fromVariant(db.scalar(
        "SELECT SUM(r_bed) - SUM(r_bes) AS mandeh_bimar FROM " +
            balanceRows(" AND m.code_bimar = ? AND m.code_bakhsh = ?") + " b",
        twice({codeBimar, codeBakhsh})));
}

BalanceSums patientSums(Database& db, qint64 codeBimar) {
    const Row r = db.first("SELECT SUM(r_bed) AS s_r_bed, SUM(r_bes) AS s_r_bes FROM " +
                               balanceRows(" AND m.code_bimar = ?") + " b",
                           {codeBimar, codeBimar});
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
    const QString sql = "SELECT " + code + " AS code, MAX(n." + nameCol +
                        ") AS name, SUM(m.r_bed) AS s_bed, SUM(m.r_bes) AS s_bes FROM " +
                        balanceRows(" AND m.code_bimar = ?") + " m LEFT JOIN " + names + " n ON n." + col + " = m." + col +
                        " GROUP BY " + code;
    std::vector<GroupBalance> out;
    for (const Row& r : db.rows(sql, {codeBimar, codeBimar}))
        out.push_back({r.integer("code"), r.text("name"), {Money::fromVariant(r["s_bed"]), Money::fromVariant(r["s_bes"])}});
    // Ordered here on the exact money values (the engines differ in how they order sums).
    std::stable_sort(out.begin(), out.end(), [](const GroupBalance& a, const GroupBalance& b) {
        return a.sums.mandeh() > b.sums.mandeh();
    });
    return out;
}

using money::unitsValue;

QString debtorsStatement(Database&) {
    // Amounts summed as whole ten-thousandths: exact, and ordered exactly by the engine.
    const QString bed = money::unitsSum("m.r_bed");
    const QString bes = money::unitsSum("m.r_bes");
    return "SELECT g.code_bimar, TRIM(COALESCE(b.name,'') || ' ' || COALESCE(b.famil,''))"
           " AS name_bimar, CAST(g.s_bed AS VARCHAR(40)) AS s_bed, CAST(g.s_bes AS VARCHAR(40)) AS s_bes FROM"
           " (SELECT m.code_bimar, COALESCE(" + bed + ", 0) AS s_bed, COALESCE(" + bes + ", 0) AS s_bes"
           " FROM " + balanceRows() + " m GROUP BY m.code_bimar"
           " HAVING COALESCE(" + bed + ", 0) - COALESCE(" + bes + ", 0) > ?) g"
           " LEFT JOIN bimaran b ON b.code_bimar = g.code_bimar"
           " ORDER BY g.s_bed - g.s_bes DESC, g.code_bimar";
}

std::vector<PatientDebt> debtors(Database& db) {
    std::vector<PatientDebt> out;
    for (const Row& r : db.rows(debtorsStatement(db), {0}))
        out.push_back({r.integer("code_bimar"), r.text("name_bimar"), {unitsValue(r["s_bed"]), unitsValue(r["s_bes"])}});
    return out;
}

}  // namespace clinic::accounts
