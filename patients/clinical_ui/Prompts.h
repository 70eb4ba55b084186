#pragma once
// The questions and messages of the clinical windows, behind one switch so that tests can
// answer them (and read what was said) without a message box on the screen.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace clinic::patients::clinical {

struct Prompts {
    std::function<bool(QWidget* parent, const QString& question)> ask;   // Yes / No
    std::function<void(QWidget* parent, const QString& text)> tell;      // one OK button
};

// The prompts in force: right-to-left message boxes unless a test replaced them.
Prompts& prompts();
bool ask(QWidget* parent, const QString& question);
void tell(QWidget* parent, const QString& text);

// Tests: answers every question with `answer` and records questions and messages, in order,
// until it goes out of scope.
class ScriptedPrompts {
public:
    explicit ScriptedPrompts(bool answer = true);
    ~ScriptedPrompts();
    void answer(bool yes) { m_answer = yes; }
    QStringList questions, messages;
private:
    Prompts m_saved;
    bool m_answer;
};

}  // namespace clinic::patients::clinical
