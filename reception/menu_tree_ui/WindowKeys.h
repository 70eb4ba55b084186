#pragma once
// A desk's keys act wherever the keyboard is inside it: before the same keys of the window
// around it (the main window's menu would otherwise make a key ambiguous, and Qt then fires
// neither), and before the editing keys of its text boxes and lists (Ctrl+A is a print of
// the desk, not "select all"). A control that has its own action for a key keeps that key.
#include <QObject>

class QWidget;

namespace clinic::reception::menutree {

class WindowKeys : public QObject {
public:
    // Watches the application's key events for `window`'s actions; lives as long as window.
    explicit WindowKeys(QWidget* window);
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* m_window;
};

}  // namespace clinic::reception::menutree
