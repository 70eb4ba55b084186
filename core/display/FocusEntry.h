#pragma once
// Fields that act when the user enters them (stamp a time, fill a date) must not act again
// when focus only comes back to them: the window was activated, or a message box or menu
// closed over them.
#include <QFocusEvent>

namespace clinic::display {

inline bool userEntered(const QEvent* e) {
    if (e->type() != QEvent::FocusIn) return false;
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

}  // namespace clinic::display
