#include "staff/work_lists/DayComputation.h"
#include "core/errors/InputError.h"

namespace clinic::staff::worklists {

QString noMovementStatus() { return QStringLiteral(" بدون تردد "); }
QString incompleteNote() { return QStringLiteral(" تردد ناقص  : "); }

int minutesOfDay(const QString& saat) {
    const QString t = saat.trimmed();
    const int colon = t.indexOf(QLatin1Char(':'));
    if (colon < 1 || colon > 2 || t.size() != colon + 3) return -1;
    bool okH = false, okM = false;
    const int h = t.left(colon).toInt(&okH);
    const int m = t.mid(colon + 1).toInt(&okM);
    if (!okH || !okM || h < 0 || h > 23 || m < 0 || m > 59) return -1;
    return h * 60 + m;
}

QString hoursAndMinutes(int minutes) { return QString::number(minutes / 60) + ':' + QString::number(minutes % 60); }

namespace {

int timeOrThrow(const QString& saat) {
    const int m = minutesOfDay(saat);
    if (m < 0) throw InputError(QStringLiteral(" ساعت اشتباه است : ") + saat + ' ');
    return m;
}

// A time that closes a stretch of work. "23:59" is how a day's end is written (the
// night-shift repair closes the evening there and opens the morning at 00:00), so it
// stands for midnight: a night 22:00-06:30 is 120 + 390 minutes, not one short.
int closingTime(int minutes) { return minutes == 23 * 60 + 59 ? 24 * 60 : minutes; }

// The status text of the rows: the 1st, 3rd ... time followed by "-", the 2nd, 4th ... by two
// blanks; the remarks each after a blank.
void describeRows(const QList<Movement>& rows, DayResult& r) {
    for (int i = 0; i < rows.size(); ++i) {
        r.status += rows[i].saat + (i % 2 == 0 ? QStringLiteral("-") : QStringLiteral("  "));
        r.description += ' ' + rows[i].sharh;
    }
}

}  // namespace

DayResult computeDay(const DayInput& in, const QHash<int, QString>& kindNames) {
    DayResult r;
    const bool thursday = in.codeWeek == 5;
    const QString startText = thursday && !in.hours.start5.trimmed().isEmpty() ? in.hours.start5 : in.hours.start;
    const QString endText = thursday && !in.hours.end5.trimmed().isEmpty() ? in.hours.end5 : in.hours.end;
    const int start = timeOrThrow(startText);
    const int end = closingTime(timeOrThrow(endText));

    const QList<Movement>& rows = in.rows;
    if (rows.isEmpty()) {
        r.status = noMovementStatus();
        r.timeWorked = QStringLiteral("00:00");
        r.noMovement = true;
        return r;
    }
    QList<int> times;
    times.reserve(rows.size());
    for (const Movement& m : rows) times << timeOrThrow(m.saat);
    describeRows(rows, r);
    const int lastKind = rows.last().kind;

    if (rows.size() % 2 == 1) {
        if (lastKind >= kind::Leave) r.status += incompleteNote() + kindNames.value(lastKind);
        r.timeWorked = QStringLiteral("00:00");
        return r;
    }

    for (int i = 0; i + 1 < rows.size(); i += 2) r.minutesWorked += qAbs(closingTime(times[i + 1]) - times[i]);
    r.timeWorked = hoursAndMinutes(r.minutesWorked);
    if (lastKind >= kind::Leave) r.status += QStringLiteral("  ") + kindNames.value(lastKind);
    const bool pairOfOneKind = rows[rows.size() - 2].kind == lastKind;
    if (lastKind == kind::Leave && pairOfOneKind) {
        r.leaveTime = r.timeWorked;
        r.leaveMinutes = r.minutesWorked;
    }
    if (lastKind == kind::Mission && pairOfOneKind) {
        r.missionTime = r.timeWorked;
        r.missionMinutes = r.minutesWorked;
        r.timeWorked.clear();
        r.minutesWorked = 0;
    }

    // Only the day's first and last time decide: the gaps between pairs count neither way.
    const int first = times.first(), last = closingTime(times.last());
    const int lateArrival = qMax(0, first - start), earlyArrival = qMax(0, start - first);
    const int lateDeparture = qMax(0, last - end), earlyDeparture = qMax(0, end - last);
    r.overtime = earlyArrival + lateDeparture;
    r.shortfall = lateArrival + earlyDeparture;

    if (in.holiday) {
        r.shortfall = 0;
        r.overtime = r.minutesWorked;
        r.minutesWorked = 0;
        r.timeWorked.clear();
    }
    return r;
}

}  // namespace clinic::staff::worklists
