#pragma once
// The tooth picker as the other desks reach it: admission's "Universal" (Ctrl+U) in the
// description's tooth menu, the window class TForm_Tooth_Number opened by name, and the
// named hook of the same name, which returns the text gathered (Dandanha_Entekhabi).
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
