#pragma once
// The registered migration steps, for the checks of the migration sets (one registrar per
// step, the upgrade of a database made by an older set).
#include "core/db/Schema.h"

namespace clinic::schema {

// A subsystem's registered steps, in order; empty for a subsystem nobody registered.
std::vector<Migration> registeredSteps(const QString& subsystem);

}  // namespace clinic::schema
