/*
 * Registers a factory under the window's name; each run of it builds a new station under the given
 * parent.
 */
#include "staff/fingerprint_ui/FingerprintWindows.h"

#include "core/module/Registry.h"
#include "staff/fingerprint_ui/TF_BioMini_Finger.h"

namespace clinic::staff {

void registerFingerprintStation() {
    modules::addWindow("TF_BioMini_Finger", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_BioMini_Finger(state, parent);
    });
}

}  // namespace clinic::staff
