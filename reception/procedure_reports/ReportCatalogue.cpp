/*
 * Reads the report catalogue from SP_Daynamic_Report and adds the shipped visit list to it. On a
 * new database catalogueTable has to run before searchReports can offer that report. searchReports
 * and inCatalogue apply the same two conditions, so a row that is inactive or belongs to another
 * system is absent from both.
 */
#include "reception/procedure_reports/ReportCatalogue.h"
#include "reception/procedure_reports/VisitListProvider.h"
#include "core/db/Database.h"

namespace clinic::reception::procedurereports {

// The count ignores active and code_system, so a shipped row that the centre switched off still
// counts and is not inserted again.
void catalogueTable(Database& db) {
    // The catalogue is the core's. A new installation offers the shipped visit list, so the page is not empty.
    if (db.scalar("SELECT COUNT(*) FROM SP_Daynamic_Report WHERE lower(sp_name)=lower(?)", {VisitListName})
            .toLongLong() == 0)
        db.exec("INSERT INTO SP_Daynamic_Report (code_system, report_name, sp_name, fr_name, active, rw)"
                " VALUES (?,?,?,?,1,1)",
                {VisitSearchSystem, VisitListTitle, VisitListName, VisitListTemplate});
}

std::vector<CatalogueEntry> searchReports(Database& db) {
    std::vector<CatalogueEntry> out;
    // Rows with equal rw fall back to id, which keeps their order stable. A NULL in active fails
    // the test and hides the row.
    for (const Row& r : db.rows("SELECT id, rw, report_name, sp_name, fr_name FROM SP_Daynamic_Report"
                                " WHERE code_system=? AND active <> 0 ORDER BY rw, id",
                                {VisitSearchSystem}))
        out.push_back({r.integer("id"), r.integer("rw"), r.text("report_name"), r.text("sp_name").trimmed(),
                       r.text("fr_name").trimmed()});
    return out;
}

bool inCatalogue(Database& db, const QString& spName) {
    return db.scalar("SELECT COUNT(*) FROM SP_Daynamic_Report WHERE code_system=? AND active <> 0"
                     " AND lower(sp_name)=lower(?)",
                     {VisitSearchSystem, spName.trimmed()})
               .toLongLong() > 0;
}

// The tests run on a trimmed copy. "list_morajeat.html" passes, "C:x.html" fails on the colon and
// "a..b.html" on the double dot.
bool isPlainTemplateName(const QString& frName) {
    const QString n = frName.trimmed();
    return !n.isEmpty() && !n.contains('/') && !n.contains('\\') && !n.contains(':') && !n.contains("..") &&
           n != ".";
}

}  // namespace clinic::reception::procedurereports
