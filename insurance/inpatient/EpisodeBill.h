#pragma once
// The episode's bill TQR_Print_Sorat_Hesab_Bastari: the episode's particulars, one line per
// service line and the payable total, from the template under reports/insurance/inpatient/.
#include "core/db/Database.h"
#include "core/report/ReportData.h"
#include "core/report/ReportRenderer.h"

namespace clinic::insurance::inpatient {

inline constexpr const char* kBillTemplate = "insurance/inpatient/sorat_hesab_bastari.html";

report::ReportData billData(Database& db, qint64 episode);
report::Rendered renderBill(Database& db, qint64 episode);

}  // namespace clinic::insurance::inpatient
