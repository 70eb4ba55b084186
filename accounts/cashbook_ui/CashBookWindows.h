#pragma once
namespace clinic::accounts {

// The cash-book window by its class name (the main menu checks its right and opens it modally).
void registerCashBookWindows();

}  // namespace clinic::accounts
