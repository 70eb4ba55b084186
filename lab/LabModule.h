#pragma once
namespace clinic::lab {

// Registers the laboratory: its migrations ("lab": normal ranges, panels, default results
// and units) and the windows that define them, opened by their class names from the
// settings menu and from the laboratory desks. Call once at start, after reception.
void registerLabModule();

}  // namespace clinic::lab
