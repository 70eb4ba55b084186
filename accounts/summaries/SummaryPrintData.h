#pragma once
// The work summary as the values its printed page reads (template
// reports/accounts/work_summary.html), named after the page's fields.
#include "accounts/summaries/WorkSummary.h"
#include "core/report/ReportData.h"

#include <QString>

namespace clinic::accounts::summaries {

inline const QString SummaryTemplate = QStringLiteral("accounts/work_summary.html");

// Slots of the page: departments beyond these and services beyond these are not printed.
inline constexpr int DepartmentSlots = 9;
inline constexpr int ServiceSlots = 10;

struct PageHeading {
    QString onvan;       // the centre's name
    QString dateLabel;   // the date, or "from - - to"
    bool showUser = false;
    QString userName, shiftName;
};

// The heading of each scope: the user scope prints the date it was asked for and its user
// and shift; the working date its date; the range "from - - to".
PageHeading headingFor(const Scope& scope, const QString& onvan, const QString& userName = {},
                       const QString& shiftName = {});

report::ReportData summaryPrintData(const WorkSummary& w, const PageHeading& heading);

}  // namespace clinic::accounts::summaries
