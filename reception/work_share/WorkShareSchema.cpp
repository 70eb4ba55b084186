/*
 * Makes sure the two percentage tables exist, one for doctors and one for assistants, with the
 * same columns apart from the person's key, and each with its index.
 */
#include "reception/work_share/WorkShareSchema.h"
#include "core/db/Schema.h"

namespace clinic::work_share {

// The work columns are built once before the loop, so both tables share them.
void departmentPercentTables(Database& db) {
    QStringList work{"tedad_darman INTEGER"};
    for (const char* c : {"r_azad", "r_bimar", "r_bimeh", "r_takhfif", "r_mabeh", "r_bed", "r_bes", "r_bes_darsad",
                          "r_bimeh_darsad", "r_pezeshk", "r_yaraneh", "r_mokammel"})
        work << QStringLiteral("%1 {MONEY}").arg(c);
    for (const char* key : {"code_pezeshk", "code_dastyar"}) {
        // Any key other than code_pezeshk falls to the assistants' table; a third key needs its
        // own branch.
        const QString table = QString::fromLatin1(key) == QLatin1String("code_pezeshk") ? QStringLiteral("pezeshkan_darsad_bakhsh")
                                                                                         : QStringLiteral("dastyaran_darsad_bakhsh");
        schema::ensureTable(db, table,
                            QStringList{QStringLiteral("%1 INTEGER NOT NULL").arg(key), "code_bakhsh INTEGER NOT NULL",
                                        "darsad DOUBLE PRECISION DEFAULT 0"} + work);
        // The person comes first, so the index also serves a search by person alone.
        schema::ensureIndex(db, "ix_" + table + "_person", table, QString::fromLatin1(key) + ", code_bakhsh");
    }
}

}  // namespace clinic::work_share
