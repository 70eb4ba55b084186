#include "core/scheduler/SchedulerTables.h"

#include "core/db/Dialect.h"
#include "core/db/Schema.h"

namespace clinic::scheduler {

void schedulerTables(Database& db) {
    schema::ensureTable(db, "timed_claims", {
        "id {ID}",
        "job VARCHAR(50) NOT NULL",
        "period VARCHAR(30) NOT NULL",
        "workstation VARCHAR(100) DEFAULT '' NOT NULL",
        "claimed_at {STAMP}",
    });
    schema::ensureIndex(db, "ux_timed_claims_job_period", "timed_claims", "job, period", true);

    schema::ensureTable(db, "sender_lease", {
        "id INTEGER NOT NULL PRIMARY KEY",
        "holder_session VARCHAR(40) DEFAULT '' NOT NULL",
        "holder_workstation VARCHAR(100) DEFAULT '' NOT NULL",
        "holder_user VARCHAR(100) DEFAULT '' NOT NULL",
        // Raised by every renewal: the others judge silence by watching it stand still on
        // their own clocks, so workstation clocks that disagree never hand the lease over.
        "beat INTEGER DEFAULT 0 NOT NULL",
        "renewed_at {STAMP}",   // the holder's clock, for people reading the table
    });
    db.execute("INSERT INTO sender_lease (id) VALUES (1)" + dialect::onConflictNothing({"id"}));
}

}  // namespace clinic::scheduler
