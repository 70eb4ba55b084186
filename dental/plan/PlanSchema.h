#pragma once
// The treatment-plan table: one row per planned service of a patient.
namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::dental {

namespace plan {

// Creates `tarhe_darman` (or adds the columns it lacks) with the indexes of a patient's plan
// and of the report's date and doctor filters.
void planTable(Database& db);

}  // namespace plan

}  // namespace clinic::dental
