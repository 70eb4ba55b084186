#include "core/date/StoredDate.h"
#include "core/date/TypedDate.h"
#include "core/text/Digits.h"

namespace clinic::date {

QString stored(const QString& typed) {
    const QString day = fromTyped(typed);
    return day.isEmpty() ? toLatinDigits(typed.trimmed()) : day;
}

}  // namespace clinic::date
