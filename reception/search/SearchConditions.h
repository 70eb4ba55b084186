#pragma once
// The visit search's criteria turned into a ReportFilter: one condition with bound values
// for each criterion that is set, the date range first so the date-led indexes of morajeat
// carry the search. Number boxes are checked (InputError naming the box, nothing built);
// typed texts are bound, LIKE fragments escaped. The logged-in user's limits are applied
// here as well as in the window, so no path around the window widens them.
#include "reception/search/ReportFilter.h"
#include "reception/search/SearchCriteria.h"

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::reception::search {

// What the search takes from the login and the settings.
struct SearchLimits {
    QString workingDate;                  // Program_Tarikh
    qint64 codeDarmanDaryaftSandogh = 0;  // the service standing for cash-box receipts
    qint64 doctor = 0, user = 0, department = 0;
    QList<qint64> departments;            // restricted_code_bakhshha as codes
    bool toDate = false;                  // restricted_to_tarikh

    static SearchLimits of(Database& db, const AppState& state);
    // The working date or the day before, for a user held to those days.
    bool dateAllowed(const QString& tarikh) const;
};

// The several-shifts box: "2,3" (or "2 3", "2،3") or the example text it offers; the shift
// codes, empty for an empty box. Anything else is refused naming the box.
QList<qint64> readShiftCodes(const QString& text);

ReportFilter buildFilter(const SearchCriteria& c, const SearchLimits& limits);

}  // namespace clinic::reception::search
