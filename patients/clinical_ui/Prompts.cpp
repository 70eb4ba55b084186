/*
 * Keeps one replaceable pair of prompt functions, message boxes by default, through which
 * questions and messages pass. A scripted object swaps in recording functions for its lifetime and
 * then restores the saved pair.
 */
#include "patients/clinical_ui/Prompts.h"

#include <QMessageBox>

namespace clinic::patients::clinical {

namespace {
QMessageBox::StandardButton box(QWidget* parent, const QString& text, bool question) {
    QMessageBox m(question ? QMessageBox::Question : QMessageBox::Information, QString(), text,
                  question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    m.setLayoutDirection(Qt::RightToLeft);
    return QMessageBox::StandardButton(m.exec());
}
}  // namespace

Prompts& prompts() {
    // Only Yes counts as agreement; any other result is false.
    static Prompts p{[](QWidget* parent, const QString& q) { return box(parent, q, true) == QMessageBox::Yes; },
                     [](QWidget* parent, const QString& t) { box(parent, t, false); }};
    return p;
}

bool ask(QWidget* parent, const QString& question) { return prompts().ask(parent, question); }
void tell(QWidget* parent, const QString& text) { prompts().tell(parent, text); }

ScriptedPrompts::ScriptedPrompts(bool answer) : m_saved(prompts()), m_answer(answer) {
    // The functions hold this object's address, so it must outlive their use, and nested scripts
    // must end in reverse order.
    prompts().ask = [this](QWidget*, const QString& q) {
        questions << q;
        return m_answer;
    };
    prompts().tell = [this](QWidget*, const QString& t) { messages << t; };
}

ScriptedPrompts::~ScriptedPrompts() { prompts() = m_saved; }

}  // namespace clinic::patients::clinical
