/*
 * Adds three laboratory dialogs to the module registry by name; each entry is a factory that
 * builds its dialog with new only when called, so registering creates no widget and needs neither
 * the shared state nor a database.
 */
#include "lab/definitions_ui/LabDefinitionWindows.h"
#include "core/module/Registry.h"
#include "lab/definitions_ui/TF_Default_Natijeh_Azmayesh.h"
#include "lab/definitions_ui/TF_Tarif_Natayej_Azmayesh.h"
#include "lab/definitions_ui/TF_Tarif_Test_Azmayeshat.h"

namespace clinic::lab {

void registerLabDefinitionWindows() {
    modules::addWindow("TF_Tarif_Natayej_Azmayesh", [](AppState& s, QWidget* p) -> QWidget* { return new TF_Tarif_Natayej_Azmayesh(s, p); });
    modules::addWindow("TF_Tarif_Test_Azmayeshat", [](AppState& s, QWidget* p) -> QWidget* { return new TF_Tarif_Test_Azmayeshat(s, p); });
    modules::addWindow("TF_Default_Natijeh_Azmayesh", [](AppState& s, QWidget* p) -> QWidget* { return new TF_Default_Natijeh_Azmayesh(s, p); });
}

}  // namespace clinic::lab
