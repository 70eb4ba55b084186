#include "core/scheduler/TimedClaims.h"

#include "core/db/Database.h"
#include "core/db/Dialect.h"

namespace clinic::scheduler {

bool claimPeriod(Database& db, const QString& job, const QString& period, const QString& workstation,
                 const QDateTime& at) {
    return db.execute("INSERT INTO timed_claims (job, period, workstation, claimed_at) VALUES (?, ?, ?, ?)" +
                          dialect::onConflictNothing({"job", "period"}),
                      {job, period, workstation, at}) == 1;
}

void releasePeriod(Database& db, const QString& job, const QString& period, const QString& workstation) {
    db.execute("DELETE FROM timed_claims WHERE job = ? AND period = ? AND workstation = ?", {job, period, workstation});
}

}  // namespace clinic::scheduler
