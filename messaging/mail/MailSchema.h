#pragma once
// Tables and settings of the mail desk: the mail accounts in the settings, the record of
// the days whose summary went out, and the indexes the day's statistics read through.
#include "core/db/Database.h"

namespace clinic::messaging::mail {

void mailSettingsAndRecord(Database& db);
// The statistics read the visits, patients and audit rows of a time span: indexes on their
// insert times. The audit table is the core's and exists already; the visits' and patients'
// indexes come with their own desks' migrations, and are made here only where those tables
// are already complete (an older database).
void statisticsIndexes(Database& db);

}  // namespace clinic::messaging::mail
