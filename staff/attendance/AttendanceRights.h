#pragma once
// Who may do what in the attendance window, each with the refusal it shows.
#include <QString>

namespace clinic {
struct AppState;
}

namespace clinic::staff::attendance {

enum class Action { View, Add, Edit, Delete, Search, Export };

bool may(const AppState& state, Action action);
// The refusal of each action, blanks as the window has always shown them.
QString refusalText(Action action);
// Throws InputError(refusalText(action)) when the user lacks the right.
void require(const AppState& state, Action action);

}  // namespace clinic::staff::attendance
