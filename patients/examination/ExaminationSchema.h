#pragma once
// The tables of the examination window: measurement rows and questionnaire rows.
namespace clinic {
class Database;
namespace patients::examination {
void createExaminationTables(Database& db);
}
}  // namespace clinic
