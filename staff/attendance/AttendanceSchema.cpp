#include "staff/attendance/AttendanceSchema.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::staff::attendance {

void movementColumns(Database& db) {
    schema::ensureTable(db, "In_Out_Person", {
        "id {ID}",
        "code_person INTEGER DEFAULT 0",
        "tarikh VARCHAR(10)",
        "saat VARCHAR(5)",
        "code_noa_in_out INTEGER DEFAULT 1",
        "sharh VARCHAR(50)",
        "code_user_insert INTEGER",
        "insert_time {STAMP}",
        "code_user_edit INTEGER",
        "edit_time {STAMP}",
        // true: from the time clock; false: typed or edited by hand; NULL: written by the
        // fingerprint station or the night-shift repairs.
        "auto_add {FLAG}",
        rowversion::columnDdl(),
    });
    schema::ensureIndex(db, "ix_in_out_person_day", "In_Out_Person", "code_person, tarikh");
    // The default list and the searches by date alone.
    schema::ensureIndex(db, "ix_in_out_person_tarikh", "In_Out_Person", "tarikh, saat");

    schema::ensureTable(db, "Noa_In_Out", {
        "code_noa_in_out INTEGER NOT NULL PRIMARY KEY",
        "name_noa_in_out VARCHAR(50)",
    });
    const std::pair<int, const char*> kinds[] = {{1, "ورود"}, {2, "خروج"}, {3, "مرخصي"}, {4, "ماموريت"}};
    for (const auto& [code, name] : kinds) {
        if (db.scalar("SELECT count(*) FROM Noa_In_Out WHERE code_noa_in_out=?", {code}).toInt() == 0)
            db.exec("INSERT INTO Noa_In_Out (code_noa_in_out, name_noa_in_out) VALUES (?,?)",
                    {code, QString::fromUtf8(name)});
    }
}

}  // namespace clinic::staff::attendance
