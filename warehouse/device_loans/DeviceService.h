#pragma once
// How much a lent device has been used since its last service. The warning counts the
// loans dated after the service day (open ones included); the remaining time counts the
// loans dated on or after it that have come back on or after it.
#include "core/db/Database.h"

#include <QString>

namespace clinic::warehouse {

QString serviceWarningText();   // " . اين دستگاه نياز مند سرويس ميباشد "

// True when the use of the device's loans dated after tarikhService exceeds timeService
// (a total equal to the interval is not due yet).
bool Niaz_Be_Service(Database& db, qint64 codeDastgah, qint64 timeService, const QString& tarikhService);
// The same for a device read from dastgah; false for a device that is not there.
bool deviceNeedsService(Database& db, qint64 codeDastgah);

// Mohasebe_Time_Mandeh: time_mandeh = time_service - the counted use, for every device, in
// one transaction.
void Mohasebe_Time_Mandeh(Database& db);

}  // namespace clinic::warehouse
