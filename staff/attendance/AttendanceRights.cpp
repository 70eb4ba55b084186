/*
 * Maps each attendance action to a user right and to the text shown when that right is missing;
 * require() joins the two by throwing the refusal of an action that may() denies.
 */
#include "staff/attendance/AttendanceRights.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/auth/NoRight.h"

namespace clinic::staff::attendance {

bool may(const AppState& state, Action action) {
    switch (action) {
    case Action::View: return state.right("ab_view_in_out");
    case Action::Add: return state.right("ab_insert_in_out");
    case Action::Edit: return state.right("ab_edit_in_out");
    case Action::Delete: return state.right("ab_del_in_out");
    case Action::Search:
    case Action::Export: return state.right("ab_report_in_out");
    }
    // Reached only by a value outside the enum, which is denied.
    return false;
}

QString refusalText(Action action) {
    switch (action) {
    case Action::Search: return QStringLiteral("   عدم مجوز   ");
    case Action::Export:
    case Action::View: return clinic::noRightText();
    // Add, Edit and Delete share this text.
    default: return QStringLiteral("  عدم مجوز  ");
    }
}

void require(const AppState& state, Action action) {
    if (!may(state, action)) throw InputError(refusalText(action));
}

}  // namespace clinic::staff::attendance
