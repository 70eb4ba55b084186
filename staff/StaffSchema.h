#pragma once
#include "core/db/Database.h"

namespace clinic::staff::tables {
void doctorColumns(Database& db);     // pezeshkan (columns the picker reads) and pezeshkan_select
void rotaAndAttendance(Database& db); // Nobat_Pezeshkan, In_Out_Person (columns the registry reads)
void rotaTemplate(Database& db);      // nobat_pezeshkan_tarif; Nobat_Pezeshkan one row per date, shift, doctor
void assistantColumns(Database& db);  // dastyaran (columns the assistant picker reads), dastyaran_select
}  // namespace clinic::staff::tables
