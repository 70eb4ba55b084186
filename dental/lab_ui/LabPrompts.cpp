#include "dental/lab_ui/LabPrompts.h"
#include "dental/lab_ui/TF_Tarif_Tarefeh_Labratvar.h"
#include <QMessageBox>

namespace clinic::dental::lab {

Prompts& prompts() {
    static Prompts p{
        [](QWidget* parent, const QString& q) {
            return QMessageBox::question(parent, {}, q, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
                   QMessageBox::Yes;
        },
        [](QWidget* parent, const QString& t) { QMessageBox::information(parent, {}, t); }};
    return p;
}

bool ask(QWidget* parent, const QString& question) { return prompts().ask(parent, question); }
void tell(QWidget* parent, const QString& text) {
    if (!text.isEmpty()) prompts().tell(parent, text);
}

std::function<TariffChoice(AppState&, QWidget*)>& tariffPicker() {
    static std::function<TariffChoice(AppState&, QWidget*)> pick = [](AppState& state, QWidget* parent) {
        TF_Tarif_Tarefeh_Labratvar w(state, parent);
        w.exec();
        return w.handedBack();
    };
    return pick;
}

TariffChoice pickTariff(AppState& state, QWidget* parent) { return tariffPicker()(state, parent); }

}  // namespace clinic::dental::lab
