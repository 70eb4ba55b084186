/*
 * Each list is whatever its hook returns, and a QVariant that does not hold a NamedCodes becomes
 * an empty list.
 */
#include "accounts/parties/PatientCodeLists.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"

namespace clinic::accounts::parties {

NamedCodes patientClasses(AppState& state) {
    return modules::callHook(modules::hooknames::PatientClasses, state).value<NamedCodes>();
}

NamedCodes patientJobs(AppState& state) {
    return modules::callHook(modules::hooknames::PatientJobs, state).value<NamedCodes>();
}

}  // namespace clinic::accounts::parties
