#pragma once
// Times of day as the desks store them: "HH:MM", 00:00 to 23:59.
#include <QString>

namespace clinic::clocktime {

// True for exactly "HH:MM" naming a minute of the day (surrounding blanks allowed).
bool isClockTime(const QString& text);

// A time as a person types it ("9:5", "09:05", "0905") as "HH:MM"; empty when it names no
// minute of the day.
QString fromTyped(const QString& typed);

}  // namespace clinic::clocktime
