#pragma once
// The pharmacy desk's part of the warehouse module: its window by name, for the main menu.
namespace clinic::warehouse {

void registerPharmacy();

}  // namespace clinic::warehouse
