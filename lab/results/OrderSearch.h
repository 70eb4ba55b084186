#pragma once
// Finding laboratory orders for result entry: the newest, by number, by admission number,
// by patient, by a period of prescription dates. Each answers the list page's rows.
#include "core/db/Conditions.h"
#include "core/db/Database.h"

namespace clinic::lab::results {

// The newest hundred orders (every department: the list is where a search starts).
Rows latestOrders(Database& db);
Rows orderByNumber(Database& db, qint64 order);
// The admission number restarts every month, so it is a label: with dates given the search
// keeps to that period of admission dates; the newest order comes first.
Rows ordersByAdmission(Database& db, const QString& admission, const QString& from = {}, const QString& to = {});
Rows ordersOfPatient(Database& db, qint64 patient);
// A period of prescription dates: both empty, every order; one of them, that day; both, the
// days between them.
Rows ordersByDates(Database& db, const QString& from, const QString& to);

// The condition on a date column for the two boxes: both empty, none; one of them, that day;
// both, the days between them.
Conditions dateCondition(const QString& column, const QString& from, const QString& to);

}  // namespace clinic::lab::results
