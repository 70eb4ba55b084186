/*
 * An application-wide event filter that turns a key pressed inside one window into a trigger of
 * that window's matching action.
 */
#include "reception/menu_tree_ui/WindowKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace clinic::reception::menutree {

WindowKeys::WindowKeys(QWidget* window) : QObject(window), m_window(window) { qApp->installEventFilter(this); }

bool WindowKeys::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || (w != m_window && !m_window->isAncestorOf(w))) return false;
    const QKeySequence pressed(static_cast<QKeyEvent*>(e)->keyCombination());
    for (QAction* a : w->actions())
        if (a->shortcut() == pressed) return false;   // the control's own key
    for (QAction* a : m_window->actions()) {
        if (a->shortcut() != pressed || !a->isEnabled()) continue;
        // Accepting the ShortcutOverride makes Qt send the key on as a plain KeyPress instead of a
        // shortcut; the action runs only at that second event, not twice.
        e->accept();
        if (e->type() == QEvent::KeyPress) a->trigger();
        return true;
    }
    return false;
}

}  // namespace clinic::reception::menutree
