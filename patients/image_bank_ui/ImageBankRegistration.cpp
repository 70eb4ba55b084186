/*
 * Registers a factory under the window's class name, so other modules can open it without
 * including its header.
 */
#include "patients/image_bank_ui/ImageBankRegistration.h"
#include "core/module/Registry.h"
#include "patients/image_bank_ui/TF_Bimaran_Image.h"

namespace clinic::patients::imagebank {

void registerImageBank() {
    modules::addWindow("TF_Bimaran_Image", [](AppState& s, QWidget* parent) -> QWidget* {
        return new TF_Bimaran_Image(s, parent);
    });
}

}  // namespace clinic::patients::imagebank
