#pragma once
// The desks' Alt+Space: the calculator program the settings row names
// (`setting.calculator_program`), started on its own beside the program.
class QWidget;

namespace clinic {
struct AppState;

namespace desks {

// Returns false, after telling the user, when the program cannot be started.
bool startCalculator(AppState& state);

// Adds the Alt+Space shortcut that starts the calculator to a desk's window.
void addCalculatorShortcut(AppState& state, QWidget* window);

}  // namespace desks
}  // namespace clinic
