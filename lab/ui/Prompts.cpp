/*
 * Shows messages and Yes/No questions in message boxes, unless a hook is set for that kind of
 * prompt; the hook then gets the text and its answer is returned.
 */
#include "lab/ui/Prompts.h"
#include <QMessageBox>
#include <QWidget>

namespace clinic::labui {

namespace {
PromptHook& hook() {
    static PromptHook h;
    return h;
}
QString titleOf(QWidget* parent) { return parent ? parent->windowTitle() : QString(); }
}  // namespace

void setPromptHook(PromptHook h) { hook() = std::move(h); }

void tell(QWidget* parent, const QString& text) {
    if (hook().tell) return hook().tell(text);
    QMessageBox::information(parent, titleOf(parent), text);
}

bool ask(QWidget* parent, const QString& text) {
    if (hook().ask) return hook().ask(text);
    // No is the default button, so pressing Enter straight away answers false.
    return QMessageBox::question(parent, titleOf(parent), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

QString noRightText() { return QStringLiteral(" عدم مجوز "); }

}  // namespace clinic::labui
