/*
 * Passes a goods choice between windows through the shared state.warehouse: the search text is
 * taken out once, and the chosen row's code, name, prices and unit are put in.
 */
#include "warehouse/goods/GoodsPicker.h"
#include "core/money/Money.h"
#include "core/state/AppState.h"

#include <utility>

namespace clinic::warehouse {

void clearGoodsHandBack(AppState& state) {
    state.warehouse.Code_Kala_Entekhabi = 0;
    state.warehouse.Fi_Kala_Entekhabi = Money();
}

void handBackGoods(AppState& state, const Row& k) {
    const bool any = k.has("code_kala");
    const auto whole = [&](const char* column) {
        return any ? Money::whole(Money::fromVariant(k.value(column)).toWhole()) : Money();
    };
    WarehouseHandOver& h = state.warehouse;
    h.Code_Kala_Entekhabi = any ? k.integer("code_kala") : 0;
    h.Name_Kala_Entekhabi = any ? k.text("name_kala") : QString();
    h.Fi_Kala_Entekhabi = whole("fi");
    h.Fi_Forosh_Kala_Entekhabi = whole("fi_forosh");
    h.Code_Unit_Kala_Entekhabi = any ? k.integer("code_unit") : 0;
}

// The exchange empties the stored text in the same step, so a later opening does not repeat an old
// search.
QString takeGoodsSearch(AppState& state) { return std::exchange(state.warehouse.Name_Kala_Jostejo, QString()); }

}  // namespace clinic::warehouse
