/*
 * Sends each message or question to the hook's function when that one is set and to the common
 * prompting box otherwise; each function is tested by itself, so a hook may fill in only some.
 */
#include "warehouse/pharmacy_ui/DeskPrompts.h"
#include "core/prompts/Prompts.h"

namespace clinic::warehouse::pharmacy::prompts {

namespace {
PromptHook& hook() {
    static PromptHook h;
    return h;
}
}  // namespace

void setPromptHook(PromptHook h) { hook() = std::move(h); }

void tell(QWidget* parent, const QString& text) {
    if (hook().tell) return hook().tell(text);
    prompting::tell(parent, text);
}

bool ask(QWidget* parent, const QString& text) {
    if (hook().ask) return hook().ask(text);
    return prompting::ask(parent, text);
}

prompting::Choice choose(QWidget* parent, const QString& text) {
    if (hook().choose) return hook().choose(text);
    // A hook answering this way cannot give Cancel.
    if (hook().ask) return hook().ask(text) ? prompting::Choice::Yes : prompting::Choice::No;
    return prompting::choose(parent, text);
}

}  // namespace clinic::warehouse::pharmacy::prompts
