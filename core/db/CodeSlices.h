#pragma once
// A set of codes read through IN lists: each code once, in slices small enough for either
// engine's limit of bound values in one statement.
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace clinic {

// Calls `each` once per slice with its placeholders ("?, ?, ...") and its codes as values;
// not at all for an empty set.
void forEachCodeSlice(const QList<qint64>& codes,
                      const std::function<void(const QString& marks, const QVariantList& values)>& each);

// The codes as hook arguments carry them, and back.
QVariant codesArgument(const QList<qint64>& codes);
QList<qint64> codesFrom(const QVariant& v);

}  // namespace clinic
