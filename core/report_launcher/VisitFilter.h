#pragma once
// The filter record as conditions on the visit lines (morajeat, alias m): the dates, every
// single code that is chosen (not 0), the several-choice code lists and the texts. Only
// placeholders enter the statement; the values are bound.
#include "core/db/Conditions.h"
#include "core/state/ReportFilter.h"

namespace clinic::reportlauncher {

Conditions visitWhere(const ReportFilter& f);

// The caption of a code field of the filter ("code_bimar" -> "کد بیمار"), as its box shows it.
QString codeCaption(const QString& field);
// Every single code of the filter must fit the INTEGER columns it is compared with, on both
// engines: else InputError naming the box (a code kept from another search or handed over
// is never typed into the launcher's boxes).
void requireCodes(const ReportFilter& f);

}  // namespace clinic::reportlauncher
