#include "warehouse/goods/GoodsStores.h"
#include "core/auth/Restrictions.h"
#include "core/state/AppState.h"

namespace clinic::warehouse {

RegisterStores registerStores(Database& db, const AppState& state) {
    const auth::RestrictionFilter f = auth::storeFilter(state, QStringLiteral("code_anber"));
    const QString sql = f.restricted()
                            ? "SELECT code_anber, Name_Anbar FROM anbar WHERE 1 > 0" + f.where + " ORDER BY code_anber"
                            : QStringLiteral("SELECT code_anber, Name_Anbar FROM anbar WHERE active <> 0 ORDER BY code_anber");
    RegisterStores out;
    for (const Row& r : db.rows(sql, f.params)) out.stores.push_back({r.integer("code_anber"), r.text("Name_Anbar")});
    if (!out.stores.empty() && out.stores.front().code > 0) out.defaultStore = out.stores.front().code;
    return out;
}

}  // namespace clinic::warehouse
