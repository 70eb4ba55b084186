/*
 * Deletes a given set of audit rows for an administrator and, before the shared commit, adds one
 * row that sums up what was removed.
 */
#include "core/audit/AuditPurge.h"
#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include <algorithm>

namespace clinic {

QString purgeRange(const std::vector<AuditRow>& rows) {
    if (rows.empty()) return {};
    const auto [firstDate, lastDate] = std::minmax_element(
        rows.begin(), rows.end(), [](const AuditRow& a, const AuditRow& b) { return a.tarikh < b.tarikh; });
    // The ids need their own search because the list is sorted by date first: ids 9, 4, 7 in date
    // order must give 4 to 9, not 9 to 7.
    const auto [firstId, lastId] =
        std::minmax_element(rows.begin(), rows.end(), [](const AuditRow& a, const AuditRow& b) { return a.id < b.id; });
    return QStringLiteral("تاريخ از [%1] تا [%2] كد از [%3] تا [%4] تعداد [%5]")
        .arg(firstDate->tarikh, lastDate->tarikh)
        .arg(firstId->id)
        .arg(lastId->id)
        .arg(rows.size());
}

int purgeAudit(Database& db, const AppState& state, const std::vector<AuditRow>& rows) {
    if (!state.Program_admin) throw InputError(audit::PurgeRefused);
    if (rows.empty()) return 0;
    Transaction tx(db);
    int deleted = 0;
    for (const AuditRow& r : rows) deleted += db.execute("DELETE FROM List_Del_Edit WHERE id = ?", {r.id});
    // Written after the deletes and before the commit, so neither can be committed without the
    // other.
    Add_Record_List_Del_Edit(db, state.Program_Tarikh, state.Program_Code_User, {}, audit::PurgeSharh, audit::Delete,
                             purgeRange(rows), 0, 0);
    tx.commit();
    return deleted;
}

}  // namespace clinic
