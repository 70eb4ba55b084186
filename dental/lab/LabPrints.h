#pragma once
// What the laboratory list and its templates read: every column of the listed orders with
// their looked-up names (section "labratvar", one pass per order), and the sum of the charges.
#include "core/db/Row.h"
#include "core/money/Money.h"
#include "core/report/ReportData.h"

namespace clinic::dental::lab {

report::ReportData listData(const Rows& orders, const Money& total);

// The printed list of the register, and the three templates of its "Print Fr" menu.
inline constexpr const char* ListLayout = "dental/labratvar/TQR_Print_Labratvar.html";
QString templateOf(int number);   // "dental/labratvar/labratvar<n>.html"

}  // namespace clinic::dental::lab
