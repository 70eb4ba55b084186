#pragma once
// The standard services of each inpatient type (darmanhay_bastari), kept in the settings
// window: the list of a type in its order, the add from the service picker, the grid's edits
// and deletes. Every change needs ab_edit_bastari.
#include "insurance/inpatient/ServiceLines.h"

namespace clinic::insurance::inpatient {

// Load_Darmanhay_Bastari's refusal of a type of 0 or less, else empty.
QString typeRefusal(qint64 type);

// The type's rows in their order, with name_darman, name_bimeh, name_bakhsh and
// name_tabagheh_darman beside the stored columns.
Rows standardServices(Database& db, qint64 type);

// Add_Darmanhay_Bastari: checks the right and the type, asks, runs `pick` (the service
// picker) and appends the picked service with its tariff's class, drug flag and unit amounts
// at the end of the type's list. Returns the new row's id, 0 when nothing was added.
qint64 addStandardService(Database& db, AppState& state, qint64 type, const std::function<void()>& pick,
                          const Prompts& p);

// The grid's edit of a row: its position and its five unit amounts.
bool updateStandardService(Database& db, const AppState& state, qint64 id, qint64 radif, const UnitAmounts& unit,
                           const Prompts& p);

// The grid's delete of a row, after the question.
bool deleteStandardService(Database& db, const AppState& state, qint64 id, const Prompts& p);

// The inpatient types for the type box: code_noa_bastari, name_noa_bastari.
Rows inpatientTypes(Database& db);
// The stored choice of the settings row (setting.code_noa_bastari); a window edits its own copy.
qint64 storedType(Database& db);

}  // namespace clinic::insurance::inpatient
