#include "reception/visit/PermanentLines.h"

#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/state/AppState.h"

namespace clinic::visit {

int Sabt_Daem_Morajeat(Database& db, const AppState& state) {
    // The row version moves on, so an edit opened before the marking cannot save over it.
    return db.execute(
        "UPDATE morajeat SET code_sabt_daem_darman=1, row_version=row_version+1 "
        "WHERE code_sabt_daem_darman < 1 AND tarikh < ?",
        {state.Program_Tarikh});
}

void permanentIndex(Database& db) {
    schema::ensureIndex(db, "ix_morajeat_sabt_daem", "morajeat", "code_sabt_daem_darman, tarikh");
}

}  // namespace clinic::visit
