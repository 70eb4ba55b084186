#pragma once
// The goods ticked in the register ("+" in the list). Ticks belong to the user at the
// workstation (table kala_tick), so two people choosing goods at once keep their own
// choice; line entry adds "the ticked goods" from here.
#include "warehouse/goods/GoodsList.h"

#include <QList>

namespace clinic::warehouse {

// Ticks or clears one goods item; returns whether it is ticked now.
bool toggleTick(Database& db, const AppState& state, qint64 codeKala);
// Ticks (or clears) every goods of the list, in one statement.
void setTicks(Database& db, const AppState& state, const GoodsList& list, bool ticked);
// The codes this user ticked at this workstation, in code order.
QList<qint64> tickedGoods(Database& db, const AppState& state);

}  // namespace clinic::warehouse
