#pragma once
// The goods register used as a picker: what it reads when it opens and what it hands back
// when it closes, through the hand-over values of the login state.
#include "core/db/Row.h"

namespace clinic {
struct AppState;
}

namespace clinic::warehouse {

// Names of the hand-over values.
namespace goodshandover {
inline const QString SearchName = QStringLiteral("Name_Kala_Jostejo");
inline const QString Code = QStringLiteral("Code_Kala_Entekhabi");
inline const QString Name = QStringLiteral("Name_Kala_Entekhabi");
inline const QString Fi = QStringLiteral("Fi_Kala_Entekhabi");
inline const QString FiForosh = QStringLiteral("Fi_Forosh_Kala_Entekhabi");
inline const QString Unit = QStringLiteral("Code_Unit_Kala_Entekhabi");
inline const QString Group = QStringLiteral("Code_Goroh_Kala_Entekhabi");
inline const QString Class = QStringLiteral("Code_Tabagheh_Kala_Entekhabi");
}  // namespace goodshandover

// When the window is created: no goods chosen yet (code 0, price 0).
void clearGoodsHandBack(AppState& state);
// The goods row under the cursor (an empty row: code 0 and empty texts). Prices go back as
// whole numbers, as the callers always took them.
void handBackGoods(AppState& state, const Row& kala);
// The search text handed in, cleared as it is taken.
QString takeGoodsSearch(AppState& state);

}  // namespace clinic::warehouse
