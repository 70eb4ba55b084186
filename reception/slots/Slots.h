#pragma once
// Reads of the appointment slots (vaght_dehi) that desks below reception ask for through
// hooks: the slots are reception's table, taken from the book at admission.
#include "core/db/Database.h"
#include "messaging/generators/DaySlots.h"

#include <QHash>
#include <QStringList>

namespace clinic::reception::slotlist {

// The live slots booked for a patient (code_bimar above 0, not cancelled) on each of the days; with timedOnly,
// slots without a time ('00:00') are left out. A day without one is left out of the answer.
QHash<QString, qint64> bookedPerDay(Database& db, const QStringList& days, bool timedOnly);

// The slots of a day for the reminders, in time order (then in booking order), with the
// patient's mobile and name and the doctor's mobile; of one doctor when one is named.
messaging::gen::DaySlots daySlots(Database& db, const QString& day, messaging::gen::SlotChoice choice,
                                  std::optional<qint64> doctor = {});

}  // namespace clinic::reception::slotlist
