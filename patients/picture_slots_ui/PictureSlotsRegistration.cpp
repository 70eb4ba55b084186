/*
 * Registers a factory under the picture slot window's class name; a call to it builds a new
 * TF_Picture_Bimar owned by the given parent.
 */
#include "patients/picture_slots_ui/PictureSlotsRegistration.h"

#include "core/module/Registry.h"
#include "patients/clinical_ui/ClinicalWindows.h"
#include "patients/picture_slots_ui/TF_Picture_Bimar.h"

namespace clinic::patients::pictureslots {

void registerPictureSlots() {
    modules::addWindow(clinical::PictureSlots.windowClass, [](AppState& s, QWidget* parent) -> QWidget* {
        return new TF_Picture_Bimar(s, parent);
    });
}

}  // namespace clinic::patients::pictureslots
