#pragma once
// Tables and settings of the mail desk: the mail accounts in the settings, the record of
// the days whose summary went out, and the indexes the day's statistics read through.
#include "core/db/Database.h"

namespace clinic::mail {

void mailSettingsAndRecord(Database& db);
// The statistics read the visits, patients and audit rows of a time span: indexes on their
// insert times. The tables belong to other desks and may come later than this desk's
// migrations, so the daily run makes sure of them as well (cheap once they exist).
void statisticsIndexes(Database& db);

}  // namespace clinic::mail
