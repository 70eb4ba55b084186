/*
 * Declares the warehouse's tables and indexes through the schema helpers: documents with their
 * lines, the goods register and the goods used per service. Column types in braces are
 * placeholders, so one declaration can serve both database engines. Links between tables are plain
 * code columns without foreign keys, so the code that writes the rows has to keep them consistent.
 */
#include "warehouse/schema/WarehouseTables.h"
#include "core/db/Schema.h"

namespace clinic::warehouse::tables {

namespace {
// Quantities are exact decimals like money: a fraction of a box issued ten times must add
// up to the same stock on both engines.
const QString Qty = QStringLiteral(" NUMERIC(19,4) DEFAULT 0 NOT NULL");
// The leading space lets a column name be joined directly: "Fi" + Amount gives "Fi {MONEY} DEFAULT
// 0 NOT NULL". Being NOT NULL with default 0, such columns can be summed without handling nulls.
const QString Amount = QStringLiteral(" {MONEY} DEFAULT 0 NOT NULL");
}  // namespace

// A header's key is a plain integer, while a line's uses the {ID} placeholder. Dates are text of
// at most ten characters, so the database compares and sorts them as text.
void documentTables(Database& db) {
    schema::ensureTable(db, "Anbar_Hdr", {
        "ID_Anbar_Hdr INTEGER NOT NULL PRIMARY KEY",
        "Num_Anbar_Hdr INTEGER NOT NULL",
        "Tarikh VARCHAR(10)",
        "Code_Noa_Anbar INTEGER NOT NULL",
        "Jam" + Amount, "Ezaf" + Amount, "Kasr" + Amount, "Kol" + Amount,
        "Sharh VARCHAR(255)",
        "Code_User_Insert INTEGER", "Insert_Time {STAMP}",
        "Code_User_Edit VARCHAR(10)", "Edit_Time {STAMP}",
        "Code_Anbar INTEGER DEFAULT 0 NOT NULL",
        "Code_Tafzil VARCHAR(10) DEFAULT '0'",
        "code_pa INTEGER DEFAULT 0", "code_pb INTEGER DEFAULT 0",
        "sh_h VARCHAR(50)",
        "code_sabt INTEGER DEFAULT 0",
    });
    // A document's number is unique within its kind; two workstations racing for one number
    // are told apart here rather than writing two documents under it.
    schema::ensureIndex(db, "ux_anbar_hdr_kind_number", "Anbar_Hdr", "Code_Noa_Anbar, Num_Anbar_Hdr", true);

    // Lines repeat the header's number, date, party, store and kind, so a stock card can be read
    // by goods item without joining the header. A change to one of these in the header has to be
    // carried to its lines as well.
    schema::ensureTable(db, "anbar_itm", {
        "ID_Anbar_Itm {ID}",
        "ID_Anbar_Hdr INTEGER NOT NULL",
        "Num_Anbar_Hdr INTEGER", "Code_Tafzil VARCHAR(10)", "Tarikh VARCHAR(10)",
        "Code_Anbar INTEGER DEFAULT 0", "Code_Noa_Anbar INTEGER",
        "code_pa INTEGER DEFAULT 0", "code_pb INTEGER DEFAULT 0", "sh_h VARCHAR(50)",
        "radif INTEGER NOT NULL",
        "Code_Kala INTEGER NOT NULL",
        "Code_Unit INTEGER DEFAULT 0",
        "qin" + Qty, "qout" + Qty,
        "Fi" + Amount, "Jam" + Amount,
        "sh_bar VARCHAR(50)",
        "Sharh VARCHAR(255)",
        "Code_User_Insert INTEGER", "Insert_Time {STAMP}", "Code_User_Edit INTEGER", "Edit_Time {STAMP}",
        "kardex {FLAG} DEFAULT 1 NOT NULL",
        "mandeh" + Qty,
        "Exp_Tarikh VARCHAR(10)",
        "code_goroh_kala INTEGER DEFAULT 0", "code_tabagheh_kala INTEGER DEFAULT 0", "code_noa_kala INTEGER DEFAULT 0",
        "code_sabt INTEGER DEFAULT 0",
    });
    schema::ensureIndex(db, "ux_anbar_itm_doc_radif", "anbar_itm", "ID_Anbar_Hdr, radif", true);
    // The stock card and the register's statistics read a goods item's lines.
    schema::ensureIndex(db, "ix_anbar_itm_kala", "anbar_itm", "Code_Kala, Code_Anbar");
}

// In the goods register a group, class, unit or kind of 0 means none, and NOT NULL keeps null from
// becoming a second way to say so.
void goodsTables(Database& db) {
    schema::ensureTable(db, "kala", {
        "code_kala INTEGER NOT NULL PRIMARY KEY",
        "name_kala VARCHAR(50)",
        "shomareh_fani VARCHAR(50)",
        "code_goroh_kala INTEGER DEFAULT 0 NOT NULL",
        "code_tabagheh_kala INTEGER DEFAULT 0 NOT NULL",
        "code_unit INTEGER DEFAULT 0 NOT NULL",
        "code_noa_kala INTEGER DEFAULT 0 NOT NULL",
        "fi" + Amount, "fi_forosh" + Amount,
        "mojodi" + Qty, "hade_taghaza" + Qty, "max_taghaza" + Qty,
        "first_fi" + Amount, "last_fi" + Amount, "avarage_fi" + Amount, "min_fi" + Amount, "max_fi" + Amount,
        "exp_tarikh VARCHAR(10) DEFAULT '0'",
        "active {FLAG} DEFAULT 1 NOT NULL",
        "min_dama INTEGER DEFAULT 0", "max_dama INTEGER DEFAULT 0",
        "barcode VARCHAR(50)",
        "sharh VARCHAR(255)",
        "selected {FLAG} DEFAULT 0 NOT NULL",
        "code_kol VARCHAR(10)", "code_goroh VARCHAR(10)", "code_moein VARCHAR(10)", "code_tafzil VARCHAR(10)",
        "masraf_daro {FLAG} DEFAULT 0 NOT NULL",
    });
    // The drug copy looks goods up by technical number and bar code.
    schema::ensureIndex(db, "ix_kala_fani_barcode", "kala", "shomareh_fani, barcode");

    // code_pezeshk is 0 for the service's general list. It must not be null, because a comparison
    // with = never matches null and such rows would drop out of both kinds of list.
    schema::ensureTable(db, "Anbar_Itm_Set_Masraf_Darman", {
        "id {ID}",
        "code_darman INTEGER NOT NULL",
        "code_pezeshk INTEGER DEFAULT 0 NOT NULL",
        "radif INTEGER NOT NULL",
        "Code_Kala INTEGER NOT NULL",
        "Code_Unit INTEGER DEFAULT 0",
        "qout" + Qty, "qin" + Qty,
        "kardex {FLAG} DEFAULT 1 NOT NULL",
        "Fi" + Amount, "Jam" + Amount,
        "mandeh" + Qty,
        "sh_bar VARCHAR(50)", "Sharh VARCHAR(255)",
        "Code_User_Insert INTEGER", "Insert_Time {STAMP}", "Code_User_Edit INTEGER", "Edit_Time {STAMP}",
    });
    // The column order suits reading one list: service and doctor by equality, then the rows by
    // radif. The index is not unique, so equal radif values are possible and readers need a second
    // sort key.
    schema::ensureIndex(db, "ix_set_masraf_darman", "Anbar_Itm_Set_Masraf_Darman", "code_darman, code_pezeshk, radif");
}

}  // namespace clinic::warehouse::tables
