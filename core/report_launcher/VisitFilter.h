#pragma once
// The filter record's code fields: their captions and the check of their values. (The filter
// as conditions on the visit lines is the shared records': records/reports/VisitFilter.h.)
#include "core/state/ReportFilter.h"
#include <QString>

namespace clinic::reportlauncher {

// The caption of a code field of the filter ("code_bimar" -> "کد بیمار"), as its box shows it.
QString codeCaption(const QString& field);
// Every single code of the filter must fit the INTEGER columns it is compared with, on both
// engines: else InputError naming the box (a code kept from another search or handed over
// is never typed into the launcher's boxes).
void requireCodes(const ReportFilter& f);

}  // namespace clinic::reportlauncher
