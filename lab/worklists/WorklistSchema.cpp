/*
 * Sets up the table that all sessions share, with one mark field for each number up to
 * kMaxMarkColumns, the limit for the columns of a mark list.
 */
#include "lab/worklists/WorklistSchema.h"
#include "core/db/Schema.h"
#include "lab/worklists/WorklistDefinitions.h"

namespace clinic::lab::worklists {

void worklistTable(Database& db) {
    QStringList columns = {
        "id {ID}", "session_key VARCHAR(100) NOT NULL", "code_noskheh INTEGER", "code_bimar INTEGER",
        "code_gens INTEGER", "sen INTEGER", "shomare_nobat VARCHAR(10)",
    };
    for (int n = 1; n <= kMaxMarkColumns; ++n) columns << QStringLiteral("radif_%1 VARCHAR(1)").arg(n);
    columns << "all_test TEXT";
    schema::ensureTable(db, "List_Kar_Azmayeshgah", columns);
    // With session_key first, one session's rows can be found together and in order-code order.
    schema::ensureIndex(db, "ix_list_kar_session", "List_Kar_Azmayeshgah", "session_key, code_noskheh");
}

}  // namespace clinic::lab::worklists
