#pragma once
// The tables of the fingerprint station: the enrolled templates (fingers), the captured
// pictures (Fingers_Bmp, shown and printed by the patient window) and the workstation's
// choice of reader (settingd.finger_device).
#include <QtGlobal>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::staff {

namespace fingerprint {
void fingerTables(Database& db);
// The number of enrolled templates (0 when none).
qint64 enrolledCount(Database& db);
}

}  // namespace clinic::staff
