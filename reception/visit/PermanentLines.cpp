/*
 * Marks past visit lines as permanent in a single UPDATE and supplies the SQL condition for lines
 * not yet marked, so the marking and other queries can share one rule.
 */
#include "reception/visit/PermanentLines.h"

#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"

namespace clinic::reception::visit {

// The qualifier brings its own dot: "m." gives m.code_sabt_daem_darman in both places. The
// brackets keep the OR together when a caller adds AND.
QString notPermanentCondition(const QString& qualifier) {
    return QStringLiteral("(%1code_sabt_daem_darman < 1 OR %1code_sabt_daem_darman IS NULL)").arg(qualifier);
}

// Lines of the working day itself stay open, since the date must be earlier. A second run the same
// day finds just lines added or reopened since. The count is returned even when the user gets no
// message.
int Sabt_Daem_Morajeat(Database& db, const AppState& state) {
    // The row version moves on, so an edit opened before the marking cannot save over it.
    const int n = db.execute("UPDATE morajeat SET code_sabt_daem_darman=1, row_version=row_version+1 WHERE " +
                                 notPermanentCondition() + " AND tarikh < ?",
                             {state.Program_Tarikh});
    if (state.right("ab_moshahede_alarm")) report::host().message(pastLinesMarkedText(n));
    return n;
}

QString pastLinesMarkedText(int n) { return QString::number(n) + QStringLiteral("  .مورد ثبت دائم شد "); }


}  // namespace clinic::reception::visit
