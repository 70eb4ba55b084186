#pragma once
// The catalogue of the centre's procedure reports (SP_Daynamic_Report): which reports the
// visit search offers, in which order, each naming the report that produces its rows
// (sp_name) and the template that shows them (fr_name, a file of the DR folder).
#include <QString>
#include <vector>

namespace clinic {
class Database;
}

namespace clinic::reception::procedurereports {

// The row of the visit list shipped with the program in the core's catalogue (a migration step).
void catalogueTable(Database& db);

inline constexpr int VisitSearchSystem = 1;   // code_system of the visit search's reports

struct CatalogueEntry {
    qint64 id = 0;
    qint64 rw = 0;
    QString report_name, sp_name, fr_name;
};

// The active reports of the visit search, in their display order.
std::vector<CatalogueEntry> searchReports(Database& db);
// True when an active report of the visit search names this procedure.
bool inCatalogue(Database& db, const QString& spName);

// A template name that stays inside the DR folder: a plain file name, no separators, no "..".
bool isPlainTemplateName(const QString& frName);

}  // namespace clinic::reception::procedurereports
