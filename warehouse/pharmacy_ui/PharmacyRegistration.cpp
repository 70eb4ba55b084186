#include "warehouse/pharmacy_ui/PharmacyRegistration.h"
#include "warehouse/pharmacy_ui/TF_Darokhaneh.h"
#include "core/module/Registry.h"

namespace clinic::warehouse {

void registerPharmacy() {
    // The main menu shows it modally and frees it; it keeps nothing between openings.
    modules::addWindow("TF_Darokhaneh", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Darokhaneh(state, parent);
    });
}

}  // namespace clinic::warehouse
