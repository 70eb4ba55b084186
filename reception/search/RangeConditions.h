#pragma once
// From/to pairs as conditions: both empty add nothing, one end alone compares for equality
// with it (whichever end it is), both give a range. Shared by the visit search and the
// date-range dialog, so a date range reads the same everywhere.
#include "reception/visit/VisitListQuery.h"
#include <QDateTime>
#include <optional>

namespace clinic::reception::search {

void addRange(Conditions& f, const QString& column, const QVariant& from, const QVariant& to);

// "column IN (?,...)" with the values bound; one value is a plain equality.
void addIn(Conditions& f, const QString& column, const QVariantList& values);

// A Solar Hijri date box: empty gives nothing; anything but a real ten-character date is
// refused (InputError naming the box) instead of silently matching no line.
QVariant readDate(const QString& text, const QString& caption);
// Both dates of a pair, checked, on the column.
void addDateRange(Conditions& f, const QString& column, const QString& from, const QString& to,
                  const QString& fromCaption, const QString& toCaption);

// A moment box "yyyy/mm/dd HH:mm" (Solar Hijri date); empty gives nullopt, anything else is
// refused naming the box.
std::optional<QDateTime> readMoment(const QString& text, const QString& caption);

}  // namespace clinic::reception::search
