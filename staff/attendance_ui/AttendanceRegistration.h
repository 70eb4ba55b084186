#pragma once

namespace clinic::staff {

// The attendance window by its name, and the fingerprint station's attendance routine.
void registerAttendance();

}  // namespace clinic::staff
