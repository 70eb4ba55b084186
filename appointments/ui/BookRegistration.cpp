/*
 * Defines the book window's registration function with an empty body.
 */
#include "appointments/AppointmentsRegistrations.h"

namespace clinic::appointments {
void registerBookWindow() {}
}  // namespace clinic::appointments
