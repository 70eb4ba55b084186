/*
 * Sets up link_hesabdari, its index and the name rows of systems 1 to 5. The table comes first,
 * because ensureNameRow() queries it and inserts into it.
 */
#include "accounts/vouchers/VoucherSchema.h"
#include "accounts/vouchers/VoucherLines.h"
#include "core/db/Schema.h"

namespace clinic::accounts::vouchers {

void voucherTables(Database& db) {
    QStringList cols = {
        "id {ID}",
        "code_system INTEGER NOT NULL",
        "name_system VARCHAR(200)",
        "from_tarikh VARCHAR(10)",
        "to_tarikh VARCHAR(10)",
        "shomare_sanad VARCHAR(20)",
        "shobeh VARCHAR(20)",
        "radif INTEGER DEFAULT 0 NOT NULL",
    };
    for (int i = 1; i <= 12; ++i) cols << QStringLiteral("f%1 VARCHAR(20)").arg(i);
    cols << "f13 VARCHAR(300)";
    for (int i = 14; i <= 18; ++i) cols << QStringLiteral("f%1 VARCHAR(20)").arg(i);
    // Amounts are kept as text, so sums have to parse them, as voucherTotals() does.
    cols << "f19 VARCHAR(30)" << "f20 VARCHAR(30)";
    // When the lines were accepted by the web service; a rebuild writes new, unmarked lines.
    cols << "sent_time {STAMP}";
    schema::ensureTable(db, "link_hesabdari", cols);
    // Matches the filter on code_system and radif that the line queries use.
    schema::ensureIndex(db, "ix_link_hesabdari_system", "link_hesabdari", "code_system, radif");
    for (int code = 1; code <= 5; ++code) ensureNameRow(db, code);
}

}  // namespace clinic::accounts::vouchers
