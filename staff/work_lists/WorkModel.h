#pragma once
// The per-run model of the two lists: what one run computed, shown, printed and handed to
// the pay sheet. It lives as long as the window that shows it; the calendar and party rows
// keep none of it, so two workstations running lists never overwrite each other's results.
#include "core/export/DataTable.h"
#include "core/money/Money.h"
#include "staff/work_lists/DayComputation.h"

#include <QString>
#include <optional>
#include <vector>

namespace clinic::staff::worklists {

// One calendar day of a member's period list (the columns the pay sheet shows and the
// user may amend). An empty optional prints as an empty cell.
struct WorkDay {
    QString tarikh;
    int codeWeek = 0;
    QString nameWeek;
    bool tatil = false;
    QString sharh;               // status; empty for a day without movement
    QString timeKarkerd;         // empty for "00:00"
    std::optional<int> minuteKarkerd;   // empty for 0
    std::optional<int> ezafehKar, kasreKar;
    int mamoriat = 0, morakhasi = 0;
    QString timeMamoriat, timeMorakhasi;
    QString description;
};

// The member a period list was run for.
struct Person {
    qint64 code = 0;
    QString name;
    Money hoghoghPayeh;
};

struct PeriodList {
    Person person;
    QString from, to;
    std::vector<WorkDay> days;
};

// One staff member's line of the daily presence list.
struct PresenceLine {
    qint64 code = 0;
    QString name;
    QString sharhKarkerd;        // status, or " غايب " for a day without movement
    QString timeKarkerd;
    std::optional<int> minuteKarkerd, ezafehKar, kasreKar;
};

struct PresenceList {
    QString tarikh;
    bool holiday = false;
    std::vector<PresenceLine> lines;
};

QString absentText();   // " غايب "

// The list rows from a day's result. withOvertime: the check box that shows overtime and
// shortfall; unticked both stay empty.
WorkDay periodDay(const QString& tarikh, int codeWeek, const QString& nameWeek, bool tatil, const DayResult& r,
                  bool withOvertime);
// A holiday's work is overtime once: the day computation moved it there, and the line
// shows it whether the box is ticked or not (and no shortfall).
PresenceLine presenceLine(qint64 code, const QString& name, bool holiday, const DayResult& r, bool withOvertime);

// Whole hours and the rest of a total of minutes (the lists' summary).
int sumMinutes(const std::vector<WorkDay>& days);
int sumOvertime(const std::vector<WorkDay>& days);
int sumShortfall(const std::vector<WorkDay>& days);

// The model as rows with the column names of the prints, templates and exports.
DataTable daysTable(const PeriodList& list);
DataTable presenceTable(const PresenceList& list);

}  // namespace clinic::staff::worklists
