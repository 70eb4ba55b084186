#pragma once
#include "core/db/Database.h"

namespace clinic::appointments::tables {

// The switches of the booking dialog's save: the warning procedure, the service horizon,
// the inactive-patient refusal and the second-turn warning.
void bookingSettingsColumns(Database& db);

}  // namespace clinic::appointments::tables
