#pragma once
// The printed lists: the daily presence list and the period work list with the month's pay
// row, and the data the pay sheet's editable template reads.
#include "core/report/FixedLayout.h"
#include "core/report/ReportData.h"
#include "staff/pay_sheet/PaySheet.h"
#include "staff/work_lists/WorkModel.h"

namespace clinic::staff::worklists {

// The centre's title for the prints' heading (setting.onvan), empty when none.
QString centreTitle(Database& db);

report::Rendered presencePrint(const PresenceList& list, const QString& centre);
// pay: the pay sheet's current row, or none.
report::Rendered periodPrint(const PeriodList& list, const staff::paysheet::PayRow* pay, const QString& centre);

// The template's data sets: "DB_Tarikh" (the days), "DB_Moshtari" (the member) and
// "DB_Karkerd_Personel" (the pay rows), plus the sums of the days.
report::ReportData templateData(const PeriodList& list, const std::vector<staff::paysheet::PayRow>& pays);
inline const QString kTemplate = QStringLiteral("staff/vorod_khoroj/FR_Tarikh_Karkerd_Personel_1_.html");

}  // namespace clinic::staff::worklists
