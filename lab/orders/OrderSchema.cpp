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
    // The order header's columns are the shared records' (the sheets' own steps); the turns
    // written before the unique index are settled before it is made.
    settleOlderTurns(db);
    // Two workstations never hand out one turn of a department's month. Sheets carry no turn
    // (NULL, or 0 from older writers), which the index leaves out.
    db.exec("CREATE UNIQUE INDEX IF NOT EXISTS ux_noskhehha_nobat ON noskhehha "
            "(code_bakhsh, code_sal, code_mah, code_nobat) WHERE code_nobat > 0");
}

}  // namespace clinic::lab::orders
