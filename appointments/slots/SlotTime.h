#pragma once
// Times of day of the appointment book as its "HH:MM" texts.
#include <QString>

namespace clinic::appointments {

// saat plus minutes as "HH:MM": the hour is the total's hour, less 24 only when above 24,
// so 23:30 + 60 gives "24:30" and 23:30 + 90 gives "01:00".
QString Saat_Plus_Daghigheh(const QString& saat, int minutes);
// Minutes from saat_az to saat_ta; 0 unless saat_ta is later (as text).
int Daghigheh_Bein_Do_Saat(const QString& saat_az, const QString& saat_ta);

// The end of a lengthened slot and whether a free slot may be appended there: only an end
// within the same day ("24:00" and anything past midnight append nothing, a wrapped
// "01:00" would land at the start of the doctor's day).
struct SlotEnd {
    QString saat;
    bool appendable = false;
};
SlotEnd slotEnd(const QString& saat, int minutes);

// "HH:MM" for a whole hour and minute, with leading zeros.
QString hourMinute(int hour, int minute);
// Minutes since midnight of an "HH:MM" text; -1 when it is not one.
int minutesOfDay(const QString& saat);
// A time of day a slot may start at: "HH:MM" with the hour 00 to 23 and the minute 00 to
// 59 ("00:00" is the slot whose time is not set yet).
bool isClockTime(const QString& saat);
// The longest slot: a whole day.
inline constexpr int MaxSlotMinutes = 24 * 60;

}  // namespace clinic::appointments
