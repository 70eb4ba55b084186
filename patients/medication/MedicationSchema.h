#pragma once
namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace medication {
// Tables masraf_daro_hdr (a patient's dated lists) and masraf_daro_itm (their drugs).
void createMedicationTables(Database& db);
}  // namespace medication

}  // namespace clinic::patients
