#include "appointments/AppointmentsRegistrations.h"

namespace clinic::appointments {
void registerExportAtExit() {}
}  // namespace clinic::appointments
