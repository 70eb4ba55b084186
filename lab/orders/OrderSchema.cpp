#include "lab/orders/OrderSchema.h"
#include "core/db/Schema.h"

namespace clinic::lab::orders {

namespace {

// Orders of the older program: a missing department counts as department 0, and a turn it
// handed out twice (it read the maximum without a lock) goes to the later order as the
// month's next free counter; the label printed for it stays as printed.
void settleOlderTurns(Database& db) {
    db.exec("UPDATE noskhehha SET code_bakhsh = 0 WHERE code_bakhsh IS NULL AND code_nobat > 0");
    const Rows twice = db.rows("SELECT code_bakhsh, code_sal, code_mah, code_nobat FROM noskhehha WHERE code_nobat > 0 "
                               "GROUP BY code_bakhsh, code_sal, code_mah, code_nobat HAVING COUNT(*) > 1 "
                               "ORDER BY code_bakhsh, code_sal, code_mah, code_nobat");
    for (const Row& g : twice) {
        const QVariantList month{g.value("code_bakhsh"), g.value("code_sal"), g.value("code_mah")};
        const Rows orders = db.rows("SELECT code_noskheh FROM noskhehha WHERE code_bakhsh = ? AND code_sal = ? "
                                    "AND code_mah = ? AND code_nobat = ? ORDER BY code_noskheh",
                                    month + QVariantList{g.value("code_nobat")});
        for (size_t i = 1; i < orders.size(); ++i) {
            const qint64 next = db.scalar("SELECT MAX(code_nobat) FROM noskhehha WHERE code_bakhsh = ? AND code_sal = ? "
                                          "AND code_mah = ?", month, 0).toLongLong() + 1;
            db.exec("UPDATE noskhehha SET code_nobat = ? WHERE code_noskheh = ?",
                    {next, orders[i].value("code_noskheh")});
        }
    }
}

}  // namespace

void orderColumns(Database& db) {
    // An extra, discount or paid amount typed by hand keeps its value when the lines change.
    schema::ensureColumns(db, "noskhehha", {
        "r_mabeh_dasti {FLAG} DEFAULT 0", "r_takhfif_dasti {FLAG} DEFAULT 0", "r_bes_dasti {FLAG} DEFAULT 0",
    });
    settleOlderTurns(db);
    // Two workstations never hand out one turn of a department's month. Sheets carry no turn
    // (NULL, or 0 from older writers), which the index leaves out.
    db.exec("CREATE UNIQUE INDEX IF NOT EXISTS ux_noskhehha_nobat ON noskhehha "
            "(code_bakhsh, code_sal, code_mah, code_nobat) WHERE code_nobat > 0");
    // The desk's look-ups by admission number and by inpatient file number.
    schema::ensureIndex(db, "ix_noskhehha_shomare_nobat", "noskhehha", "shomare_nobat, code_sal, code_mah");
    schema::ensureIndex(db, "ix_noskhehha_parvandeh", "noskhehha", "sh_parvandeh, code_noskheh");
}

}  // namespace clinic::lab::orders
