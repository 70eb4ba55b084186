#pragma once
// A date as a person types it into a date box.
#include <QString>

namespace clinic::date {

// "1380/05/12", "1380/5/12", "13800512" or "800512" (a two-digit year is of the 1300s),
// Persian or Arabic digits too, "/", "-" or "." between the parts. The valid "yyyy/mm/dd"
// text, or empty when the text names no day of the calendar (month 13, 1403/12/30 in a
// common year, letters).
QString fromTyped(const QString& typed);

}  // namespace clinic::date
