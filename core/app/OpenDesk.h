#pragma once
// Opening a desk's window by its class name from another desk, the way the main menu opens
// it: a single-instance child of the main window (brought to the front when it is open
// already) when a flag is given, else modally. The desk that owns the window registers it
// with modules::addWindow; until one does, the user is told the window is not available.
#include <QString>

class QWidget;

namespace clinic {
struct AppState;

namespace desks {

// from: any widget of the calling desk (its top-level window is asked for the main window);
// flag: the Open_F_... flag of a single-instance window, empty for a modal one.
// Returns false when no desk provides the window.
bool openDesk(AppState& state, QWidget* from, const QString& windowClass, const QString& flag);

}  // namespace desks
}  // namespace clinic
