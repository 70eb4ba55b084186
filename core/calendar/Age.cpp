#include "core/calendar/Age.h"
#include "core/calendar/CalendarMessages.h"
#include "core/date/DateText.h"
#include "core/date/SolarHijri.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"

namespace clinic::calendar {

namespace {
bool digits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

struct DateParts {
    int year = 0;
    int month = 0;   // 0: not known (year only)
    int day = 0;
};

// "yyyy/mm/dd" or "yy/mm/dd" with digit groups, read as they stand (the caller checks the day).
bool readDate(const QString& s, int yearDigits, DateParts& p) {
    const QStringList parts = s.split('/');
    if (parts.size() != 3 || parts[0].size() != yearDigits || parts[1].size() != 2 || parts[2].size() != 2) return false;
    if (!digits(parts[0]) || !digits(parts[1]) || !digits(parts[2])) return false;
    p.year = parts[0].toInt();
    p.month = parts[1].toInt();
    p.day = parts[2].toInt();
    return true;
}

bool realDay(const DateParts& p) { return solarhijri::isValid(p.year, p.month, p.day); }

Age failed() { return {1, msg::birthDateWrong()}; }

// A month or day typed without its leading zero ("1370/1/1", "70/1/5") is the same date
// with two digits each.
QString padded(const QString& s) {
    const QStringList parts = s.split('/');
    if (parts.size() != 3 || (parts[0].size() != 4 && parts[0].size() != 2)) return s;
    for (int i = 0; i < 3; ++i)
        if (!digits(parts[i]) || (i > 0 && parts[i].size() > 2)) return s;
    return parts[0] + '/' + parts[1].rightJustified(2, '0') + '/' + parts[2].rightJustified(2, '0');
}
}  // namespace

int yearInCentury(int twoDigitYear, int referenceYear) {
    const int full = (referenceYear / 100) * 100 + twoDigitYear;
    return full > referenceYear ? full - 100 : full;
}

Age Mohasebe_Sen(const QString& tavalod, const QString& workingDate) {
    const QString t = padded(toLatinDigits(tavalod.trimmed()));
    if (t.isEmpty()) return {};

    DateParts work;
    const QString w = padded(toLatinDigits(workingDate.trimmed()));
    if (!readDate(w, 4, work)) {
        if (w.size() >= 4 && digits(w.left(4))) work.year = w.left(4).toInt();
        else return failed();
    }
    if (!realDay(work)) work.month = work.day = 0;   // the working year alone still counts

    DateParts birth;
    switch (t.size()) {
    case 10:
        if (!readDate(t, 4, birth)) return failed();
        break;
    case 4:
        if (!digits(t)) return failed();
        birth.year = t.toInt();
        break;
    case 8:
    case 2: {
        if (t.size() == 8 ? !readDate(t, 2, birth) : !digits(t)) return failed();
        const int yy = t.size() == 8 ? birth.year : t.toInt();
        birth.year = yearInCentury(yy, work.year);
        break;
    }
    default:
        return failed();
    }
    // A birth date with month and day must name a day that exists (no 1370/13/40, no
    // 12/30 in a common year); its year alone would give an age from a date never typed.
    if (t.size() >= 8 && !realDay(birth)) return failed();

    int years = work.year - birth.year;
    if (t.size() >= 8 && work.month && (work.month < birth.month || (work.month == birth.month && work.day < birth.day)))
        --years;
    return {years > 0 ? years : 1, {}};
}

Age Mohasebe_Sen(const AppState& state, const QString& tavalod) {
    return Mohasebe_Sen(tavalod, state.Program_Tarikh_Shift);
}

}  // namespace clinic::calendar
