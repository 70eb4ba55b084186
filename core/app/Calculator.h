#pragma once
// The desks' calculator key: the calculator program the settings row names
// (`setting.calculator_program`), started on its own beside the program.
class QWidget;

namespace clinic {
struct AppState;

namespace desks {

// Returns false, after telling the user, when the program cannot be started.
bool startCalculator(AppState& state);

// Adds the shortcuts that start the calculator (Alt+Space, and Ctrl+Alt+C for desktops that
// keep Alt+Space for the window menu) to a desk's window.
void addCalculatorShortcut(AppState& state, QWidget* window);

}  // namespace desks
}  // namespace clinic
