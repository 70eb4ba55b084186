#pragma once
// What the chart window draws from a result: the labels (the "dept_name" column, else the
// first) and one set of bars per further column, in column order.
#include "core/export/DataTable.h"

namespace clinic::reportlauncher {

struct ChartData {
    QStringList labels;
    struct Set {
        QString title;
        QList<double> values;
    };
    QList<Set> sets;
};

ChartData chartData(const DataTable& t);

}  // namespace clinic::reportlauncher
