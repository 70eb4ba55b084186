/*
 * Builds what the desk sees of one patient: the permitted lines, totals over the whole account and
 * balances per doctor. patientFilter limits only the listed lines, so the totals can cover more
 * than the list shows. The running balance is worked out in memory over the rows just read and
 * laid over their stored values.
 */
#include "reception/balance/PatientVisits.h"
#include "reception/balance/BalanceCopies.h"
#include "accounts/balance/PatientBalance.h"

namespace clinic::reception::balance {

Conditions patientFilter(const AppState& state, qint64 codeBimar, const QString& earliestDate) {
    Conditions f;
    f.add("m.code_bimar=?", {codeBimar});
    const qint64 oneDept = state.restriction("restricted_code_bakhsh");
    // A single restricted department takes precedence over the list of departments. With neither
    // set, no department condition is added.
    if (oneDept > 0) {
        f.add("m.code_bakhsh=?", {oneDept});
    } else {
        const QList<qint64> depts = visit::departmentCodes(state.restrictionText("restricted_code_bakhshha"));
        if (!depts.isEmpty()) {
            QStringList marks;
            QVariantList vals;
            // One mark per value keeps the statement and its bound values in step: departments 3
            // and 7 give IN (?,?).
            for (qint64 d : depts) { marks << "?"; vals << d; }
            f.add("m.code_bakhsh IN (" + marks.join(',') + ")", vals);
        }
    }
    // Only the first ten characters count, so anything following the date is dropped.
    if (!earliestDate.trimmed().isEmpty()) f.add("m.tarikh>=?", {earliestDate.trimmed().left(10)});
    return f;
}

QString noLinesMessage() { return QStringLiteral("   براي كد وارد شده هيچ ركوردي وجود ندارد - بيمار جديد "); }

PatientVisits Show_Morajeat_Bimar(Database& db, const AppState& state, qint64 codeBimar,
                                  const QString& earliestDate, bool runRunning) {
    // Viewing writes nothing: the copies and the stored running balance are written with the
    // save or delete that changes them (linesChanged).
    PatientVisits out;
    const Conditions f = patientFilter(state, codeBimar, earliestDate);
    out.lines = db.rows(visit::listStatement(db, f, patientLinesOrder()), f.values());
    if (!out.lines.empty() && runRunning) {
        // Computed from the first listed line, as the list is limited by department and date.
        std::vector<LineAmounts> amounts;
        amounts.reserve(out.lines.size());
        for (const Row& r : out.lines)
            amounts.push_back({r.integer("code_morajeh"), Money::fromVariant(r["r_bed"]), Money::fromVariant(r["r_bes"]),
                               Money::fromVariant(r["r_mandeh"]), r.text("tash")});
        const std::vector<RunningStep> steps = runningBalance(amounts);
        // Steps match lines by position, one for each in the same order. Lines of 500 owed with
        // 200 paid, then 0 with 400, show 300 and then 100, the second with the side turned to
        // "بس".
        for (size_t i = 0; i < steps.size(); ++i) {
            out.lines[i].set("r_mandeh", steps[i].mandeh.toVariant());
            out.lines[i].set("tash", steps[i].tash);
        }
    }
    // A fresh filter with the patient alone, so department and date limits do not reach the sums.
    Conditions all;
    all.add("m.code_bimar=?", {codeBimar});
    out.sums = visit::listSums(db, all);
    return out;
}

std::vector<DoctorBalance> doctorBalances(Database& db, qint64 codeBimar) {
    std::vector<DoctorBalance> out;
    for (const accounts::GroupBalance& g : accounts::patientBalanceBy(db, codeBimar, accounts::BalanceGroup::Doctor))
        out.push_back({g.code, g.name, g.sums.bed, g.sums.bes, g.sums.mandeh()});
    return out;
}

}  // namespace clinic::reception::balance
