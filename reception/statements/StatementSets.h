#pragma once
// The summary statements of the template groups, published under the names their
// templates read, with the period taken from the last search's report parameters.
#include "core/report/ReportData.h"
#include "reception/report_templates/TemplateGroups.h"
#include "reception/search/ReportFilter.h"

namespace clinic {
class Database;
}

namespace clinic::reception::statements {

// Adds the group's statement to d. Returns the message that stops the group when its
// statement found nothing and the group does not print an empty statement, else empty.
QString addStatement(Database& db, const search::ReportFilter& filter, reporttemplates::GroupData kind,
                     report::ReportData& d);

}  // namespace clinic::reception::statements
