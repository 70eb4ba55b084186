#pragma once
// The tables of the examination window: measurement rows and questionnaire rows.
namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace examination {
void createExaminationTables(Database& db);
}

}  // namespace clinic::patients
