#pragma once
// A date text that reaches a domain function from a box or a caller, in the form the date
// columns keep: a day typed short or in Persian or Arabic-Indic digits ("۱۴۰۲/۵/۹") is
// written "1402/05/09", so it is stored, compared and searched as the same day. A text that
// names no day only loses its Persian digits, so the caller's own check still sees it.
#include <QString>

namespace clinic::date {

QString stored(const QString& typed);

}  // namespace clinic::date
