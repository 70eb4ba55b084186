#pragma once
// The acceptance of a repeat restriction at the desk: the warning goes to the main window's
// status line and its confirmation box waits for the acceptance word; onAccept runs once
// the word was typed and Enter pressed. A desk with no main window around it asks for the
// word in a small box of its own.
#include <QString>
#include <functional>

class QWidget;

namespace clinic::reception::admission {
void askRestrictionAcceptance(QWidget* desk, const QString& warning, std::function<void()> onAccept);
}  // namespace clinic::reception::admission
