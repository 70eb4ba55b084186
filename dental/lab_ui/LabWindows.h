#pragma once

namespace clinic::dental {

// The laboratory windows by class name: the tariffs and the register from the main menu,
// the order dialog from admission's laboratory button.
void registerDentalLabWindows();

}  // namespace clinic::dental
