/*
 * Turns basket rows into plan lines: each line starts from newLine(), takes the picker's codes,
 * which are the same for the whole basket, then its own row's service, and is priced and inserted.
 */
#include "dental/plan/PlanBasket.h"
#include "core/db/Database.h"
#include "core/state/AppState.h"
#include "dental/plan/PlanPricing.h"
#include "dental/plan/PlanStore.h"
#include "reception/admission/Basket.h"

namespace clinic::dental::plan {

std::vector<qint64> writeBasket(Database& db, const AppState& state, qint64 codeBimar) {
    std::vector<qint64> codes;
    Transaction tx(db);
    const Rows rows = reception::admission::basketRows(db, state);
    if (rows.empty()) return codes;
    const reception::admission::PickerHandBack picked = reception::admission::PickerHandBack::fromState(state);
    for (const Row& r : rows) {
        PlanLine l = newLine(state, codeBimar);
        l.set("code_pezeshk", picked.codePezeshk);
        l.set("code_takhasos", picked.codeTakhasos);
        l.set("code_dastyar", picked.codeDastyar);
        l.set("code_yaraneh", 1);
        l.set("code_mokammel", 1);
        for (const char* c : {"code_bimeh", "code_bakhsh", "code_darman", "sharh_darman", "LL", "LR", "UL", "UR"})
            l.set(c, r.value(c));
        l.set("tedad_darman", r.integer("tedad"));
        // The pricing gets only the database and the line, so the service, code_bimeh and count
        // must be set before it.
        priceFromCatalogue(db, l);
        codes.push_back(insertLine(db, l));
    }
    // Matches user and computer, so the same user's basket on another computer is kept.
    db.exec("DELETE FROM darmanha_select WHERE code_user_insert=? AND computer_name=?",
            {state.Program_Code_User, state.Computer_Name});
    tx.commit();
    return codes;
}

}  // namespace clinic::dental::plan
