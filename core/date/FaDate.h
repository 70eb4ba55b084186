#pragma once
// TFaDate: one Solar Hijri date with a time of day. Converts from and to Gregorian
// date-times, names months and weekdays in Persian and renders itself through text
// tokens (see ToString(format)). Setting a value checks nothing; the conversions to
// Gregorian refuse a day that does not exist.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace clinic {

// The result of SplitText.
using TSplitedString = QStringList;

// Splits at every separator; empty pieces between separators stay, an empty piece after
// a trailing separator does not ("1400//05" gives three pieces, "1400/01/" two).
TSplitedString SplitText(const QString& text, const QString& separator);

// Raised for a text that is not a Solar Hijri date ("Invalid persian date format!").
class FaDateFormatError : public std::invalid_argument {
public:
    explicit FaDateFormatError(const QString& message)
        : std::invalid_argument(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }
private:
    QString m_message;
};

// Raised when a piece of a date text is not a decimal integer, or when a value that is no
// real day (or no valid time) is converted to a Gregorian date-time.
class FaDateConvertError : public std::runtime_error {
public:
    explicit FaDateConvertError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }
private:
    QString m_message;
};

class TFaDate {
public:
    TFaDate() = default;
    // From a Gregorian date-time: the time of day is kept, the date converted (a year
    // beyond 65535 throws FaDateConvertError).
    explicit TFaDate(const QDateTime& gregorianDate);
    // From a text "yyyy/mm/dd" (further "/" pieces are ignored); the time parts are 0.
    // Throws FaDateFormatError for fewer than three pieces, FaDateConvertError for a piece
    // that is not a decimal integer or does not fit a part (0..65535: "70000/01/01" is
    // refused, never kept as 4464/01/01). Nothing else is checked: 1400/13/40 is stored as is.
    explicit TFaDate(const QString& persianDate);
    // Throws FaDateConvertError for a part outside 0..65535.
    TFaDate(int persianYear, int persianMonth, int persianDay);

    static TFaDate CreateByGregorianDate(const QDateTime& gregorianDate) { return TFaDate(gregorianDate); }
    static TFaDate CreateByGregorianDate(int gregorianYear, int gregorianMonth, int gregorianDay);
    static TFaDate CreateByPersianDate(const QString& persianDate) { return TFaDate(persianDate); }
    static TFaDate CreateByPersianDate(int y, int m, int d) { return TFaDate(y, m, d); }

    quint16 Year() const { return fFaYear; }
    quint16 Month() const { return fFaMonth; }
    quint16 Day() const { return fFaDay; }
    quint16 Hour() const { return fFaHour; }
    quint16 Minute() const { return fFaMinute; }
    quint16 Second() const { return fFaSecond; }
    quint16 MilliSecond() const { return fFaMilliSecond; }

    QString MonthName() const;      // empty for a month outside 1..12
    QString DayName() const;        // full weekday name, by GetDayOfWeek
    QString DaySmallName() const;   // short weekday name

    QString ToString() const;                        // "yyyy/mm/dd HH:nn"
    QString ToString(const QString& format) const;   // token rendering
    QString ToDateString() const;                    // "yyyy/mm/dd"
    QString ToTimeString() const;                    // "HH:nn"

    // The Gregorian date-time (local time). Throws FaDateConvertError when the value is
    // not a real day or the time parts are out of range.
    QDateTime ToGregorianDate() const;
    // ToGregorianDate's date in the workstation's short date format.
    QString GetGregorianDateString() const;

    int GetDayOfWeek() const;      // 1 = Saturday ... 7 = Friday; 0 when not a real day
    int GetDayOfYear() const;      // days before the month plus the day
    int GetDaysInMonth() const;    // 29 or 30 for Esfand by the leap rule; 0 for a bad month

    bool isValidDate() const;      // the stored year/month/day is a real day

private:
    quint16 fFaYear = 0;
    quint16 fFaMonth = 0;
    quint16 fFaDay = 0;
    quint16 fFaHour = 0;
    quint16 fFaMinute = 0;
    quint16 fFaSecond = 0;
    quint16 fFaMilliSecond = 0;
};

}  // namespace clinic
