#pragma once
// The laboratory windows' messages and Yes/No questions, shown through the program's one
// prompt switch. Tests route them through a hook instead, answering the questions themselves.
#include "core/prompts/Prompts.h"
#include <QString>
#include <functional>

class QEvent;
class QWidget;

namespace clinic::lab::prompts {

void tell(QWidget* parent, const QString& text);
// A question whose Yes adds, edits or prints: Enter answers Yes, as everywhere else.
bool ask(QWidget* parent, const QString& text);
// A question whose Yes removes or overwrites what is stored: Enter answers No.
bool askRemoving(QWidget* parent, const QString& text);
// A question that may also be put off (Esc, the close box): Cancel leaves things as they are.
prompting::Choice choose(QWidget* parent, const QString& text);

struct PromptHook {
    std::function<void(const QString&)> tell;
    std::function<bool(const QString&)> ask;
    // Yes / No / Cancel; left empty, `ask` answers (Yes or No).
    std::function<prompting::Choice(const QString&)> choose;
};
// Replaces the boxes (an empty hook restores them).
void setPromptHook(PromptHook hook);

// The row deletes of the definition windows ask this before anything is removed.
bool askDeleteRow(QWidget* parent);
// Runs a definition's save or delete. When another desk changed or deleted the row since
// it was listed, shows the version guard's message, runs `reload` and returns false.
bool written(QWidget* parent, const std::function<void()>& write, const std::function<void()>& reload);

// Enter or the keypad's Enter, the key that moves between boxes and starts edits.
bool isEnterKey(const QEvent* e);

// Right that opens and edits the laboratory definitions, and its refusal.
inline constexpr const char* kDefinitionsRight = "AB_Tanzimat";
QString noRightText();

}  // namespace clinic::lab::prompts
