#pragma once
// A visit search as the reception desk hands it to the desks below it (the debtor and
// creditor lists): its conditions on the visit lines (alias m) with their bound values, and
// the period's dates as the search was given them (empty: not set).
#include "core/db/Conditions.h"
#include <QMetaType>
#include <QString>

namespace clinic {

struct VisitSearch {
    Conditions conditions;
    QString fromDate, toDate;
};

}  // namespace clinic

Q_DECLARE_METATYPE(clinic::VisitSearch)
