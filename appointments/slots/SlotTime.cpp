/*
 * Does the arithmetic on "HH:MM" texts by turning them into minutes and back. The adding functions
 * read fixed character positions without checking them, so they expect well-formed times;
 * minutesOfDay does check the shape.
 */
#include "appointments/slots/SlotTime.h"
#include "core/time/ClockTime.h"

namespace clinic::appointments {

namespace {
int totalMinutes(const QString& saat, int minutes) {
    return saat.mid(3, 2).toInt() + saat.left(2).toInt() * 60 + minutes;
}
}  // namespace

QString hourMinute(int hour, int minute) {
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QChar('0')).arg(minute, 2, 10, QChar('0'));
}

QString Saat_Plus_Daghigheh(const QString& saat, int minutes) {
    const int total = totalMinutes(saat, minutes);
    int hour = total / 60;
    // One subtraction is enough for a slot of at most MaxSlotMinutes: 23:59 plus 1440 gives hour
    // 47, which becomes 23.
    if (hour > 24) hour -= 24;
    return hourMinute(hour, total % 60);
}

int minutesOfDay(const QString& saat) {
    const QString t = saat.trimmed();
    if (t.size() != 5 || t[2] != ':') return -1;
    bool okH = false, okM = false;
    const int h = t.left(2).toInt(&okH), m = t.mid(3, 2).toInt(&okM);
    // The hour has no upper bound here, so the "24:30" that Saat_Plus_Daghigheh can return
    // converts to 1470.
    if (!okH || !okM || h < 0 || m < 0 || m > 59) return -1;
    return h * 60 + m;
}

bool isClockTime(const QString& saat) { return clocktime::isClockTime(saat); }

int Daghigheh_Bein_Do_Saat(const QString& saat_az, const QString& saat_ta) {
    if (!(saat_ta > saat_az)) return 0;
    return totalMinutes(saat_ta, 0) - totalMinutes(saat_az, 0);
}

SlotEnd slotEnd(const QString& saat, int minutes) {
    // 23:30 plus 30 totals 1440, which is not below 1440, so "24:00" is not appendable.
    return {Saat_Plus_Daghigheh(saat, minutes), totalMinutes(saat, minutes) < 24 * 60};
}

}  // namespace clinic::appointments
