/*
 * Creates the tariff table and the order table with their indexes. labTables builds the order's
 * column list in pieces, the 32 tooth flags coming from toothColumns, and hands it over whole.
 * Each table is ensured before its indexes, which need it to exist. The column names are the ones
 * the register's queries and the order panel's boxes use, so a renamed column must change there
 * too.
 */
#include "dental/lab/LabSchema.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::dental::lab {

namespace {

// The first digit is the quadrant and the second the tooth, giving d11 to d18, then d21 and so on
// up to d48.
QStringList toothColumns() {
    QStringList cols;
    for (int q = 1; q <= 4; ++q)
        for (int t = 1; t <= 8; ++t) cols << QStringLiteral("d%1%2 {FLAG} DEFAULT 0").arg(q).arg(t);
    return cols;
}

}  // namespace

void labTables(Database& db) {
    schema::ensureTable(db, "Tarefeh_Labratvar", {
        "code_tarefeh INTEGER NOT NULL", "name_tarefeh VARCHAR(255)", "code_moshtari INTEGER",
        "mablagh {MONEY} DEFAULT 0", "code_user_insert INTEGER", "insert_time {STAMP}",
        "code_user_edit INTEGER", "edit_time {STAMP}",
    }, {"PRIMARY KEY (code_tarefeh)"});
    schema::ensureIndex(db, "ix_tarefeh_labratvar_moshtari", "Tarefeh_Labratvar", "code_moshtari, code_tarefeh");

    // Zero defaults matter to the register's filters: they test = 0, > 0 or <> 0, and a NULL
    // satisfies none of these.
    QStringList order{
        "code_labratvar {ID}", "code_bimar INTEGER", "code_pezeshk INTEGER", "code_darman INTEGER",
        "code_dastyar INTEGER", "code_moshtari INTEGER", "code_tarefeh INTEGER", "tarikh VARCHAR(10)",
        "taikh_tahvil VARCHAR(10)", "tarikh_alarm VARCHAR(10)", "tedad INTEGER", "code_range INTEGER",
        "sharh VARCHAR(250)", "etmam {FLAG} DEFAULT 0", "sh_factor INTEGER DEFAULT 0", "r_bes {MONEY} DEFAULT 0",
        "code_sabt_daem_Labratvar INTEGER DEFAULT 0", "fak_bala {FLAG} DEFAULT 0", "fak_paein {FLAG} DEFAULT 0",
        "yek_tarafeh {FLAG} DEFAULT 0", "do_tarafeh {FLAG} DEFAULT 0",
    };
    order << toothColumns();
    order << QStringList{"UR VARCHAR(20)", "UL VARCHAR(20)", "LL VARCHAR(20)", "LR VARCHAR(20)",
                         "code_user_insert INTEGER", "insert_time {STAMP}", "code_user_edit INTEGER", "edit_time {STAMP}",
                         rowversion::columnDdl()};
    schema::ensureTable(db, "labratvar", order);
    // The register lists by order date; the login alarm and the posting filter by alarm date,
    // the posting within one laboratory's finished, invoiced, unposted orders.
    schema::ensureIndex(db, "ix_labratvar_tarikh", "labratvar", "tarikh, code_labratvar");
    schema::ensureIndex(db, "ix_labratvar_alarm", "labratvar", "tarikh_alarm");
    schema::ensureIndex(db, "ix_labratvar_tahvil", "labratvar", "taikh_tahvil");
    schema::ensureIndex(db, "ix_labratvar_posting", "labratvar",
                        "code_moshtari, etmam, code_sabt_daem_Labratvar, sh_factor, tarikh_alarm");
    // Serves the opening list, which asks for etmam = 0 in descending code order.
    schema::ensureIndex(db, "ix_labratvar_etmam", "labratvar", "etmam, code_labratvar");
    schema::ensureIndex(db, "ix_labratvar_bimar", "labratvar", "code_bimar");
    // Counting the orders of a tariff before its deletion searches by this column.
    schema::ensureIndex(db, "ix_labratvar_tarefeh", "labratvar", "code_tarefeh");
    // Deleting an order clears the visit line that links to it: that index is the visit
    // table's own (reception's migrations).
}

}  // namespace clinic::dental::lab
