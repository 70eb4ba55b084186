#pragma once
// The goods register used as a picker: what it reads when it opens and what it hands back
// when it closes, through the warehouse's hand-over values of the login state.
#include "core/db/Row.h"

namespace clinic {
struct AppState;
}

namespace clinic::warehouse {

// When the window is created: no goods chosen yet (code 0, price 0).
void clearGoodsHandBack(AppState& state);
// The goods row under the cursor (an empty row: code 0 and empty texts). Prices go back as
// whole numbers, as the callers always took them.
void handBackGoods(AppState& state, const Row& kala);
// The search text handed in, cleared as it is taken.
QString takeGoodsSearch(AppState& state);

}  // namespace clinic::warehouse
