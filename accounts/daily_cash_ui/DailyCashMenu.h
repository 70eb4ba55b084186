#pragma once
// The "گزارش روزانه صندوق" submenu of the cash-book window: Show, Design and Target of the
// daily cash report's template.
#include "accounts/daily_cash/DailyCash.h"
#include <functional>

class QMenu;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

namespace dailycash {

// Show the report (right, date, user and shift checked; the preparation runs first).
void showReport(Database& db, AppState& state, const Input& in);
// Open the template in the editor / its folder; both need the right of Show.
void designReport(const AppState& state);
void targetReport(const AppState& state);

// Adds `N11` with `show1`, `Design1` and `arget1` to the popup. `input` reads the window's
// boxes when an item is chosen; refusals are told through `tell`.
void addDailyCashMenu(QMenu* popup, AppState& state, std::function<Input()> input,
                      std::function<void(const QString&)> tell);

}  // namespace dailycash

}  // namespace clinic::accounts
