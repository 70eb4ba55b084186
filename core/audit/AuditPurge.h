#pragma once
// Emptying the audit list a user has searched: only an administrator may, and the purge
// leaves one audit row of its own, so the trail never loses a stretch without a word of who
// removed it.
#include "core/auth/NoRight.h"
#include "core/audit/AuditLog.h"

namespace clinic {

struct AppState;

namespace audit {
inline const QString PurgeWarning = QStringLiteral(" ليست فوق حذف خواهد شد ");
inline const QString PurgeQuestion = QStringLiteral(" آيا ليست فوق حذف شود ؟ ");
inline const QString PurgeRefused = clinic::noRightText();
inline const QString PurgeSharh = QStringLiteral("حذف ليست حذف و ويرايش");
}  // namespace audit

// Deletes the listed rows and writes the purge's own row (who, the dates and codes of the
// rows removed, their number) in one transaction. Throws InputError without the right.
// Returns the number of rows deleted.
int purgeAudit(Database& db, const AppState& state, const std::vector<AuditRow>& rows);

// The purge row's details: "تاريخ از [a] تا [b] كد از [x] تا [y] تعداد [n]".
QString purgeRange(const std::vector<AuditRow>& rows);

}  // namespace clinic
