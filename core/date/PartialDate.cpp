#include "core/date/PartialDate.h"
#include "core/text/Digits.h"

namespace clinic::date {

QString partial(const QString& typed) {
    QString t = toLatinDigits(typed.trimmed());
    for (QChar& c : t)
        if (c == '-' || c == '.') c = '/';
    return t;
}

}  // namespace clinic::date
