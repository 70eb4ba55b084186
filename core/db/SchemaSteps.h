#pragma once
// The registered migration steps, for the checks of the migration sets (one registrar per
// step, the upgrade of a database made by an older set) and for the restore of a backup made
// by an older program, which is rebuilt with the steps it has before it is brought up.
#include "core/db/Schema.h"

#include <QSet>

namespace clinic::schema {

// A subsystem's registered steps, in order; empty for a subsystem nobody registered.
std::vector<Migration> registeredSteps(const QString& subsystem);

// A step as schema_migrations names it: "subsystem number".
QString stepName(const QString& subsystem, int number);
// Every registered step by that name.
QSet<QString> registeredStepNames();
// Applies, in the order of migrate(), only the registered steps named in `steps` that are not
// yet applied: the structure a program whose sets held just those steps made.
void migrateSteps(Database& db, const QSet<QString>& steps);

}  // namespace clinic::schema
