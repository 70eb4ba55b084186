#pragma once
// The pharmacy desk's messages and Yes/No questions; tests answer them through a hook
// instead of modal boxes.
#include <QString>
#include <functional>

class QWidget;

namespace clinic::warehouse::pharmacy::prompts {

void tell(QWidget* parent, const QString& text);
bool ask(QWidget* parent, const QString& text);

struct PromptHook {
    std::function<void(const QString&)> tell;
    std::function<bool(const QString&)> ask;
};
// Replaces the boxes (an empty hook restores them).
void setPromptHook(PromptHook hook);

}  // namespace clinic::warehouse::pharmacy::prompts
