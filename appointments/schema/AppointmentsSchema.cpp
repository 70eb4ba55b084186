#include "appointments/schema/AppointmentsSchema.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::appointments::tables {

void slotTable(Database& db) {
    // Reception may have made the table already with the few columns its turns need; the
    // rest are added here. Marks are small integers, never NULL, so every reader tests
    // them the same way.
    schema::ensureTable(db, "vaght_dehi", {
        "id {ID}",
        "code_pezeshk INTEGER",
        "tarikh VARCHAR(10)",
        "saat VARCHAR(5)",
        "meghdar INTEGER DEFAULT 0 NOT NULL",
        "code_week SMALLINT DEFAULT 0 NOT NULL",
        "code_bimar INTEGER",
        "code_darman INTEGER",
        "code_unit INTEGER",
        "code_bimeh INTEGER",
        "code_bakhsh INTEGER",
        "sharh VARCHAR(255)",
        "takhir {FLAG} DEFAULT 0 NOT NULL",
        "not_come {FLAG} DEFAULT 0 NOT NULL",
        "done {FLAG} DEFAULT 0 NOT NULL",
        "lock {FLAG} DEFAULT 0 NOT NULL",
        "canceli {FLAG} DEFAULT 0 NOT NULL",
        "entezar {FLAG} DEFAULT 0 NOT NULL",
        "code_nobat INTEGER",
        "time_come VARCHAR(5)",
        "time_out VARCHAR(5)",
        "time_in INTEGER",
        "code_morajeh INTEGER",
        "code_shobeh INTEGER",
        "code_user_insert INTEGER",
        "insert_time {STAMP}",
        "code_user_edit INTEGER",
        "edit_time {STAMP}",
        "code_user_insert_1 INTEGER",
        "insert_time_1 {STAMP}",
    });
    rowversion::addColumn(db, {"vaght_dehi"});
    // One free state: a slot stored with patient 0 is free, as one stored with none.
    db.exec("UPDATE vaght_dehi SET code_bimar=NULL WHERE code_bimar=0");
    // A doctor's day in time order (book, generation, turns); a patient's slots by date
    // (search, counters); a whole day (queue, display, reminders).
    schema::ensureIndex(db, "ix_vaght_dehi_doctor_day", "vaght_dehi", "code_pezeshk, tarikh, saat");
    schema::ensureIndex(db, "ix_vaght_dehi_patient", "vaght_dehi", "code_bimar, tarikh");
    schema::ensureIndex(db, "ix_vaght_dehi_tarikh", "vaght_dehi", "tarikh");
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

void settingsColumns(Database& db) {
    // code_pezeshk, code_week and code_bakhsh are the generation window's choice record;
    // the window never posts them.
    schema::ensureTable(db, "setting", {
        "show_Panel_Tozihat_vaghtdehi {FLAG} DEFAULT 1 NOT NULL",
        "show_Panel_aks_bimar_vaghtdehi {FLAG} DEFAULT 1 NOT NULL",
        "code_tanzime_time SMALLINT DEFAULT 0 NOT NULL",
        "code_pezeshk INTEGER DEFAULT 0",
        "code_bakhsh INTEGER DEFAULT 0",
        "code_unit INTEGER DEFAULT 0",
    });
    schema::ensureTable(db, "settingc", {"vaght_dehi_cancel_ellat INTEGER DEFAULT 1"});
    for (const char* t : {"setting", "settingc"}) schema::ensureSingleRow(db, t);
}

}  // namespace clinic::appointments::tables
