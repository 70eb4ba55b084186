#pragma once
// How many patients each doctor on the day's rota has been given (Nobat_Pezeshkan.tedad):
// the registry gives a new patient to the least-served doctor, so the count follows the
// visit lines given with a turn, up when one is saved and down when it is deleted.
#include "core/db/Database.h"

namespace clinic::staff::rota {

// Adds delta to the count of the doctor's rota row of that date and shift, in one statement
// (two workstations counting at once both count); never below 0. A doctor not on that day's
// rota has nothing to count. Runs in the caller's transaction, with the line's write.
void countVisit(Database& db, const QString& tarikh, qint64 code_shift, qint64 code_pezeshk, int delta);

}  // namespace clinic::staff::rota
