/*
 * Cuts a fixed-column clock record into a person code, a date and a time, and returns either those
 * with ok set or the reason for refusal.
 */
#include "staff/attendance/ClockLine.h"
#include "core/date/DateText.h"
#include "staff/attendance/AttendanceStore.h"

namespace clinic::staff::attendance {

namespace {

// The last field, the minute, ends at column 26.
constexpr int kMinLength = 26;

bool latinDigits(QStringView s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

ClockLine refused(const QString& reason) {
    ClockLine l;
    l.reason = reason;
    return l;
}

}  // namespace

ClockLine parseClockLine(const QString& line) {
    if (line.size() < kMinLength) return refused(QStringLiteral("سطر كوتاه است"));
    // 1-based column c, width w.
    auto cut = [&line](int c, int w) { return QStringView(line).mid(c - 1, w); };
    // Columns 1 to 8, 13, 22 and those past 26 are not looked at. With 0012 at column 9, 14030105
    // at 14 and 0730 at 23, the result is person 12, 1403/01/05, 07:30.
    const QStringView person = cut(9, 4), year = cut(14, 4), month = cut(18, 2), day = cut(20, 2),
                      hour = cut(23, 2), minute = cut(25, 2);
    if (!latinDigits(person)) return refused(QStringLiteral("كد پرسنل صحيح نيست"));
    for (QStringView part : {year, month, day, hour, minute})
        if (!latinDigits(part)) return refused(QStringLiteral("تاريخ يا ساعت صحيح نيست"));
    ClockLine l;
    l.codePerson = person.toLongLong();
    // 0000 passes the digit test but names nobody.
    if (l.codePerson < 1) return refused(QStringLiteral("كد پرسنل صحيح نيست"));
    l.tarikh = year.toString() + "/" + month.toString() + "/" + day.toString();
    l.saat = hour.toString() + ":" + minute.toString();
    if (!date::isValid(l.tarikh)) return refused(QStringLiteral("تاريخ صحيح نيست"));
    if (!isClockTime(l.saat)) return refused(QStringLiteral("ساعت صحيح نيست"));
    l.ok = true;
    return l;
}

}  // namespace clinic::staff::attendance
