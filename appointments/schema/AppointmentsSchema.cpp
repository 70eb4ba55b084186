#include "appointments/schema/AppointmentsSchema.h"
#include "core/db/Schema.h"

namespace clinic::appointments::tables {

void slotTable(Database& db) {
    // The slots table is reception's (its turns take slots); this step once gave it the book's
    // columns. One free state: a slot stored with patient 0 is free, as one stored with none.
    db.exec("UPDATE vaght_dehi SET code_bimar=NULL WHERE code_bimar=0");
}

void sideTables(Database& db) {
    schema::ensureTable(db, "vaght_dehi_cancel", {
        "id {ID}",
        "code_vaght_dehi INTEGER",
        "sharh VARCHAR(500)",
        "tarikh_c VARCHAR(10)",
        "saat_c VARCHAR(5)",
        "tarikh VARCHAR(10)",
        "post_time {STAMP}",
        "code_bimar INTEGER",
        "code_pezeshk INTEGER",
        "code_bakhsh INTEGER DEFAULT 0",
        "code_user INTEGER",
        "code_shift INTEGER",
        "code_shobeh INTEGER",
        "code_ellat INTEGER",
    });
    // The per-doctor limit counts reason 1 within a doctor's dates.
    schema::ensureIndex(db, "ix_vaght_dehi_cancel_doctor", "vaght_dehi_cancel", "code_pezeshk, tarikh_c, code_ellat");
    schema::ensureIndex(db, "ix_vaght_dehi_cancel_patient", "vaght_dehi_cancel", "code_bimar");

    schema::ensureTable(db, "vaght_dehi_cancel_ellat", {"code_ellat INTEGER NOT NULL", "name_ellat VARCHAR(100)"},
                        {"PRIMARY KEY (code_ellat)"});
    // No window writes the reasons: they come with the database. Reason 1 is the one the
    // per-doctor limit counts.
    static const struct { int code; const char* name; } reasons[] = {
        {1, "انصراف بیمار"}, {2, "عدم حضور پزشک"}, {3, "تغییر وقت به درخواست بیمار"},
        {4, "تعطیلی مرکز"}, {5, "سایر موارد"},
    };
    for (const auto& r : reasons)
        if (db.scalar("SELECT count(*) FROM vaght_dehi_cancel_ellat WHERE code_ellat=?", {r.code}).toInt() == 0)
            db.exec("INSERT INTO vaght_dehi_cancel_ellat (code_ellat, name_ellat) VALUES (?,?)",
                    {r.code, QString::fromUtf8(r.name)});

    schema::ensureTable(db, "vaght_dehi_limit", {"code_ertebat VARCHAR(50) NOT NULL", "tedad_roze INTEGER DEFAULT 0 NOT NULL"},
                        {"PRIMARY KEY (code_ertebat)"});
    schema::ensureTable(db, "vaght_dehi_alarm", {
        "id {ID}", "code_pezeshk INTEGER NOT NULL", "code_week SMALLINT NOT NULL", "alarm_text VARCHAR(2000)",
    });
    schema::ensureIndex(db, "ux_vaght_dehi_alarm", "vaght_dehi_alarm", "code_pezeshk, code_week", true);
    schema::ensureTable(db, "unitha", {"code_unit INTEGER NOT NULL", "name_unit VARCHAR(100)"},
                        {"PRIMARY KEY (code_unit)"});
}

}  // namespace clinic::appointments::tables
