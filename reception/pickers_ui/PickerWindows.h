#pragma once
// Registers the link-code list behind its settings-menu entry.
namespace clinic::reception::pickers {
void registerPickerWindows();
}
