#include "staff/fingerprint/FingerTables.h"

#include "core/db/Schema.h"

namespace clinic::staff::fingerprint {

void fingerTables(Database& db) {
    schema::ensureTable(db, "fingers", {
        "SN {ID}",
        "Finger {BLOB}",
        "code_person INTEGER DEFAULT 0",
    });
    // A patient's templates are found by the patient desk (code change, delete check).
    schema::ensureIndex(db, "ix_fingers_person", "fingers", "code_person");
    schema::ensureTable(db, "Fingers_Bmp", {
        "id {ID}",
        "finger_bmp {BLOB}",
        "code_person INTEGER DEFAULT 0",
        "tarikh VARCHAR(10)",
        "insert_time {STAMP}",
        "code_user_insert INTEGER DEFAULT 0",
        "code_user_edit INTEGER DEFAULT 0",
        "selected {FLAG} DEFAULT 0",
    });
    // The patient window reads a patient's pictures newest first.
    schema::ensureIndex(db, "ix_fingers_bmp_person", "Fingers_Bmp", "code_person, id");
}

qint64 enrolledCount(Database& db) { return db.scalar("SELECT count(*) FROM fingers", {}, 0).toLongLong(); }

}  // namespace clinic::staff::fingerprint
