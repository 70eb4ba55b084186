#pragma once
// Reads of the appointment slots (vaght_dehi) that desks below reception ask for through
// hooks: the slots are reception's table, taken from the book at admission.
#include "core/db/Database.h"

#include <QHash>
#include <QStringList>

namespace clinic::reception::slotlist {

// The slots booked for a patient (code_bimar above 0) on each of the days; with timedOnly,
// slots without a time ('00:00') are left out. A day without one is left out of the answer.
QHash<QString, qint64> bookedPerDay(Database& db, const QStringList& days, bool timedOnly);

}  // namespace clinic::reception::slotlist
