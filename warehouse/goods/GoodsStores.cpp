/*
 * A user's store restriction, when there is one, replaces the active-store condition as the filter
 * on anbar; the rows found become the choice list.
 */
#include "warehouse/goods/GoodsStores.h"
#include "core/db/CodeNames.h"
#include "core/auth/Restrictions.h"
#include "core/state/AppState.h"

namespace clinic::warehouse {

RegisterStores registerStores(Database& db, const AppState& state) {
    const auth::RestrictionFilter f = auth::storeFilter(state, QStringLiteral("code_anber"));
    const Conditions where = f.restricted() ? f.conditions() : Conditions().add("active <> 0");
    RegisterStores out;
    for (const CodeName& r : codeNames(db, "anbar", "code_anber", "Name_Anbar", where)) out.stores.push_back({r.code, r.name});
    // The first store listed is the default; an empty list or a non-positive code leaves 0.
    if (!out.stores.empty() && out.stores.front().code > 0) out.defaultStore = out.stores.front().code;
    return out;
}

}  // namespace clinic::warehouse
