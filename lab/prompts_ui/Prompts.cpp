/*
 * Sends the laboratory's messages and questions either to an installed hook or to the program's
 * own prompt functions, with the parent window's title on the box. One process-wide hook is
 * consulted at every call, so setting it takes effect at once. The helper for guarded saves uses
 * the same path to report a row that has gone stale.
 */
#include "lab/prompts_ui/Prompts.h"
#include "core/auth/NoRight.h"
#include "core/db/Database.h"
#include "core/prompts/Prompts.h"
#include <QKeyEvent>
#include <QWidget>

namespace clinic::lab::prompts {

namespace {
PromptHook& hook() {
    static PromptHook h;
    return h;
}
QString titleOf(QWidget* parent) { return parent ? parent->windowTitle() : QString(); }
}  // namespace

void setPromptHook(PromptHook h) { hook() = std::move(h); }

void tell(QWidget* parent, const QString& text) {
    // Each member of the hook is tested by itself, so a hook that sets only `ask` still lets real
    // message boxes appear here.
    if (hook().tell) return hook().tell(text);
    prompting::tell(parent, text, {.title = titleOf(parent)});
}

namespace {
bool asked(QWidget* parent, const QString& text, bool noByDefault) {
    // The hook gets the text alone, so it cannot tell a removing question from an ordinary one.
    if (hook().ask) return hook().ask(text);
    return prompting::ask(parent, text, {.title = titleOf(parent), .noByDefault = noByDefault});
}
}  // namespace

bool ask(QWidget* parent, const QString& text) { return asked(parent, text, false); }
bool askRemoving(QWidget* parent, const QString& text) { return asked(parent, text, true); }

prompting::Choice choose(QWidget* parent, const QString& text) {
    if (hook().choose) return hook().choose(text);
    if (hook().ask) return hook().ask(text) ? prompting::Choice::Yes : prompting::Choice::No;
    return prompting::choose(parent, text, {.title = titleOf(parent)});
}

bool written(QWidget* parent, const std::function<void()>& write, const std::function<void()>& reload) {
    try {
        write();
        return true;
    } catch (const StaleRowError& e) {
        // The message is shown before the reload, so the user learns why the list changes. Only
        // StaleRowError is handled; other exceptions, such as a refused right, pass on to the
        // caller.
        tell(parent, e.message());
        reload();
        return false;
    }
}

bool askDeleteRow(QWidget* parent) { return askRemoving(parent, QStringLiteral(" آيا رديف مورد نظر حذف شود ؟ ")); }

bool isEnterKey(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    // The cast is valid only because the event type was checked above.
    const int k = static_cast<const QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

QString noRightText() { return clinic::noRightText(); }

}  // namespace clinic::lab::prompts
