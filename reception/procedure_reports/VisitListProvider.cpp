/*
 * Produces the rows of the shipped visit list by running the visit search's own statement with a
 * fixed set of columns; the named texts in in.args are not read.
 */
#include "reception/procedure_reports/VisitListProvider.h"
#include "reception/visit/VisitListQuery.h"
#include "core/db/Database.h"

namespace clinic::reception::procedurereports {

DataTable visitList(Database& db, const AppState&, const ProviderInput& in) {
    static const QStringList fields = {"code_morajeh", "tarikh",     "code_bimar",  "name_bimar", "name_pezeshk",
                                       "name_darman",  "name_bimeh", "name_bakhsh", "r_azad",     "r_bimeh",
                                       "r_bed",        "r_bes"};
    // The same conditions object shapes the statement and supplies its bound values, so the two
    // cannot differ in number or order.
    DataTable t = DataTable::fromQuery(
        db.exec(visit::listStatement(db, in.filter.conditions, visit::orderText(in.filter.listOrder()), fields), in.filter.conditions.values()));
    for (const char* money : {"r_azad", "r_bimeh", "r_bed", "r_bes"}) t.setMoneyField(money);
    return t;
}

}  // namespace clinic::reception::procedurereports
