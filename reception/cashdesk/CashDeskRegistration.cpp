#include "reception/cashdesk/CashDeskRegistration.h"
#include "reception/cashdesk_ui/TF_Sandogh.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/module/Registry.h"

namespace clinic::reception::cashdesk {

void cashDeskSettings(Database& db) {
    schema::ensureColumns(db, "settinga", {"Show_List_bedehi_sandogh {FLAG} DEFAULT 1", "code_bakhsh_sandogh INTEGER DEFAULT 0"});
    schema::ensureColumns(db, "settingb", {"Enable_Pish_Pardakht {FLAG} DEFAULT 0"});
}


void registerCashDesk() {
    modules::addWindow("TF_Sandogh", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Sandogh(state, parent);
    });
}

}  // namespace clinic::reception::cashdesk
