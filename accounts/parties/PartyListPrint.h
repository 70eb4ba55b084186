#pragma once
// The printed list of parties ("ليست اشخاص") over the rows the register shows: a running
// number, name, mobile, telephone and first address per party, and their number at the end.
#include "core/db/Row.h"
#include "core/report/ReportData.h"

namespace clinic::accounts::parties {

inline const QString ListTemplate = QStringLiteral("accounts/list_moshtari.html");

report::ReportData listPrintData(const Rows& list, const QString& onvan);

}  // namespace clinic::accounts::parties
