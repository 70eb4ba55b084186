/*
 * Creates the work tables through the schema helpers and seeds the one row of button goods. Column
 * fragments used by more than one table or column are kept once at the top.
 */
#include "warehouse/line_entry/LineEntryTables.h"
#include "core/db/Schema.h"

namespace clinic::warehouse {

namespace {
// The leading space matters, since the text is joined straight onto a column name.
const QString Qty = QStringLiteral(" NUMERIC(19,4) DEFAULT 0 NOT NULL");
const QString Amount = QStringLiteral(" {MONEY} DEFAULT 0 NOT NULL");
// These are the columns Workstation::where() filters on.
const QString Owner[] = {QStringLiteral("code_user INTEGER DEFAULT 0 NOT NULL"),
                         QStringLiteral("computer_name VARCHAR(100) DEFAULT '' NOT NULL")};
}  // namespace

void lineEntryTables(Database& db) {
    schema::ensureTable(db, "Anbar_Itm_Copy_Past", {
        "id {ID}", Owner[0], Owner[1],
        "radif INTEGER DEFAULT 0 NOT NULL",
        "code_kala INTEGER DEFAULT 0 NOT NULL",
        "code_unit INTEGER DEFAULT 0",
        "code_noa_kala INTEGER DEFAULT 0",
        "qin" + Qty, "qout" + Qty,
        "fi" + Amount,
    });
    // Owner first, then radif: the filter and leading sort order pasteLines uses.
    schema::ensureIndex(db, "ix_anbar_itm_copy_past_owner", "Anbar_Itm_Copy_Past", "code_user, computer_name, radif");

    QStringList buttons{"id INTEGER NOT NULL PRIMARY KEY"};
    // Gives 25 columns, b101 to b125.
    for (int n = 101; n <= 125; ++n) buttons << QStringLiteral("b%1 INTEGER DEFAULT 0").arg(n);
    schema::ensureTable(db, "kala_button", buttons);
    // The row is added only to an empty table, so running this again keeps the goods already
    // assigned.
    if (db.scalar("SELECT COUNT(*) FROM kala_button").toLongLong() == 0)
        db.exec("INSERT INTO kala_button (id) VALUES (1)");

    schema::ensureTable(db, "kala_entekhab_sari", {
        "id {ID}", Owner[0], Owner[1],
        "radif INTEGER DEFAULT 0 NOT NULL",
        "code_kala INTEGER DEFAULT 0 NOT NULL",
        "code_unit INTEGER DEFAULT 0",
        "tedad_kala INTEGER DEFAULT 0 NOT NULL",
        "price" + Amount,
    });
    schema::ensureIndex(db, "ix_kala_entekhab_sari_owner", "kala_entekhab_sari", "code_user, computer_name, radif");
}

}  // namespace clinic::warehouse
