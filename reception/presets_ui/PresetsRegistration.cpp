/*
 * Puts factories for the two preset windows into the module registry under their class names.
 * Registering builds no window; a factory creates one when called, with the state and parent it is
 * given.
 */
#include "reception/presets_ui/PresetsRegistration.h"
#include "core/module/Registry.h"
#include "reception/presets_ui/TF_Short_Cut_Key.h"
#include "reception/presets_ui/TF_Tarif_Visit_Pezeshkan.h"

namespace clinic::reception::presets {

void registerPresetWindows() {
    modules::addWindow("TF_Tarif_Visit_Pezeshkan", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Tarif_Visit_Pezeshkan(state, parent);
    });
    modules::addWindow("TF_Short_Cut_Key", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Short_Cut_Key(state, parent);
    });
}

}  // namespace clinic::reception::presets
