#include "reception/cashdesk/CashDeskRegistration.h"
#include "reception/cashdesk_ui/TF_Sandogh.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/module/Registry.h"

namespace clinic::reception::cashdesk {

void cashDeskIndexes(Database& db) {
    // The window opens and refreshes every few seconds on the day's lines: the cashier's
    // receipts, the payable lines (a few of the day's) and the day's debts per patient are
    // read from indexes of their own instead of every line of the day.
    schema::ensureIndex(db, "ix_morajeat_cashdesk_receipts", "morajeat", "tarikh, code_darman, code_sandogh");
    schema::ensureIndex(db, "ix_morajeat_day_debt", "morajeat", "tarikh, code_bimar, r_bed, r_bes");
    db.exec("CREATE INDEX IF NOT EXISTS ix_morajeat_day_payable ON morajeat (tarikh) WHERE r_bed > 0 AND r_bes = 0");
}

void registerCashDesk() {
    modules::addWindow("TF_Sandogh", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Sandogh(state, parent);
    });
}

}  // namespace clinic::reception::cashdesk
