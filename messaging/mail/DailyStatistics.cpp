/*
 * Gathers the figures of one day's summary with aggregate queries, each helper filling its own
 * fields of a shared DailyStatistics. Amar_Gozaresh_Roz starts from a zeroed struct and passes it
 * by reference through visits, audit, patients and appointments; none of them reads what another
 * wrote. The first three filter rows by the timestamps of the Period, while appointments works
 * from the working date and takes its counts from a named hook.
 */
#include "messaging/mail/DailyStatistics.h"
#include "core/calendar/DateStepping.h"
#include "core/db/Database.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/money/ExactSum.h"

namespace clinic::messaging::mail {

Period statisticsPeriod(const QDateTime& now, const QString& dayStart) {
    QTime start = QTime::fromString(dayStart.trimmed(), QStringLiteral("H:m"));
    if (!start.isValid()) start = QTime(0, 0);
    // Only the date of `now` matters, not its time: at 2024-07-31 10:10 with "08:00" the span runs
    // from 2024-07-30 08:00 to 2024-07-31 08:00.
    return {QDateTime(now.date().addDays(-1), start), QDateTime(now.date(), start)};
}

namespace {

void visits(Database& db, const Period& p, DailyStatistics& s) {
    // One pass over the span's visits gives the sums, the payments by kind and the codes.
    // Sums in whole ten-thousandths, exact on both engines.
    QString sums;
    // The alias s_<column> built here is the name the amount() calls below read back, so a new
    // column needs a change in both places. Every piece ends in a comma because COUNT(*) follows
    // it in the SELECT.
    for (const char* c : {"r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif", "r_bed", "r_bes"})
        sums += money::unitsSum(c) + QStringLiteral(" AS s_%1, ").arg(c);
    // Each code gives two columns, for example n3 for the number of rows with code_pay 3 and b3
    // for their r_bes sum. The CASE has no ELSE, so other rows yield NULL and COUNT passes over
    // them.
    for (int code : {1, 2, 3, 4})
        sums += QStringLiteral("COUNT(CASE WHEN code_pay = %1 THEN 1 END) AS n%1, ").arg(code) +
                money::unitsSum(QStringLiteral("CASE WHEN code_pay = %1 THEN r_bes END").arg(code)) +
                QStringLiteral(" AS b%1, ").arg(code);
    // Without a GROUP BY the query returns one row even when no visit matches. The minimum and
    // maximum code are then NULL, so tedad is what tells an empty span.
    const Row r = db.first("SELECT " + sums +
                               "COUNT(*) AS tedad, MIN(code_morajeh) AS min_code, MAX(code_morajeh) AS max_code "
                               "FROM morajeat WHERE insert_time BETWEEN ? AND ?",
                           {p.from, p.to});
    auto amount = [&](const QString& c) { return money::unitsValue(r.value(c)); };
    s.azad = amount("s_r_azad");
    s.bimar = amount("s_r_bimar");
    s.bimeh = amount("s_r_bimeh");
    s.mabeh = amount("s_r_mabeh");
    s.takhfif = amount("s_r_takhfif");
    s.bed = amount("s_r_bed");
    s.bes = amount("s_r_bes");
    s.visits = r.integer("tedad");
    s.lowestCode = r.integer("min_code");
    s.highestCode = r.integer("max_code");
    // Reads back the n and b columns by the same code numbers as the loop above; a code missing
    // from that loop has no columns to read.
    auto pay = [&](int code) {
        return Payments{r.integer(QStringLiteral("n%1").arg(code)), amount(QStringLiteral("b%1").arg(code))};
    };
    s.cash = pay(1);
    s.cheque = pay(2);
    s.card = pay(3);
    s.refund = pay(4);
}

void audit(Database& db, const Period& p, DailyStatistics& s) {
    // Grouping gives at most eight rows, four systems by two operations. A pair without audit rows
    // is absent from the result and keeps the zero it was initialised with.
    const Rows rows = db.rows(
        "SELECT code_system, code_amaliat, COUNT(*) AS mavared FROM List_Del_Edit "
        "WHERE post_time BETWEEN ? AND ? AND code_amaliat IN (1, 2) AND code_system IN (1, 2, 3, 4) "
        "GROUP BY code_system, code_amaliat",
        {p.from, p.to});
    for (const Row& r : rows) {
        const qint64 system = r.integer("code_system");
        // The value indexes five-element arrays, so the range is checked here as well as in the
        // SQL.
        if (system < 1 || system > 4) continue;
        (r.integer("code_amaliat") == 1 ? s.deleted : s.edited)[system] = r.integer("mavared");
    }
}

void patients(Database& db, const Period& p, DailyStatistics& s) {
    s.newPatients = db.scalar("SELECT COUNT(*) FROM bimaran WHERE insert_time BETWEEN ? AND ?", {p.from, p.to}).toLongLong();
}

void appointments(Database& db, AppState& state, const QString& workingDate, DailyStatistics& s) {
    // The next two calendar rows; a day not generated ("00") has no appointments.
    const QString tomorrow = calendar::Tarikh_Farda(db, workingDate).tarikh;
    // "00" is carried over instead of being stepped from, since it is no calendar date. With
    // tomorrow not generated, both following days become "00".
    const QString dayAfter = tomorrow == QLatin1String("00") ? tomorrow : calendar::Tarikh_Farda(db, tomorrow).tarikh;
    // The slots with a time that a patient booked, counted where they are kept.
    const auto booked = modules::callHook(modules::hooknames::BookedSlotsOn, state,
                                          {QStringList{workingDate, tomorrow, dayAfter}, true})
                            .value<QHash<QString, qint64>>();
    // A date the hash does not hold counts as 0, and so do all three when the hook returns nothing
    // that converts to this hash type.
    s.appointmentsToday = booked.value(workingDate);
    s.appointmentsTomorrow = booked.value(tomorrow);
    s.appointmentsDayAfter = booked.value(dayAfter);
}

}  // namespace

DailyStatistics Amar_Gozaresh_Roz(Database& db, AppState& state, const QString& workingDate, const Period& period) {
    DailyStatistics s;
    visits(db, period, s);
    audit(db, period, s);
    patients(db, period, s);
    appointments(db, state, workingDate, s);
    return s;
}

}  // namespace clinic::messaging::mail
