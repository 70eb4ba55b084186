#pragma once
// The filter record as conditions on the visit lines (morajeat, alias m): the dates, every
// single code that is chosen (not 0), the several-choice code lists and the texts. Only
// placeholders enter the statement; the values go in `values`.
#include "core/state/ReportFilter.h"

#include <QStringList>
#include <QVariantList>

namespace clinic::reportlauncher {

struct BoundWhere {
    QStringList parts;
    QVariantList values;
    void equal(const QString& column, const QVariant& value);
    void in(const QString& column, const QList<qint64>& codes);   // nothing when the list is empty
    // " WHERE a AND b" or "" when nothing was chosen.
    QString sql() const;
};

BoundWhere visitWhere(const ReportFilter& f);

}  // namespace clinic::reportlauncher
