/*
 * Picks the screen for the display. chooseScreen decides on names and indexes alone, and
 * displayScreen feeds it the connected screens and turns the index back into a screen.
 */
#include "appointments/queue_ui/DisplayScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace clinic::appointments::queue {

int chooseScreen(const QStringList& screens, const QString& chosen, int mainScreen) {
    if (screens.isEmpty()) return -1;
    const QString name = chosen.trimmed();
    if (!name.isEmpty()) {
        const int i = int(screens.indexOf(name));
        if (i >= 0) return i;
        // A screen that is not connected today falls back to the usual choice.
    }
    // With two screens and the desk on 0 this gives 1; with the desk on 1, or unknown (-1), it
    // gives 0.
    for (int i = 0; i < screens.size(); ++i)
        if (i != mainScreen) return i;
    return 0;
}

QScreen* displayScreen(const QString& chosen, const QWidget* mainWindow) {
    const QList<QScreen*> all = QGuiApplication::screens();
    QStringList names;
    for (const QScreen* s : all) names << s->name();
    const QScreen* own = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
    // indexOf gives -1 for a screen not in the list, which chooseScreen takes as unknown.
    const int i = chooseScreen(names, chosen, int(all.indexOf(const_cast<QScreen*>(own))));
    return i >= 0 ? all[i] : nullptr;
}

}  // namespace clinic::appointments::queue
