#pragma once
// The Yes/No questions, OK messages and warnings every desk shows, behind one switch so that
// tests answer them (and read what was said) without a message box on the screen. The namespace is
// neither `prompts` (the switch's own name, which desks and their tests call unqualified) nor
// `ui` (the name desks give their windows' namespaces), so it never makes a name ambiguous.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace clinic::prompting {

// The answer to a question that may also be put off: Cancel (Esc, the close box) leaves things
// as they are, where No goes on without what was asked.
enum class Choice { Yes, No, Cancel };

struct Prompts {
    std::function<bool(QWidget* parent, const QString& question)> ask;   // Yes / No
    std::function<void(QWidget* parent, const QString& text)> tell;      // one OK button
    // A refusal or failure, with one OK button. Left empty, the stock warning box shows it.
    std::function<void(QWidget* parent, const QString& text)> warn;
    // Yes / No / Cancel. Left empty, the stock box asks.
    std::function<Choice(QWidget* parent, const QString& question)> choose;
};

// The prompts in force: right-to-left message boxes unless a test replaced them.
Prompts& prompts();

// How a box looks when the stock boxes are in force: its caption, and No as the button that
// Enter presses (for questions whose Yes removes or overwrites). A test's answers ignore it.
struct Look {
    QString title;
    bool noByDefault = false;
    bool critical = false;   // a warning's stop sign instead of its triangle, for a failure
};

bool ask(QWidget* parent, const QString& question, const Look& look = {});
void tell(QWidget* parent, const QString& text, const Look& look = {});
void warn(QWidget* parent, const QString& text, const Look& look = {});
Choice choose(QWidget* parent, const QString& question, const Look& look = {});

// The same two with the window already chosen, for plain classes that take the questions as
// functors and never see a widget.
struct Plain {
    std::function<bool(const QString& question)> ask;
    std::function<void(const QString& text)> tell;
};
Plain boundTo(QWidget* parent, const Look& look = {});

// The stock boxes themselves: right to left, empty caption unless given.
bool questionBox(QWidget* parent, const QString& question, const Look& look = {});
Choice choiceBox(QWidget* parent, const QString& question, const Look& look = {});
void messageBox(QWidget* parent, const QString& text, const Look& look = {});
void warningBox(QWidget* parent, const QString& text, const Look& look = {});

// Tests: answers every question with `answer` and records questions, messages and warnings,
// each in order, until it goes out of scope.
class ScriptedPrompts {
public:
    explicit ScriptedPrompts(bool answer = true);
    ~ScriptedPrompts();
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;
    void answer(bool yes) { m_answer = yes; }
    // What a Yes / No / Cancel question gets; unset, Yes or No as `answer` says.
    void answerChoice(Choice c) { m_choice = c; m_chosen = true; }
    QStringList questions, messages, warnings;

private:
    Prompts m_saved;
    bool m_answer;
    Choice m_choice = Choice::Yes;
    bool m_chosen = false;
};

}  // namespace clinic::prompting
