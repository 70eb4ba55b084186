#include "accounts/ledger/LedgerTables.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::accounts::ledger {

void ledgerTable(Database& db) {
    schema::ensureTable(db, "hesab", {
        "id {ID}",
        "tarikh VARCHAR(10)",
        "code_hesab INTEGER DEFAULT 0",
        // Detail codes are texts: "0012" and "12" are two parties.
        "code_tafzil VARCHAR(10)",
        "bed {MONEY} DEFAULT 0 NOT NULL",
        "bes {MONEY} DEFAULT 0 NOT NULL",
        "sharh VARCHAR(255)",
        "code_pay INTEGER DEFAULT 0",
        "code_babat INTEGER DEFAULT 0",
        "code_babat_item INTEGER DEFAULT 0",
        "shomare_sanad INTEGER DEFAULT 0",
        "code_fac INTEGER DEFAULT 0",
        "sabte_auto {FLAG} DEFAULT 0 NOT NULL",
        "adam_namayesh_dar_tafkik_be_hesab {FLAG} DEFAULT 0 NOT NULL",
        "mandeh {MONEY} DEFAULT 0",
        "mandeh_bed {MONEY} DEFAULT 0",
        "mandeh_bes {MONEY} DEFAULT 0",
        "tash VARCHAR(2)",
        "code_user_insert INTEGER",
        "insert_time {STAMP}",
        "code_user_edit INTEGER",
        "edit_time {STAMP}",
        "code_shift SMALLINT",
        // Two workstations may edit one row: the later save is refused, not written over.
        rowversion::columnDdl(),
    });
    schema::ensureIndex(db, "ix_hesab_tafzil_tarikh", "hesab", "code_tafzil, tarikh");
    schema::ensureIndex(db, "ix_hesab_code_fac", "hesab", "code_fac");
    // The hand-over sums a voucher number's debits of one date; the lists read by date.
    schema::ensureIndex(db, "ix_hesab_sanad_tarikh", "hesab", "shomare_sanad, tarikh");
    schema::ensureIndex(db, "ix_hesab_tarikh", "hesab", "tarikh, id");
}

void documentPostingGuard(Database& db) {
    // Program-made text only: the one number below comes from the database itself.
    const qint64 doubledUpTo =
        db.scalar("SELECT MAX(id) FROM hesab WHERE code_fac > 0 AND code_fac IN"
                  " (SELECT code_fac FROM hesab WHERE code_fac > 0 GROUP BY code_fac HAVING COUNT(*) > 1)")
            .toLongLong();
    QString where = QStringLiteral("code_fac > 0");
    if (doubledUpTo > 0) where += QStringLiteral(" AND id > %1").arg(doubledUpTo);
    db.exec("CREATE UNIQUE INDEX IF NOT EXISTS ux_hesab_code_fac ON hesab (code_fac) WHERE " + where);
}

void warehouseRowsAutomatic(Database& db) {
    // Warehouse documents' rows were once written as hand entries; they are the program's.
    db.exec("UPDATE hesab SET sabte_auto=1 WHERE code_fac > 0 AND sabte_auto=0");
}

void readingIndexes(Database& db) {
    // A party's statement sums and pages its rows from the index alone: the detail code, then
    // the statement's order, then the amounts. It serves every look-up the narrower index did.
    schema::ensureIndex(db, "ix_hesab_tafzil_balance", "hesab", "code_tafzil, tarikh, id, bed, bes");
    db.exec("DROP INDEX IF EXISTS ix_hesab_tafzil_tarikh");
    // The ledger report lists a period in (tarikh, shomare_sanad, id) order and totals it:
    // both from this index, without sorting the period's rows.
    schema::ensureIndex(db, "ix_hesab_tarikh_sanad", "hesab", "tarikh, shomare_sanad, id, bed, bes");
}

}  // namespace clinic::accounts::ledger
