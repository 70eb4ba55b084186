#pragma once
// Tables of the mail desk: the record of the days whose summary went out (the mail accounts
// are settings columns, and the audit rows' index that the day's statistics read through is
// the core's, with the audit table).
#include "core/db/Database.h"

namespace clinic::messaging::mail {

void mailSettingsAndRecord(Database& db);

}  // namespace clinic::messaging::mail
