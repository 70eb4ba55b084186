#pragma once
// The order register's filter and its list: every filter box becomes a bound condition.
#include "core/db/Conditions.h"
#include "core/db/Database.h"
#include "core/money/Money.h"

namespace clinic::dental::lab {

struct LabFilter {
    // Date pairs "yyyy/mm/dd": from alone or to alone is that day, both a range.
    QString tarikhFrom, tarikhTo;     // order date
    QString tahvilFrom, tahvilTo;     // delivery date
    QString alarmFrom, alarmTo;       // alarm date
    // Code boxes as typed; empty boxes do not filter.
    QString invoice, patient, doctor, service, laboratory, assistant;
    bool finished = false, notFinished = false;
    bool posted = false, notPosted = false;
    bool hasInvoice = false, noInvoice = false;
};

// The filter over labratvar (alias l); empty for no filter.
Conditions conditionOf(const LabFilter& f);
// A filter date as typed ("14050201", "1405/2/1") as the stored "yyyy/mm/dd"; a text that
// is no day is kept as typed (it then matches nothing).
QString filterDay(const QString& typed);

// The grid's columns, with the looked-up names, ordered by order date and code.
Rows listOrders(Database& db, const LabFilter& f);
Money totalOf(Database& db, const LabFilter& f);
// The register's opening list: the unfinished orders, newest first.
Rows openOrders(Database& db);
// The total of that opening list.
Money openTotal(Database& db);

// The grid's columns in order.
QStringList gridColumns();

}  // namespace clinic::dental::lab
