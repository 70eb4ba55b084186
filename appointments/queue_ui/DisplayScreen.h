#pragma once
// Which screen the waiting-room display fills: the one the setting names, else the first
// screen the desk's main window is not on, so the receptionist keeps her own screen.
#include <QStringList>

class QScreen;
class QWidget;

namespace clinic::appointments::queue {

// screens: the names of the connected screens in the system's order; chosen: the setting
// (empty: not chosen); mainScreen: the index of the main window's screen (-1: unknown).
// Returns an index into screens, -1 when there is none. With a single screen the display
// shares it with the desk.
int chooseScreen(const QStringList& screens, const QString& chosen, int mainScreen);

// The same over the screens connected now and the main window's screen.
QScreen* displayScreen(const QString& chosen, const QWidget* mainWindow);

}  // namespace clinic::appointments::queue
