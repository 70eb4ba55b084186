#pragma once
// The eight kinds of warehouse documents (Code_Noa_Anbar) and what each means for stock,
// the window's fields and the ledger. The direction is fixed by the kind; the rest is read
// from the kind's noa_anbar row, which the settings may change.
#include "core/db/CodeNames.h"
#include "core/db/Database.h"

#include <QString>

namespace clinic {
struct AppState;
}

namespace clinic::warehouse {

inline constexpr int DirectionNone = 0;
inline constexpr int KindCount = 8;
inline constexpr int KindProForma = 8;   // "پیش فاکتور فروش": no stock, never posted

// 1 in, 2 out, 0 none; 0 for a number outside 1..8.
int directionOfKind(int kind);

struct KindInfo {
    int code = 0;
    QString name;            // Name_Noa_Anbar: the window's caption and the printed kind name
    int direction = 0;       // from the kind, never from Code_In_Out
    bool kardex = false;     // lines of this kind count in stock
    QString onvanAnbar;      // label of the store field; empty hides it
    QString tarafMoghabel;   // label of the counterparty field; empty hides it
    bool sabtSanad = false;  // documents of this kind may be posted to the ledger
};

// The kind's row; a kind without a row keeps its direction and nothing else.
KindInfo kindInfo(Database& db, int kind);

// The stores a user may pick in the warehouse documents, by code: every store, or for a user
// with a store restriction the stores it names (bound codes; a damaged restriction leaves none).
CodeNames userStores(Database& db, const AppState& state);

}  // namespace clinic::warehouse
