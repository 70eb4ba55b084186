#pragma once
// The questions and messages of the laboratory windows (the program's one prompt switch),
// and the tariff picker they open, behind switches so that tests answer them without a
// window on the screen.
#include "core/prompts/Prompts.h"

#include <QString>
#include <functional>

class QWidget;

namespace clinic {
struct AppState;
}

namespace clinic::dental::lab {

using prompting::Prompts;
using prompting::prompts;
// The laboratory's questions open with No as the default button (a delete among them); an
// empty text shows nothing.
bool ask(QWidget* parent, const QString& question);
// A question whose Yes saves what was typed opens with Yes as the default, so Enter saves.
bool askSaving(QWidget* parent, const QString& question);
void tell(QWidget* parent, const QString& text);

// What the tariff window hands back on closing: 0 and 0 when nothing was chosen.
struct TariffChoice {
    qint64 laboratory = 0;   // Code_Labratvar_Entekhabi
    qint64 tariff = 0;       // Code_Tarefeh_Entekhabi
};
// Opens the tariff window modally (a test may put its own answer in place).
std::function<TariffChoice(AppState&, QWidget*)>& tariffPicker();
TariffChoice pickTariff(AppState& state, QWidget* parent);

}  // namespace clinic::dental::lab
