#pragma once
// One line of the time clock's text file. The columns decide, not separators:
//   9-12 person code, 14-17 year, 18-19 month, 20-21 day, 23-24 hour, 25-26 minute
// (counted from 1); the rest of the line is not read.
#include <QString>

namespace clinic::staff::attendance {

struct ClockLine {
    bool ok = false;
    qint64 codePerson = 0;
    QString tarikh;     // "yyyy/mm/dd"
    QString saat;       // "HH:MM"
    QString reason;     // why the line was not read (ok false)
};

// Pure: a line shorter than 26 characters, a column holding anything but Latin digits,
// person 0, a day that does not exist or a time past 23:59 gives ok false with the reason.
ClockLine parseClockLine(const QString& line);

}  // namespace clinic::staff::attendance
