#pragma once
// Settings of the waiting-room display.
#include "core/db/Database.h"

namespace clinic::appointments::tables {

// The fonts of the list and of the doctors' names, and the screen the display fills.
void displaySettings(Database& db);

}  // namespace clinic::appointments::tables
