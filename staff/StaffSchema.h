#pragma once
#include "core/db/Database.h"

namespace clinic::staff::tables {
void doctorColumns(Database& db);     // pezeshkan_select (the doctors are the core's)
void rotaAndAttendance(Database& db); // Nobat_Pezeshkan, In_Out_Person (columns the registry reads)
void rotaTemplate(Database& db);      // nobat_pezeshkan_tarif; Nobat_Pezeshkan one row per date, shift, doctor
void assistantColumns(Database& db);  // dastyaran_select (the assistants are the core's)
}  // namespace clinic::staff::tables
