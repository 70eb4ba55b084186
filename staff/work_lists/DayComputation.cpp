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

namespace {

// The shape of a member's day when the work may run over midnight.
struct Shift {
    bool across = false;   // measured across midnight
    bool crossing = false; // the hours themselves run over midnight
    int start = 0, end = 0;
    int cut = 0;           // rows before it belong to the morning
};

Shift shiftOf(int start, int end, bool nightShift) {
    Shift s;
    s.start = start;
    s.end = end;
    s.crossing = end < start;
    s.across = nightShift || s.crossing;
    s.cut = s.crossing ? (end + start) / 2 : start / 2;
    return s;
}

// One row of a part, or a midnight added to close or open a night.
struct Mark {
    int time = 0;
    QString saat;
    int kind = kind::Entry;
};

struct Parts {
    QList<Mark> morning, rest;
};

// The rows split at the shift's cut. A time that is not a time of day throws on the day
// itself; on a neighbouring day (`lenient`) it is left for that day's own computation to name.
Parts partsOf(const QList<Movement>& rows, const Shift& s, bool lenient = false) {
    Parts p;
    for (const Movement& m : rows) {
        const int t = lenient ? minutesOfDay(m.saat) : timeOrThrow(m.saat);
        if (t < 0) continue;
        (t < s.cut ? p.morning : p.rest) << Mark{t, m.saat, m.kind};
    }
    return p;
}

// Shortfall and overtime of one stretch of the day against its expected window.
void measure(const QList<Mark>& part, int from, int to, DayResult& r) {
    if (part.isEmpty()) return;
    const int first = part.first().time, last = closingTime(part.last().time);
    r.overtime += qMax(0, from - first) + qMax(0, last - to);
    r.shortfall += qMax(0, first - from) + qMax(0, to - last);
}

// A day of a shift across midnight (see DayInput): the rows are split into the morning and
// the rest of the day, each part measured against its own window; a part left open at
// midnight is closed there when the neighbouring day holds the other half of that night.
DayResult computeAcrossMidnight(const DayInput& in, const Shift& shift, const QHash<int, QString>& kindNames) {
    DayResult r;
    Parts p = partsOf(in.rows, shift);
    const bool nightBefore = partsOf(in.dayBefore, shift, true).rest.size() % 2 == 1;
    const bool nightAfter = partsOf(in.dayAfter, shift, true).morning.size() % 2 == 1;
    if (p.morning.size() % 2 == 1 && nightBefore) p.morning.prepend(Mark{0, QStringLiteral("00:00"), kind::Entry});
    if (p.rest.size() % 2 == 1 && nightAfter) p.rest.append(Mark{24 * 60, QStringLiteral("24:00"), kind::Exit});
    const QList<Mark> marks = p.morning + p.rest;

    for (const Movement& m : in.rows) r.description += ' ' + m.sharh;
    if (p.morning.size() % 2 == 1 || p.rest.size() % 2 == 1) {
        // A movement is missing: the day is incomplete, as any odd day.
        for (int i = 0; i < in.rows.size(); ++i)
            r.status += in.rows[i].saat + (i % 2 == 0 ? QStringLiteral("-") : QStringLiteral("  "));
        if (in.rows.last().kind >= kind::Leave) r.status += incompleteNote() + kindNames.value(in.rows.last().kind);
        r.timeWorked = QStringLiteral("00:00");
        return r;
    }
    for (int i = 0; i < marks.size(); ++i) {
        r.status += marks[i].saat + (i % 2 == 0 ? QStringLiteral("-") : QStringLiteral("  "));
        if (i % 2 == 1) r.minutesWorked += qAbs(closingTime(marks[i].time) - marks[i - 1].time);
    }
    r.timeWorked = hoursAndMinutes(r.minutesWorked);
    const int lastKind = marks.last().kind;
    if (lastKind >= kind::Leave) r.status += QStringLiteral("  ") + kindNames.value(lastKind);
    const bool pairOfOneKind = marks[marks.size() - 2].kind == lastKind;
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
    measure(p.morning, 0, shift.crossing ? shift.end : 0, r);
    measure(p.rest, shift.start, shift.crossing ? 24 * 60 : shift.end, r);
    if (in.holiday) {
        r.shortfall = 0;
        r.overtime = r.minutesWorked;
        r.minutesWorked = 0;
        r.timeWorked.clear();
    }
    return r;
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
    const Shift shift = shiftOf(start, end, in.hours.nightShift);
    if (shift.across) return computeAcrossMidnight(in, shift, kindNames);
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
