/*
 * Turns the four typed bounds into conditions on tarikh and code_noskheh; an empty box is passed
 * on as a null QVariant, not as an empty string or zero.
 */
#include "lab/worklists/WorklistFilter.h"
#include "core/date/StoredDate.h"
#include "core/errors/InputError.h"
#include "core/text/Digits.h"

namespace clinic::lab::worklists {

namespace {

QVariant dateValue(const QString& typed) {
    const QString day = boundDay(typed);
    return day.isEmpty() ? QVariant() : QVariant(day);
}

// Blanks around the code are dropped before parsing. "12a" throws, and so does a number too large
// for 64 bits; the error carries the box's name along with the message.
QVariant codeValue(const QString& typed, const char* box) {
    const QString t = toLatinDigits(typed).trimmed();
    if (t.isEmpty()) return {};
    bool ok = false;
    const qint64 code = t.toLongLong(&ok);
    if (!ok) throw InputError(QStringLiteral("كد نسخه معتبر نيست: ") + t, QString::fromLatin1(box));
    return code;
}

}  // namespace

QString boundDay(const QString& typed) { return date::stored(typed); }

Conditions worklistCondition(const WorklistRange& range) {
    Conditions c;
    c.exactOrBetween("tarikh", dateValue(range.dateFrom), dateValue(range.dateTo));
    c.exactOrBetween("code_noskheh", codeValue(range.codeFrom, "E_Code_Noskheh_From"),
                     codeValue(range.codeTo, "E_Code_Noskheh_To"));
    return c;
}

}  // namespace clinic::lab::worklists
