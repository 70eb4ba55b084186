#pragma once
// The tooth picker as the other desks reach it: admission's "Universal" (Ctrl+U) in the
// description's tooth menu, and the window class TForm_Tooth_Number opened by name (its
// text is then left in state.handOver["Dandanha_Entekhabi"], and the named hook of the same
// name returns it).
#include <QString>

class QWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::dental {

// Shows the picker modally and returns the text gathered (empty when nothing was picked).
QString pickTeeth(AppState& state, QWidget* parent);

// The picker for admission, the window by class name, the named hook and the settings
// columns' migration step.
void registerToothPicker();

}  // namespace clinic::dental
