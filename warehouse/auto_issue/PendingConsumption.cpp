/*
 * Builds the SQL condition that decides which visit rows are pending and uses it in each query
 * here, so the list of dates and the offer to issue cannot disagree about a row.
 */
#include "warehouse/auto_issue/PendingConsumption.h"
#include "core/log/Trace.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "records/visit/VisitColumns.h"

namespace clinic::warehouse::autoissue {

QString pendingIndexCondition() { return records::visit::pendingIssueCondition(); }

// Adds to the index's own condition, so a row with tedad_darman 0 may meet that one and still not
// be pending.
QString pendingCondition() {
    // A bar code of blanks names no goods: it is not pending either.
    return pendingIndexCondition() + QStringLiteral(" AND tedad_darman > 0 AND TRIM(barcode) <> ''");
}

QStringList pendingDates(Database& db) {
    QStringList out;
    for (const Row& r : db.rows("SELECT tarikh FROM morajeat WHERE " + pendingCondition() +
                                " GROUP BY tarikh ORDER BY tarikh"))
        out << r.text("tarikh");
    return out;
}

bool hasPendingUpTo(Database& db, const QString& tarikh) {
    return !db.first("SELECT 1 AS x FROM morajeat WHERE " + pendingCondition() + " AND tarikh <= ?", {tarikh}).isEmpty();
}

// The cheap checks come first: without the right or the setting, the visit rows are not queried.
// Each trace line precedes its check, so the last one shows where the offer stopped.
bool shouldOfferIssue(Database& db, const AppState& state) {
    Add_Debug_Log(state, "if ab_Auto_Sabte_Masraf_Daro_Dar_Anbar");
    if (!state.right("ab_Auto_Sabte_Masraf_Daro_Dar_Anbar")) return false;
    Add_Debug_Log(state, "if Auto_Sabte_Masraf_Daro_Dar_Anbar");
    if (!settingFlag(db, "setting", "Auto_Sabte_Masraf_Daro_Dar_Anbar")) return false;
    return hasPendingUpTo(db, state.Program_Tarikh);
}

}  // namespace clinic::warehouse::autoissue
