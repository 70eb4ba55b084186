#pragma once
// The printouts of the ledger report: the list, the five summaries and the voucher cover.
// Each is a template under reports/accounts/ filled from the data built here; a designed
// copy must keep the names of the fields and lists.
#include "accounts/ledger_report/LedgerReport.h"
#include "core/report/ReportData.h"
#include <optional>

namespace clinic::accounts::ledgerreport {

inline const QString ListTemplate = QStringLiteral("accounts/karkerd_hesab.html");
inline const QString CoverTemplate = QStringLiteral("accounts/rokesh_sanad.html");
QString summaryTemplate(Summary kind);

struct CentreTexts {
    QString onvan, address;   // setting.onvan, setting.address
};
CentreTexts centreTexts(Database& db);

// The list of the grid's rows with the texts of the two date boxes; the totals of the last
// search when there was one, else the sums of the rows listed.
report::ReportData listData(const Rows& rows, const CentreTexts& centre, const QString& from, const QString& to,
                            const std::optional<Totals>& totals);
// A summary with the texts of the two date boxes in its title.
report::ReportData summaryData(const SummaryResult& result, const CentreTexts& centre, const QString& from,
                               const QString& to);
// The grid's rows as one voucher: number and date of the first row, the lines and sums.
report::ReportData coverData(const Rows& rows, const CentreTexts& centre);

}  // namespace clinic::accounts::ledgerreport
