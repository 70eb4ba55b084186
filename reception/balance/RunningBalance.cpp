#include "reception/balance/RunningBalance.h"
#include "accounts/balance/PatientBalance.h"

namespace clinic::reception::balance {

QString tashFor(Money balance) {
    if (balance > Money()) return QStringLiteral("بد");
    if (balance < Money()) return QStringLiteral("بس");
    return QStringLiteral("صف");
}

std::vector<RunningStep> runningBalance(const std::vector<LineAmounts>& lines) {
    std::vector<RunningStep> out;
    out.reserve(lines.size());
    Money balance;
    for (const LineAmounts& l : lines) {
        // Exact money arithmetic instead of floating point: the sum of many lines never drifts.
        balance += l.bed - l.bes;
        out.push_back({l.code, balance, balance.abs(), tashFor(balance)});
    }
    return out;
}

int writeRunningBalances(Database& db, qint64 codeBimar) {
    // The same rule as runningBalance(), set-based: a window sum over the patient's lines
    // (rounded to the money scale so that SQLite's floating sums never leave a stray
    // fraction), written only where it differs. A whole pharmacy sheet's difference from its
    // lines joins the balance at its anchor line, so the last line ends on the patient's balance.
    const QString balance = "ROUND(SUM(COALESCE(l.r_bed,0) - COALESCE(l.r_bes,0) + COALESCE(c.r_eslah,0)) OVER"
                            " (ORDER BY l.tarikh, l.code_morajeh ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), 4)";
    const QString tash = "CASE WHEN w.bal > 0 THEN ? WHEN w.bal < 0 THEN ? ELSE ? END";
    return db.execute("UPDATE morajeat SET r_mandeh=ABS(w.bal), tash=" + tash +
                          " FROM (SELECT l.code_morajeh AS code, " + balance + " AS bal FROM morajeat l LEFT JOIN " +
                          accounts::sheetCorrectionsByLine() + " c ON c.code_morajeh=l.code_morajeh WHERE l.code_bimar=?) w"
                          " WHERE morajeat.code_morajeh=w.code AND (morajeat.r_mandeh IS NULL OR morajeat.r_mandeh <> ABS(w.bal)"
                          " OR morajeat.tash IS NULL OR morajeat.tash <> " + tash + ")",
                      {tashFor(Money::whole(1)), tashFor(Money::whole(-1)), tashFor(Money()), codeBimar, codeBimar,
                       tashFor(Money::whole(1)), tashFor(Money::whole(-1)), tashFor(Money())});
}

}  // namespace clinic::reception::balance
