#include "staff/StaffSchema.h"
#include "core/db/Schema.h"

namespace clinic::staff::tables {

void doctorColumns(Database& db) {
    // The doctors (pezeshkan) are a table of the settings window, made by the core, with the
    // columns and the list index the pickers read. The multi-select ticks of the doctor picker, one set per user: one workstation's
    // ticks never change another's report filter.
    schema::ensureTable(db, "pezeshkan_select", {
        "code_user INTEGER NOT NULL",
        "code_pezeshk INTEGER NOT NULL",
    }, {"PRIMARY KEY (code_user, code_pezeshk)"});
}

void rotaAndAttendance(Database& db) {
    schema::ensureTable(db, "Nobat_Pezeshkan", {
        "id {ID}",
        "tarikh VARCHAR(10)",
        "code_shift INTEGER DEFAULT 0",
        "code_pezeshk INTEGER DEFAULT 0",
        "nobat INTEGER DEFAULT 0",
        "tedad INTEGER DEFAULT 0",
    });
    schema::ensureIndex(db, "ix_nobat_pezeshkan_day", "Nobat_Pezeshkan", "tarikh, code_shift");
    schema::ensureTable(db, "In_Out_Person", {
        "id {ID}",
        "code_person INTEGER DEFAULT 0",
        "tarikh VARCHAR(10)",
    });
    schema::ensureIndex(db, "ix_in_out_person_day", "In_Out_Person", "code_person, tarikh");
}

void rotaTemplate(Database& db) {
    // The fixed template: per week of a four-week cycle, weekday and shift, the doctors in
    // their turn order.
    schema::ensureTable(db, "nobat_pezeshkan_tarif", {
        "id {ID}",
        "code_hafte INTEGER DEFAULT 0 NOT NULL",
        "code_week INTEGER DEFAULT 0 NOT NULL",
        "code_shift INTEGER DEFAULT 0 NOT NULL",
        "code_pezeshk INTEGER DEFAULT 0 NOT NULL",
        "nobat INTEGER DEFAULT 0 NOT NULL",
    });
    schema::ensureIndex(db, "ix_nobat_pezeshkan_tarif_slot", "nobat_pezeshkan_tarif", "code_hafte, code_week, code_shift");

    // One rota row per date, shift and doctor, so that expanding the template again only
    // fills gaps. Rows doubled by earlier expansions are merged first: the patients given
    // by turn (tedad) add up on the oldest row, which keeps the smallest turn.
    const Rows doubled = db.rows(
        "SELECT tarikh, code_shift, code_pezeshk, min(id) AS keep, sum(tedad) AS tedad, min(nobat) AS nobat "
        "FROM Nobat_Pezeshkan WHERE tarikh IS NOT NULL AND code_shift IS NOT NULL AND code_pezeshk IS NOT NULL "
        "GROUP BY tarikh, code_shift, code_pezeshk HAVING count(*) > 1");
    for (const Row& r : doubled) {
        db.exec("UPDATE Nobat_Pezeshkan SET tedad=?, nobat=? WHERE id=?",
                {r.integer("tedad"), r.integer("nobat"), r.integer("keep")});
        db.exec("DELETE FROM Nobat_Pezeshkan WHERE tarikh=? AND code_shift=? AND code_pezeshk=? AND id<>?",
                {r.text("tarikh"), r.integer("code_shift"), r.integer("code_pezeshk"), r.integer("keep")});
    }
    schema::ensureIndex(db, "ux_nobat_pezeshkan_key", "Nobat_Pezeshkan", "tarikh, code_shift, code_pezeshk", true);
}

void assistantColumns(Database& db) {
    // The assistants (dastyaran) are a table of the settings window, made by the core. The
    // assistant picker's ticks, one set per user, as the doctor picker keeps its own.
    schema::ensureTable(db, "dastyaran_select", {
        "code_user INTEGER NOT NULL",
        "code_dastyar INTEGER NOT NULL",
    }, {"PRIMARY KEY (code_user, code_dastyar)"});
}

}  // namespace clinic::staff::tables
