#pragma once
// The pharmacy desk's messages and Yes/No questions; tests answer them through a hook
// instead of modal boxes.
#include "core/prompts/Prompts.h"
#include <QString>
#include <functional>

class QWidget;

namespace clinic::warehouse::pharmacy::prompts {

void tell(QWidget* parent, const QString& text);
bool ask(QWidget* parent, const QString& text);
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

}  // namespace clinic::warehouse::pharmacy::prompts
