#pragma once
// The preset windows, registered under their class names so the admission desk opens them
// from its menu through modules::window() without linking to them.
namespace clinic::reception::presets {
void registerPresetWindows();
}
