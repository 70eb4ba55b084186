#include "core/date/DateText.h"
#include "core/date/SolarHijri.h"
#include "core/time/Clock.h"

namespace clinic::date {

QString badDateText(const QString& caption, const QString& value) {
    return QStringLiteral(" تاريخ نادرست است : ") + caption + QStringLiteral(" [") + value + QStringLiteral("] ");
}

namespace sh = solarhijri;

bool split(const QString& text, int& year, int& month, int& day) {
    year = month = day = 0;
    if (text.size() != 10 || text[4] != '/' || text[7] != '/') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    const int y = text.left(4).toInt(), m = text.mid(5, 2).toInt(), d = text.mid(8, 2).toInt();
    if (!sh::isValid(y, m, d)) return false;
    year = y;
    month = m;
    day = d;
    return true;
}

bool isValid(const QString& text) {
    int y, m, d;
    return split(text, y, m, d);
}

QString format(int year, int month, int day) {
    return QStringLiteral("%1/%2/%3")
        .arg(year, 4, 10, QChar('0'))
        .arg(month, 2, 10, QChar('0'))
        .arg(day, 2, 10, QChar('0'));
}

QString fromGregorian(const QDate& d) {
    if (!d.isValid()) return {};
    const sh::Ymd p = sh::fromGregorian(d);
    return format(p.year, p.month, p.day);
}

QDate toGregorian(const QString& text) {
    int y, m, d;
    if (!split(text, y, m, d)) return {};
    return sh::toGregorian(y, m, d);
}

QString today() { return fromGregorian(Clock::now().date()); }

QString dateTimeText(const QDateTime& t, bool seconds) {
    if (!t.isValid()) return {};
    return fromGregorian(t.date()) + QLatin1Char(' ') + t.toString(seconds ? "HH:mm:ss" : "HH:mm");
}

QString addDays(const QString& text, int days) {
    int y, m, d;
    if (!split(text, y, m, d)) return {};
    const sh::Ymd p = sh::fromJulianDay(sh::toJulianDay(y, m, d) + days);
    return format(p.year, p.month, p.day);
}

int daysBetween(const QString& from, const QString& to) {
    int y1, m1, d1, y2, m2, d2;
    if (!split(from, y1, m1, d1) || !split(to, y2, m2, d2)) return 0;
    return int(sh::toJulianDay(y2, m2, d2) - sh::toJulianDay(y1, m1, d1));
}

int weekday(const QString& text) {
    const QDate g = toGregorian(text);
    return g.isValid() ? sh::weekdayOfGregorian(g) : 0;
}

bool isLeapYear(int year) { return sh::isLeapYear(year); }
int daysInYear(int year) { return sh::daysInYear(year); }
int daysInMonth(int year, int month) { return sh::daysInMonth(year, month); }

}  // namespace clinic::date
