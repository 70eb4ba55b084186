#pragma once
#include "core/db/Database.h"

namespace clinic::appointments::tables {
// The texts of the book's message commands: the appointment message's suffix (settingd) and
// the cancel-all's cancellation text (setting_a_sms).
void messageSettings(Database& db);
}  // namespace clinic::appointments::tables
