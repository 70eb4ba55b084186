#pragma once
// The stores the register offers for its stock: the active stores, or for a user with a
// store restriction the stores of that list. The restriction is a list of store codes read
// from the user's row, never pasted into SQL.
#include "core/db/Database.h"

namespace clinic {
struct AppState;
}

namespace clinic::warehouse {

struct StoreChoice {
    qint64 code = 0;
    QString name;
};

struct RegisterStores {
    std::vector<StoreChoice> stores;
    qint64 defaultStore = 0;   // 0: no store to compute the stock in
};

// The restriction applies first, so a restricted user's stock is never computed in a store
// outside the list.
RegisterStores registerStores(Database& db, const AppState& state);

}  // namespace clinic::warehouse
