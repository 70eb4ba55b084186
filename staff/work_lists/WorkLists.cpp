#include "staff/work_lists/WorkLists.h"
#include "core/date/StoredDate.h"
#include "core/errors/InputError.h"
#include "core/money/Money.h"
#include "core/state/AppState.h"
#include "staff/people/StaffPeople.h"

#include <QCollator>
#include <algorithm>

namespace clinic::staff::worklists {

namespace {

void requireReportRight(const AppState& state) {
    if (!state.right("ab_report_in_out")) throw InputError(msg::noRight());
}

WorkingHours hoursOf(const modules::StaffParty& p) {
    return {p.saat_vord, p.saat_khoroj, p.saat_vord_5, p.saat_khoroj_5, p.shift_shab};
}

// The calendar days next to a date (empty at the calendar's ends): a night shift's movements
// on them tell whether the night that ends or begins on the date was split at midnight.
QString dayBefore(Database& db, const QString& d) {
    return db.scalar("SELECT MAX(tarikh) FROM tarikh WHERE tarikh < ?", {d}).toString();
}
QString dayAfter(Database& db, const QString& d) {
    return db.scalar("SELECT MIN(tarikh) FROM tarikh WHERE tarikh > ?", {d}).toString();
}

Movement movementOf(const Row& r) {
    return {r.text("saat").trimmed(), int(r.integer("code_noa_in_out")), r.text("sharh")};
}

// The day computation of one member and day; a time that is not a time of day is refused
// with the member or the day named, so the user knows which row to correct.
DayResult computeNamed(const DayInput& in, const QHash<int, QString>& names, const QString& whose) {
    try {
        return computeDay(in, names);
    } catch (const InputError& e) {
        throw InputError(e.message() + QStringLiteral(" - ") + whose);
    }
}

}  // namespace

QHash<int, QString> kindNames(Database& db) {
    QHash<int, QString> out;
    for (const Row& r : db.rows("SELECT code_noa_in_out, name_noa_in_out FROM Noa_In_Out"))
        out.insert(int(r.integer("code_noa_in_out")), r.text("name_noa_in_out"));
    return out;
}

PresenceList dailyPresence(Database& db, const AppState& state, const QString& tarikh, bool withOvertime) {
    requireReportRight(state);
    const QString d = date::stored(tarikh);
    if (d.size() < 8) throw InputError(msg::wrongDate(), QStringLiteral("tarikh"));
    PresenceList list;
    list.tarikh = d;
    const Row day = db.first("SELECT code_week, tatil FROM tarikh WHERE tarikh=?", {d});
    const int codeWeek = day.isEmpty() ? 0 : int(day.integer("code_week"));
    list.holiday = !day.isEmpty() && day.flag("tatil");

    // Every member's rows of the date and of the days either side (for the nights that cross
    // midnight) in one read, grouped by member and date in the day's order.
    const QString before = dayBefore(db, d), after = dayAfter(db, d);
    QHash<qint64, QHash<QString, QList<Movement>>> byPerson;
    for (const Row& r : db.rows("SELECT i.code_person, i.tarikh, i.saat, i.code_noa_in_out, i.sharh FROM In_Out_Person i "
                                "WHERE i.tarikh IN (?,?,?) ORDER BY i.code_person, i.tarikh, i.saat, i.id",
                                {d, before.isEmpty() ? d : before, after.isEmpty() ? d : after}))
        byPerson[r.integer("code_person")][r.text("tarikh")] << movementOf(r);

    const QHash<int, QString> names = kindNames(db);
    // In Persian name order, as people read the list.
    modules::StaffPartyList staff = people::members(db, modules::StaffOrder::ByCode);
    QCollator persian(QLocale(QLocale::Persian, QLocale::Iran));
    std::stable_sort(staff.begin(), staff.end(), [&persian](const modules::StaffParty& a, const modules::StaffParty& b) {
        return persian.compare(a.name_moshtari, b.name_moshtari) < 0;
    });
    for (const modules::StaffParty& p : staff) {
        const qint64 code = p.code_moshtari;
        const QHash<QString, QList<Movement>> days = byPerson.value(code);
        const DayResult r = computeNamed({days.value(d), hoursOf(p), codeWeek, list.holiday, days.value(before),
                                          days.value(after)},
                                         names, p.name_moshtari);
        list.lines.push_back(presenceLine(code, p.name_moshtari, list.holiday, r, withOvertime));
    }
    return list;
}

void checkPeriodList(const AppState& state, const QString& from, const QString& to, qint64 codePerson) {
    requireReportRight(state);
    if (from.trimmed().isEmpty() || to.trimmed().isEmpty() || codePerson <= 0) throw InputError(msg::periodBoxes());
}

PeriodList periodWorkList(Database& db, const AppState& state, const QString& from, const QString& to,
                          qint64 codePerson, bool withOvertime) {
    checkPeriodList(state, from, to, codePerson);
    const QString f = date::stored(from), t = date::stored(to);
    const modules::StaffParty p = people::partiesOf(db, {codePerson}).value(codePerson);
    PeriodList list;
    list.from = f;
    list.to = t;
    list.person.code = codePerson;
    list.person.name = p.name_moshtari;
    list.person.hoghoghPayeh = p.hoghogh_payeh;
    const WorkingHours hours = hoursOf(p);

    // The range's rows and those of the day either side of it, for the nights that cross
    // midnight at the range's ends.
    const QString before = dayBefore(db, f), after = dayAfter(db, t);
    QHash<QString, QList<Movement>> byDate;
    for (const Row& r : db.rows("SELECT tarikh, saat, code_noa_in_out, sharh FROM In_Out_Person "
                                "WHERE code_person=? AND tarikh BETWEEN ? AND ? ORDER BY tarikh, saat, id",
                                {codePerson, before.isEmpty() ? f : before, after.isEmpty() ? t : after}))
        byDate[r.text("tarikh")] << movementOf(r);

    const QHash<int, QString> names = kindNames(db);
    const Rows calendar = db.rows("SELECT t.tarikh, t.code_week, t.tatil, w.name_week FROM tarikh t "
                                  "LEFT JOIN week w ON w.code_week=t.code_week "
                                  "WHERE t.tarikh BETWEEN ? AND ? ORDER BY t.tarikh", {f, t});
    for (size_t i = 0; i < calendar.size(); ++i) {
        const Row& c = calendar[i];
        const QString d = c.text("tarikh");
        const int codeWeek = int(c.integer("code_week"));
        const bool holiday = c.flag("tatil");
        const QString prev = i > 0 ? calendar[i - 1].text("tarikh") : before;
        const QString next = i + 1 < calendar.size() ? calendar[i + 1].text("tarikh") : after;
        const DayResult r = computeNamed({byDate.value(d), hours, codeWeek, holiday, byDate.value(prev), byDate.value(next)},
                                         names, d);
        list.days.push_back(periodDay(d, codeWeek, c.text("name_week"), holiday, r, withOvertime));
    }
    return list;
}

}  // namespace clinic::staff::worklists
