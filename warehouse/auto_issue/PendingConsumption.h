#pragma once
// Consumption that reception recorded on visit rows (morajeat rows of consumable goods,
// code_daro 2) and that no warehouse document has taken out of stock yet. One rule decides
// "pending" for the check at the goods register's opening, the list of dates and the issue.
#include "core/db/Database.h"

#include <QStringList>

namespace clinic {
struct AppState;
}

namespace clinic::warehouse::autoissue {

// The rule, for a WHERE clause over morajeat (no values to bind).
QString pendingCondition();
// Its part that the partial index carries (the visit lines' own text of it).
QString pendingIndexCondition();

// Dates with pending consumption, ascending, without a date bound.
QStringList pendingDates(Database& db);
// Whether any consumption up to the date (inclusive) is pending.
bool hasPendingUpTo(Database& db, const QString& tarikh);

// The right and the setting that offer the issue, and pending consumption up to the working
// date. Traced as the goods register's opening traces it.
bool shouldOfferIssue(Database& db, const AppState& state);

}  // namespace clinic::warehouse::autoissue
