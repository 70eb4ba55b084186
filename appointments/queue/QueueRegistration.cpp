/*
 * Defines registerQueueWindows with an empty body, so calling it registers nothing.
 */
#include "appointments/AppointmentsRegistrations.h"

namespace clinic::appointments {
void registerQueueWindows() {}
}  // namespace clinic::appointments
