#include "lab/worklists/WorklistFilter.h"
#include "core/date/TypedDate.h"
#include "core/errors/InputError.h"
#include "core/text/Digits.h"

namespace clinic::lab::worklists {

namespace {

// Bounds typed in Persian digits, or unpadded, name the days the column holds as "yyyy/mm/dd".
QVariant dateValue(const QString& typed) {
    const QString t = toLatinDigits(typed).trimmed();
    if (t.isEmpty()) return {};
    const QString day = date::fromTyped(t);
    return day.isEmpty() ? QVariant(t) : QVariant(day);
}

QVariant codeValue(const QString& typed, const char* box) {
    const QString t = toLatinDigits(typed).trimmed();
    if (t.isEmpty()) return {};
    bool ok = false;
    const qint64 code = t.toLongLong(&ok);
    if (!ok) throw InputError(QStringLiteral("كد نسخه معتبر نيست: ") + t, QString::fromLatin1(box));
    return code;
}

}  // namespace

Conditions worklistCondition(const WorklistRange& range) {
    Conditions c;
    c.exactOrBetween("tarikh", dateValue(range.dateFrom), dateValue(range.dateTo));
    c.exactOrBetween("code_noskheh", codeValue(range.codeFrom, "E_Code_Noskheh_From"),
                     codeValue(range.codeTo, "E_Code_Noskheh_To"));
    return c;
}

}  // namespace clinic::lab::worklists
