/*
 * Passes the laboratory windows' questions on to the shared prompts, each with its default button,
 * and opens the tariff window through one replaceable function.
 */
#include "dental/lab_ui/LabPrompts.h"
#include "dental/lab_ui/TF_Tarif_Tarefeh_Labratvar.h"

namespace clinic::dental::lab {

bool ask(QWidget* parent, const QString& question) {
    return prompting::ask(parent, question, {.title = {}, .noByDefault = true});
}
bool askSaving(QWidget* parent, const QString& question) {
    return prompting::ask(parent, question, {.title = {}, .noByDefault = false});
}
void tell(QWidget* parent, const QString& text) {
    if (!text.isEmpty()) prompting::tell(parent, text);
}

std::function<TariffChoice(AppState&, QWidget*)>& tariffPicker() {
    // One object for the whole run, handed out by reference: a function assigned to it answers
    // each later pickTariff until it is replaced.
    static std::function<TariffChoice(AppState&, QWidget*)> pick = [](AppState& state, QWidget* parent) {
        TF_Tarif_Tarefeh_Labratvar w(state, parent);
        w.exec();
        return w.handedBack();
    };
    return pick;
}

TariffChoice pickTariff(AppState& state, QWidget* parent) { return tariffPicker()(state, parent); }

}  // namespace clinic::dental::lab
