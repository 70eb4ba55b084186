#pragma once
// The procedure reports this program can produce, by the sp_name of the catalogue: each a
// C++ query that takes the 23 named parameters and the search's filter and returns the
// rows its template shows. Names compare without regard to case; a trailing ";1" (the
// procedure group number of the older server) is ignored.
#include "reception/search/ReportFilter.h"
#include "core/export/DataTable.h"
#include "core/procedures/Procedures.h"
#include <functional>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::reception::procedurereports {

struct ProviderInput {
    const procedures::Params& args;    // the 23 named texts
    const search::ReportFilter& filter; // the search's own bound conditions
};
using Provider = std::function<DataTable(Database&, const AppState&, const ProviderInput&)>;

void registerProvider(const QString& spName, Provider provider);
const Provider* findProvider(const QString& spName);

// The providers shipped with the program (called by the reception module).
void registerShippedProviders();

}  // namespace clinic::reception::procedurereports
