/*
 * Maps a DayResult to the line a list shows, and the finished lists to tables for printing and
 * export. periodDay and presenceLine decide what stays blank by leaving an optional empty; the
 * sums count such a value as 0, and the table builders turn it into a null cell. Blanking is
 * therefore decided once, when the line is made, and screen, print and totals follow from it.
 */
#include "staff/work_lists/WorkModel.h"

namespace clinic::staff::worklists {

QString absentText() { return QStringLiteral(" غايب "); }

namespace {
// Zero and negative values both become blank.
std::optional<int> positive(int v) { return v > 0 ? std::optional<int>(v) : std::nullopt; }
QVariant cell(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }
// Only the exact text "00:00" is blanked; other values pass unchanged.
QString shownTime(const QString& t) { return t == QLatin1String("00:00") ? QString() : t; }
}  // namespace

WorkDay periodDay(const QString& tarikh, int codeWeek, const QString& nameWeek, bool tatil, const DayResult& r,
                  bool withOvertime) {
    WorkDay d;
    d.tarikh = tarikh;
    d.codeWeek = codeWeek;
    d.nameWeek = nameWeek;
    d.tatil = tatil;
    d.description = r.description.trimmed();
    // A day without movement stays blank here, whereas presenceLine writes the absent text for it.
    d.sharh = r.noMovement ? QString() : r.status;
    d.timeKarkerd = shownTime(r.timeWorked);
    // Tested against zero, not through positive(), so a negative count would stay visible.
    d.minuteKarkerd = r.minutesWorked != 0 ? std::optional<int>(r.minutesWorked) : std::nullopt;
    if (withOvertime) {
        d.ezafehKar = positive(r.overtime);
        d.kasreKar = positive(r.shortfall);
    }
    // Mission and leave do not depend on withOvertime, and being plain ints they show 0 where the
    // optionals show a blank.
    d.mamoriat = r.missionMinutes;
    d.morakhasi = r.leaveMinutes;
    d.timeMamoriat = r.missionTime;
    d.timeMorakhasi = r.leaveTime;
    return d;
}

PresenceLine presenceLine(qint64 code, const QString& name, bool holiday, const DayResult& r, bool withOvertime) {
    PresenceLine l;
    l.code = code;
    l.name = name;
    l.sharhKarkerd = r.noMovement ? absentText() : r.status;
    l.timeKarkerd = shownTime(r.timeWorked);
    l.minuteKarkerd = r.minutesWorked != 0 ? std::optional<int>(r.minutesWorked) : std::nullopt;
    // The holiday test comes first, so a shortfall is dropped even with the box ticked. periodDay
    // has no such branch: there, holiday overtime appears only when withOvertime is set.
    if (holiday) {
        l.ezafehKar = positive(r.overtime);
    } else if (withOvertime) {
        l.ezafehKar = positive(r.overtime);
        l.kasreKar = positive(r.shortfall);
    }
    return l;
}

int sumMinutes(const std::vector<WorkDay>& days) {
    int s = 0;
    for (const WorkDay& d : days) s += d.minuteKarkerd.value_or(0);
    return s;
}
// Gives 0 for a list run without overtime, since its optionals are all empty unless amended later.
int sumOvertime(const std::vector<WorkDay>& days) {
    int s = 0;
    for (const WorkDay& d : days) s += d.ezafehKar.value_or(0);
    return s;
}
int sumShortfall(const std::vector<WorkDay>& days) {
    int s = 0;
    for (const WorkDay& d : days) s += d.kasreKar.value_or(0);
    return s;
}

// Cells follow the header order by position. The id is a running number from 1 in list order, not
// a database key, and tatil becomes 1 or 0 for the numeric print column.
DataTable daysTable(const PeriodList& list) {
    DataTable t({"id", "tarikh", "code_week", "code_person", "sharh", "time_karkerd", "name_week", "Minute_karkerd",
                 "tatil", "ezafeh_kar", "kasre_kar", "mamoriat", "morakhasi", "time_mamoriat", "time_morakhasi",
                 "description"});
    int n = 0;
    for (const WorkDay& d : list.days)
        t.addRow({++n, d.tarikh, d.codeWeek, list.person.code, d.sharh, d.timeKarkerd, d.nameWeek, cell(d.minuteKarkerd),
                  d.tatil ? 1 : 0, cell(d.ezafehKar), cell(d.kasreKar), d.mamoriat, d.morakhasi, d.timeMamoriat,
                  d.timeMorakhasi, d.description});
    return t;
}

// Also filled by position; presencePrint adds up its totals from these cells, so the three numeric
// column names must stay as they are.
DataTable presenceTable(const PresenceList& list) {
    DataTable t({"code_moshtari", "name_moshtari", "sharh_karkerd", "time_karkerd", "Minute_karkerd", "ezafeh_kar",
                 "kasre_kar"});
    for (const PresenceLine& l : list.lines)
        t.addRow({l.code, l.name, l.sharhKarkerd, l.timeKarkerd, cell(l.minuteKarkerd), cell(l.ezafehKar), cell(l.kasreKar)});
    return t;
}

}  // namespace clinic::staff::worklists
