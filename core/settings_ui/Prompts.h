#pragma once
// The questions and messages of the settings window, behind one switch so that tests can
// answer them without a message box on the screen.
#include <QString>
#include <functional>

class QWidget;

namespace clinic::settingswindow {

struct Prompts {
    std::function<bool(QWidget* parent, const QString& question)> ask;   // Yes / No
    std::function<void(QWidget* parent, const QString& text)> tell;      // one OK button
};

// The prompts in force: message boxes unless a test replaced them.
Prompts& prompts();
bool ask(QWidget* parent, const QString& question);
void tell(QWidget* parent, const QString& text);

}  // namespace clinic::settingswindow
