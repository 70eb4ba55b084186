#pragma once
// Shared timed work (the automatic backup of an hour, the manager's e-mail of a ten-minute
// slot) is done by one workstation of the centre: each claims the job's period first and
// only the one whose claim went in does the work. One INSERT that does nothing on a
// conflict decides it, so two workstations claiming at the same moment cannot both win.
#include <QDateTime>
#include <QString>

namespace clinic {
class Database;
}

namespace clinic::scheduler {

// True for the first claim of (job, period); false for every later one.
bool claimPeriod(Database& db, const QString& job, const QString& period, const QString& workstation,
                 const QDateTime& at);

// Gives back this workstation's claim of (job, period) after the work failed, so the next
// try (here or elsewhere) may claim it again.
void releasePeriod(Database& db, const QString& job, const QString& period, const QString& workstation);

}  // namespace clinic::scheduler
