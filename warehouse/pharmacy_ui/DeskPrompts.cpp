#include "warehouse/pharmacy_ui/DeskPrompts.h"
#include <QMessageBox>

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
    QMessageBox::information(parent, QString(), text);
}

bool ask(QWidget* parent, const QString& text) {
    if (hook().ask) return hook().ask(text);
    return QMessageBox::question(parent, QString(), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace clinic::warehouse::pharmacy::prompts
