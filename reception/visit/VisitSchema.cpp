#include "reception/visit/VisitSchema.h"
#include "core/db/Schema.h"

namespace clinic::reception::visit {

void slotColumns(Database& db) {
    // The appointment book's columns of a slot, after the few the turns need (step 11) and
    // the row version. Marks are small integers, never NULL, so every reader tests them the
    // same way.
    schema::ensureColumns(db, "vaght_dehi", {
        "meghdar INTEGER DEFAULT 0 NOT NULL",
        "code_week SMALLINT DEFAULT 0 NOT NULL",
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
    // A doctor's day in time order (book, generation, turns); a patient's slots by date
    // (search, counters); a whole day (queue, display, reminders).
    schema::ensureIndex(db, "ix_vaght_dehi_doctor_day", "vaght_dehi", "code_pezeshk, tarikh, saat");
    schema::ensureIndex(db, "ix_vaght_dehi_patient", "vaght_dehi", "code_bimar, tarikh");
    schema::ensureIndex(db, "ix_vaght_dehi_tarikh", "vaght_dehi", "tarikh");
}

void admissionNeighbourColumns(Database& db) {
    // The patient and sheet columns admission reads are the shared records' (their tables' steps).
    // Ambulance drivers, chosen on a line given with an ambulance.
    schema::ensureTable(db, "ranandeh", {"code_ranandeh INTEGER NOT NULL", "name_ranandeh VARCHAR(100)",
                                         "active {FLAG} DEFAULT 1 NOT NULL"},
                        {"PRIMARY KEY (code_ranandeh)"});
    // Appointment slots: reception takes a turn from the book for services of kind 21. The
    // slots table is reception's; the book's columns follow in the step of slotColumns.
    schema::ensureTable(db, "vaght_dehi", {
        "id {ID}", "code_pezeshk INTEGER", "tarikh VARCHAR(10)", "saat VARCHAR(5)", "code_nobat INTEGER",
        "code_bimar INTEGER",
    });
    schema::ensureIndex(db, "ix_vaght_dehi_day", "vaght_dehi", "code_pezeshk, tarikh, code_nobat");
}

namespace {
QString on(const QStringList& switches) {
    QStringList sets;
    for (const QString& s : switches) sets << s + "=1";
    return sets.join(", ");
}
}  // namespace

// The settings rows and their columns are the core's, and the settings window's own step may
// have made these switches with the switch off. The desk's defaults still hold on a new
// database: a doctor and amounts shown, the day's list, the receipt offered. The switches
// that should start on are turned on here, once, when this step runs.
void admissionSettings(Database& db) {
    db.exec("UPDATE setting SET " +
            on({"show_list_on_open_paziresh", "update_list_bimaran_after_insert_morajeat", "show_pezeshk",
                "show_Column_Bimar_tarikh_on_paziresh", "show_mablagh_on_paziresh", "print_ghabz_bimar",
                "chap_saat_ghabz_paziresh", "print_takhfif_dar_ghabz", "show_bimeh_ghabz", "show_bakhsh_ghabz",
                "show_noa_pay_ghabz", "show_bedehi_ghabz", "auto_calculate_mandeh"}));
    db.exec("UPDATE settinga SET " + on({"auto_code_morajeh"}));
    db.exec("UPDATE settingd SET " + on({"Enable_Auto_Ghabz_with_FR"}));
}

}  // namespace clinic::reception::visit
