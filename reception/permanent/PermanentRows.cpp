/*
 * Sets or clears the permanent flag on the visit lines a filter selects. Both directions go
 * through one update routine and differ in the value written, the extra condition and the audit
 * text.
 */
#include "reception/permanent/PermanentRows.h"
#include "reception/visit/PermanentLines.h"
#include "core/audit/AuditLog.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

namespace clinic::reception::permanent {

// The COALESCE calls matter because unmarkListed negates this condition: a NULL column would make
// NOT unknown and silently leave an ordinary line out of the update.
QString keptCondition() {
    return QStringLiteral("(COALESCE(esterdad,0)<>0 OR (COALESCE(code_pay,0)=4 AND COALESCE(r_bes,0)<0)"
                          " OR (COALESCE(code_darman,0)=0 AND COALESCE(sharh_darman,'') LIKE ?))");
}

QString keptPattern() { return QStringLiteral("[%]مانده از[%]به قبل"); }

namespace {

// One update over the listed lines that meet `which`, and its audit row, in one transaction.
// The row version moves on, so an edit opened before the change cannot save over it.
int setFlag(Database& db, const AppState& state, const Conditions& listed, int value, const QString& which,
            const QVariantList& whichParams, const QString& auditText) {
    Transaction tx(db);
    // The bound values must follow the question marks from left to right: the new flag, the
    // parameters of `which`, then those of the filter. The filter works on alias m inside the
    // subquery, while `which` tests the updated row itself.
    const int n = db.execute("UPDATE morajeat SET code_sabt_daem_darman=?, row_version=row_version+1 WHERE " + which +
                                 " AND code_morajeh IN (SELECT m.code_morajeh FROM morajeat m WHERE 1=1" +
                                 listed.andClause() + ")",
                             QVariantList{value} + whichParams + listed.values());
    // When no line met the condition, no audit row is written.
    if (n > 0)
        Add_Record_List_Del_Edit(db, state.Program_Tarikh, state.Program_Code_User,
                                 Clock::now().toString("yyyy/MM/dd HH:mm"), auditText, audit::Edit,
                                 auditText + QStringLiteral(" تعداد=[") + QString::number(n) + "]", audit::Reception, 0);
    tx.commit();
    return n;
}

}  // namespace

int markListed(Database& db, const AppState& state, const Conditions& listed) {
    return setFlag(db, state, listed, 1, reception::visit::notPermanentCondition(), {}, QStringLiteral("ثبت دائم"));
}

// NULL has its own test because NULL<>0 is not true in SQL; such lines are set to 0 too.
int unmarkListed(Database& db, const AppState& state, const Conditions& listed) {
    return setFlag(db, state, listed, 0,
                   "(code_sabt_daem_darman IS NULL OR code_sabt_daem_darman<>0) AND NOT " + keptCondition(),
                   {keptPattern()}, QStringLiteral("برگشت از ثبت دائم"));
}

}  // namespace clinic::reception::permanent
