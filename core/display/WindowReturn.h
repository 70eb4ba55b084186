#pragma once
// A message box or a picker that closes hands the keyboard back to the window it was opened
// over. A window manager usually does this, but not every one does (nor a bare X server): the
// keys typed next would still reach the window's boxes, yet no window would be active, so its
// command keys (F5 to F9 and the like) would do nothing until the user clicks into it.
class QApplication;

namespace clinic::display {

// For the whole program, once at start.
void installWindowReturn(QApplication& app);

}  // namespace clinic::display
