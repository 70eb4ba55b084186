#include "core/shift/ChooseShift.h"
#include "core/shift/ShiftMessages.h"
#include "core/shift_ui/TF_Select_Shift_Tarikh.h"
#include "core/state/AppState.h"

#include "core/prompts/Prompts.h"

namespace clinic::shift {

bool chooseShiftAndDate(AppState& state, QWidget* parent) {
    if (state.db && shiftWindowSkipped(*state.db)) {
        applySkipped(state);
        return true;
    }
    TF_Select_Shift_Tarikh window(state, parent);
    window.exec();
    if (window.validated()) return true;
    clinic::prompting::warn(parent, msg::notChosen(), {.title = window.windowTitle()});
    return false;
}

}  // namespace clinic::shift
