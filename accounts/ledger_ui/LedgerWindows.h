#pragma once
// The ledger entry window (TF_Bed_Bes, from the payment and receipt commands and the
// warehouse) and the two heading windows (TF_Babat_item, TF_Babat_item_Select), by class name
// for the menu and by window name for desks that do not link the accounts desk.
namespace clinic::accounts {

void registerLedgerWindows();

}  // namespace clinic::accounts
