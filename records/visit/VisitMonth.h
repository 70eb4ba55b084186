#pragma once
// The month a visit line keeps beside its date (code_mah), which the month summaries group
// by: every writer of visit lines sets it from the line's date by this one rule, at every save.
#include <QString>
#include <QVariant>

namespace clinic::records::visit {

// Characters 6-7 of a ten-character date ("1403/05/09"), 4-5 of an eight-character one
// ("03/05/09"), as a number; -1 for other lengths (the line keeps the month it has).
int monthOf(const QString& tarikh);

// The same month as a value to bind: an integer null where the date gives none.
QVariant monthValue(const QString& tarikh);

}  // namespace clinic::records::visit
