#pragma once
// Answering the dialogs that code under test opens (a modal exec, a file dialog, a message
// box), bounded: an answer looks for its dialog from the event loop every few milliseconds
// until it has answered it, and a dialog that never shows within the limit is a test failure
// that names it, never a wait without end. Nothing of an answer outlives its scope, so an
// answer left unused cannot answer a later test's dialog.
#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

class QFileDialog;
class QTimer;

namespace clinic::test {

using namespace std::chrono_literals;

// How long an answer waits for its dialog: far beyond any dialog's opening on a busy machine.
inline constexpr std::chrono::milliseconds kDialogLimit = 60s;

// The visible window of kind W to answer: the active modal window when it is one, else any
// visible top-level window of that kind (a busy machine may show a dialog before it becomes
// the active modal window, and a wait for that could be long). `accept` narrows the choice.
template <class W>
W* shownWindow(const std::function<bool(W*)>& accept = {}) {
    const auto fits = [&](QWidget* w) -> W* {
        auto* typed = qobject_cast<W*>(w);
        return typed && typed->isVisible() && (!accept || accept(typed)) ? typed : nullptr;
    };
    if (W* top = fits(QApplication::activeModalWidget())) return top;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (W* typed = fits(w)) return typed;
    return nullptr;
}

// Calls `step` from the event loop every few milliseconds until it returns true (it answered
// its dialog). Past `limit` the test fails naming `what`, and the modal window then on top is
// closed so that the code under test returns. The destructor stops the polling.
class DialogAnswer {
public:
    DialogAnswer(QString what, std::function<bool()> step, std::chrono::milliseconds limit = kDialogLimit);
    ~DialogAnswer();
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;
    bool answered() const { return m_answered; }
    bool timedOut() const { return m_timedOut; }

private:
    void poll();
    QString m_what;
    std::function<bool()> m_step;
    std::chrono::milliseconds m_limit;
    std::unique_ptr<QTimer> m_timer;
    qint64 m_started = 0;
    bool m_answered = false;
    bool m_timedOut = false;
};

// Answers the next visible window of kind W: `act` gets it and returns whether it answered it
// (false: looked for again at the next step).
template <class W>
std::unique_ptr<DialogAnswer> answerNext(const QString& what, std::function<bool(W*)> act,
                                         std::chrono::milliseconds limit = kDialogLimit) {
    return std::make_unique<DialogAnswer>(
        what,
        [act = std::move(act)] {
            W* w = shownWindow<W>();
            return w && act(w);
        },
        limit);
}

// Chooses `path` in a shown file dialog and presses its Open or Save, as a user who types
// the whole name does; true once the dialog has closed accepted. (Its own selectFile is not
// enough: it leaves the name box alone while that box has the focus, and the dialog then
// takes nothing.)
bool chooseFile(QFileDialog* dialog, const QString& path);

// Answers the next file dialog with `path`.
std::unique_ptr<DialogAnswer> answerFileDialog(const QString& path, std::chrono::milliseconds limit = kDialogLimit);

// Closes the modal window on top as a user's Esc or close box would: a dialog is rejected.
// Returns a description of what it closed (empty when none was up).
QString closeTopModal();

}  // namespace clinic::test
