#pragma once
// The printed cash-book list: the rows as the window lists them, with paid, received and
// balance totals, under the centre's name and the print time.
#include "accounts/cashbook/CashBookList.h"
#include "core/report/ReportData.h"

namespace clinic::accounts::cashbook {

inline constexpr const char* ListTemplate = "accounts/list_hesab_sandogh.html";

// Fields: onvan, printed_at, name_shift (when every row is of that shift), rows (tarikh,
// sharh, bed, bes, Name_Babat, Name_User, _row), sum_bed, sum_bes, mandeh.
report::ReportData listPrintData(const Rows& rows, const QString& onvan);

// The centre's name from `setting`.
QString centreName(Database& db);

}  // namespace clinic::accounts::cashbook
