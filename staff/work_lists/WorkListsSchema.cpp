#include "staff/work_lists/WorkListsSchema.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::staff::worklists {

void workListTables(Database& db) {
    // The attendance desk owns these columns; they are named here with the same types so the
    // lists and the repairs work whichever order the steps arrive in.
    schema::ensureTable(db, "In_Out_Person", {
        "id {ID}",
        "code_person INTEGER DEFAULT 0",
        "tarikh VARCHAR(10)",
        "saat VARCHAR(5)",
        "code_noa_in_out INTEGER DEFAULT 1",
        "sharh VARCHAR(50)",
        "code_user_insert INTEGER",
        "insert_time {STAMP}",
        "auto_add {FLAG}",
        rowversion::columnDdl(),
    });
    // The daily list reads one date for every member.
    schema::ensureIndex(db, "ix_in_out_person_tarikh", "In_Out_Person", "tarikh, saat");
    schema::ensureTable(db, "Noa_In_Out", {
        "code_noa_in_out INTEGER NOT NULL PRIMARY KEY",
        "name_noa_in_out VARCHAR(50)",
    });
    const std::pair<int, const char*> kinds[] = {{1, "ورود"}, {2, "خروج"}, {3, "مرخصي"}, {4, "ماموريت"}};
    for (const auto& [code, name] : kinds)
        if (db.scalar("SELECT count(*) FROM Noa_In_Out WHERE code_noa_in_out=?", {code}).toInt() == 0)
            db.exec("INSERT INTO Noa_In_Out (code_noa_in_out, name_noa_in_out) VALUES (?,?)", {code, QString::fromUtf8(name)});

    // One pay row per member and month: the unique key makes a second row for the same
    // month impossible, whichever workstation saves it.
    schema::ensureTable(db, "Karkerd_Personel", {
        "id {ID}",
        "code_sal INTEGER DEFAULT 0 NOT NULL",
        "code_mah INTEGER DEFAULT 0 NOT NULL",
        "code_moshtari INTEGER DEFAULT 0 NOT NULL",
        "hoghogh_payeh {MONEY} DEFAULT 0",
        "karkerd_adi INTEGER DEFAULT 0",
        "ezafeh_kar INTEGER DEFAULT 0",
        "mablagh_ezafeh_kar {MONEY} DEFAULT 0",
        "kasre_kar INTEGER DEFAULT 0",
        "mablagh_kasre_kar {MONEY} DEFAULT 0",
        "bimeh {MONEY} DEFAULT 0",
        "padash {MONEY} DEFAULT 0",
        "taahol {MONEY} DEFAULT 0",
        "karaei {MONEY} DEFAULT 0",
        "sarparasti {MONEY} DEFAULT 0",
        "pardakhti {MONEY} DEFAULT 0",
        "code_user_insert INTEGER",
        "insert_time {STAMP}",
        "code_user_edit INTEGER",
        "edit_time {STAMP}",
        rowversion::columnDdl(),
    });
    schema::ensureIndex(db, "ux_karkerd_personel_month", "Karkerd_Personel", "code_moshtari, code_sal, code_mah", true);
}

}  // namespace clinic::staff::worklists
