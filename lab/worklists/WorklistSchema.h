#pragma once
#include "core/db/Database.h"

namespace clinic::lab::worklists {

// The worklist table: the last list each workstation built, kept by its session key.
void worklistTable(Database& db);

}  // namespace clinic::lab::worklists
