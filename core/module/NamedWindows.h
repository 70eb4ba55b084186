#pragma once
// Windows of desks that are not in the program yet, reached by the window's name. The desk
// that owns a window registers it with modules::setHook under the window's name; the hook
// gets the parent widget as its first argument (a QObject*) and the caller's arguments after
// it. Until a desk registers the window, opening it tells the user so and changes nothing.
#include <QString>
#include <QVariant>
#include <QVariantList>

class QWidget;

namespace clinic {
struct AppState;

namespace modules {

// The message shown for a window no desk provides yet.
QString windowNotAvailableText(const QString& name);

// Opens the window registered under name; false (after the message) when none is.
// The hook's result comes back through result when given.
bool openNamedWindow(const QString& name, AppState& state, QWidget* parent, const QVariantList& args = {},
                     QVariant* result = nullptr);

// The parent widget a window hook was given (first argument), or null.
QWidget* hookParent(const QVariantList& args);

}  // namespace modules
}  // namespace clinic
