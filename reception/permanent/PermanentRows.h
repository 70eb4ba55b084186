#pragma once
// Making the listed visit lines permanent, or taking them back: each as one statement in
// one transaction with its audit row, so either every listed line changes or none does.
// Taking back never unfreezes a line whose permanence belongs to a refund, a return or a
// fiscal year's opening balance: those would become editable and change closed sums.
#include "reception/visit/VisitListQuery.h"

namespace clinic {
struct AppState;
}

namespace clinic::reception::permanent {

// Lines that stay permanent whatever is taken back, on unqualified morajeat columns: a
// refunded line or a return's counter line (esterdad), a refund's counter line (payment kind
// 4 with money handed back) and a year's opening balance (no service, its "[..]مانده از[..]به
// قبل" description). One bound value: keptPattern().
QString keptCondition();
QString keptPattern();

// Sets code_sabt_daem_darman to 1 on every line of the filter that is not yet permanent;
// returns how many changed. Throws DbError with nothing written.
int markListed(Database& db, const AppState& state, const Conditions& listed);
// Sets it to 0 (never NULL) on every line of the filter that is not 0 and not kept.
int unmarkListed(Database& db, const AppState& state, const Conditions& listed);

}  // namespace clinic::reception::permanent
