#pragma once
// The clock values one tick of the scheduler compares: hour, minute and second of the
// workstation clock and T, the time as the five-character text "HH:MM".
#include <QDateTime>
#include <QString>

namespace clinic::scheduler {

struct TickTime {
    QDateTime now;
    int hour = 0, minute = 0, second = 0;
    QString T;

    static TickTime from(const QDateTime& now);
    // Second `second` of a minute that is a multiple of `every`.
    bool at(int second, int every) const { return this->second == second && minute % every == 0; }
};

// T inside the window [from, to], both ends included, compared as texts: an empty `from`
// admits every T and an empty `to` none; a malformed setting simply compares as text.
inline bool insideWindow(const QString& T, const QString& from, const QString& to) {
    return from <= T && T <= to;
}

}  // namespace clinic::scheduler
