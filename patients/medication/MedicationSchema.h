#pragma once
namespace clinic {
class Database;
namespace patients::medication {
// Tables masraf_daro_hdr (a patient's dated lists) and masraf_daro_itm (their drugs).
void createMedicationTables(Database& db);
}  // namespace patients::medication
}  // namespace clinic
