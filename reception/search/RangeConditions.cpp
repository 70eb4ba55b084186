/*
 * Reads typed dates and moments and turns pairs of bounds into conditions with bound values. The
 * read functions convert the digits to Latin, trim, and throw InputError on text they cannot
 * accept; the add functions receive checked values, where a null QVariant means an open end.
 */
#include "reception/search/RangeConditions.h"
#include "reception/search/SearchMessages.h"
#include "core/date/DateText.h"
#include "core/errors/InputError.h"
#include "core/text/Digits.h"

namespace clinic::reception::search {

void addRange(Conditions& f, const QString& column, const QVariant& from, const QVariant& to) {
    const bool hasFrom = !from.isNull(), hasTo = !to.isNull();
    if (hasFrom && hasTo) f.add(column + " BETWEEN ? AND ?", {from, to});
    else if (hasFrom) f.add(column + "=?", {from});
    else if (hasTo) f.add(column + "=?", {to});
}

// Needs at least one value, as an empty list would produce "IN ()"; callers check for that first.
void addIn(Conditions& f, const QString& column, const QVariantList& values) {
    if (values.size() == 1) f.add(column + "=?", values);
    else f.add(column + " IN (" + QStringList(values.size(), QStringLiteral("?")).join(',') + ")", values);
}

QVariant readDate(const QString& text, const QString& caption) {
    const QString t = toLatinDigits(text).trimmed();
    if (t.isEmpty()) return {};
    if (!date::isValid(t)) throw InputError(msg::wrongDate(caption));
    return t;
}

void addDateRange(Conditions& f, const QString& column, const QString& from, const QString& to,
                  const QString& fromCaption, const QString& toCaption) {
    // Both dates are read before addRange runs, so a wrong one throws with the conditions
    // untouched.
    addRange(f, column, readDate(from, fromCaption), readDate(to, toCaption));
}

std::optional<QDateTime> readMoment(const QString& text, const QString& caption) {
    // simplified() reduces inner runs of spaces to one, which puts the separator at index 10:
    // "1403/05/12 08:30".
    const QString t = toLatinDigits(text).simplified();
    if (t.isEmpty()) return std::nullopt;
    const QDate day = date::toGregorian(t.left(10));
    const QTime time = QTime::fromString(t.mid(10).trimmed(), QStringLiteral("HH:mm"));
    // The size test must precede t[10], which would otherwise read past the end of a bare date.
    if (!day.isValid() || !time.isValid() || t.size() < 11 || t[10] != QLatin1Char(' '))
        throw InputError(msg::wrongTime(caption));
    return QDateTime(day, time);
}

}  // namespace clinic::reception::search
