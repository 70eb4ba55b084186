#include "core/date/FaDate.h"
#include "core/text/NumberInput.h"
#include "core/date/SolarHijri.h"
#include "core/text/Digits.h"

#include <QLocale>

namespace clinic {

namespace {
namespace sh = solarhijri;

// Names as the program has always written them: Arabic yeh (U+064A) and kaf (U+0643).
const char16_t* const kMonthNames[] = {
    u"\u0641\u0631\u0648\u0631\u062F\u064A\u0646",  // فروردين
    u"\u0627\u0631\u062F\u064A\u0628\u0647\u0634\u062A",  // ارديبهشت
    u"\u062E\u0631\u062F\u0627\u062F",  // خرداد
    u"\u062A\u064A\u0631",  // تير
    u"\u0645\u0631\u062F\u0627\u062F",  // مرداد
    u"\u0634\u0647\u0631\u064A\u0648\u0631",  // شهريور
    u"\u0645\u0647\u0631",  // مهر
    u"\u0622\u0628\u0627\u0646",  // آبان
    u"\u0622\u0630\u0631",  // آذر
    u"\u062F\u064A",  // دي
    u"\u0628\u0647\u0645\u0646",  // بهمن
    u"\u0627\u0633\u0641\u0646\u062F",  // اسفند
};
const char16_t* const kDayNames[] = {
    u"\u0634\u0646\u0628\u0647",  // شنبه
    u"\u064A\u0643\u0634\u0646\u0628\u0647",  // يكشنبه
    u"\u062F\u0648 \u0634\u0646\u0628\u0647",  // دو شنبه
    u"\u0633\u0647 \u0634\u0646\u0628\u0647",  // سه شنبه
    u"\u0686\u0647\u0627\u0631 \u0634\u0646\u0628\u0647",  // چهار شنبه
    u"\u067E\u0646\u062C \u0634\u0646\u0628\u0647",  // پنج شنبه
    u"\u062C\u0645\u0639\u0647",  // جمعه
};
const char16_t* const kDaySmallNames[] = {
    u"\u0634\u0646\u0628\u0647",  // شنبه
    u"\u064A\u0643",  // يك
    u"\u062F\u0648",  // دو
    u"\u0633\u0647",  // سه
    u"\u0686\u0647\u0627\u0631",  // چهار
    u"\u067E\u0646\u062C",  // پنج
    u"\u062C\u0645\u0639\u0647",  // جمعه
};

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar('0')); }
QString three(int v) { return QStringLiteral("%1").arg(v, 3, 10, QChar('0')); }

// A date part as stored: 16 bits. A value that does not fit is refused rather than kept
// modulo 65536, which would turn year 70000 into 4464.
quint16 part(qint64 v, const QString& shown) {
    if (v < 0 || v > 0xFFFF) throw FaDateConvertError(QStringLiteral("'%1' is out of range for a date part").arg(shown));
    return quint16(v);
}

// A piece of a date text as a decimal integer (optional sign; Persian digits allowed).
quint16 toNumber(const QString& piece) {
    const QString s = toLatinDigits(piece);
    bool ok = false;
    const qint64 v = s.toLongLong(&ok, 10);
    if (!ok || s.isEmpty() || s.trimmed() != s)
        throw FaDateConvertError(text::notAWholeNumberText(piece));
    return part(v, piece);
}
}  // namespace

TSplitedString SplitText(const QString& text, const QString& separator) {
    TSplitedString out;
    if (separator.isEmpty()) {
        if (!text.isEmpty()) out << text;
        return out;
    }
    QString rest = text;
    int at;
    while ((at = rest.indexOf(separator)) >= 0) {
        out << rest.left(at);
        rest.remove(0, at + separator.size());
    }
    if (!rest.isEmpty()) out << rest;
    return out;
}

TFaDate::TFaDate(const QDateTime& gregorianDate) {
    const QDate d = gregorianDate.date();
    const QTime t = gregorianDate.time();
    const sh::Ymd p = sh::fromGregorian(d);
    fFaYear = part(p.year, QString::number(p.year));
    fFaMonth = quint16(p.month);
    fFaDay = quint16(p.day);
    if (t.isValid()) {
        fFaHour = quint16(t.hour());
        fFaMinute = quint16(t.minute());
        fFaSecond = quint16(t.second());
        fFaMilliSecond = quint16(t.msec());
    }
}

TFaDate::TFaDate(const QString& persianDate) {
    const TSplitedString parts = SplitText(persianDate, QStringLiteral("/"));
    if (parts.size() < 3) throw FaDateFormatError(QStringLiteral("Invalid persian date format!"));
    // Each piece is converted before anything is stored, so a bad piece leaves nothing half set.
    const quint16 y = toNumber(parts[0]);
    const quint16 m = toNumber(parts[1]);
    const quint16 d = toNumber(parts[2]);
    fFaYear = y;
    fFaMonth = m;
    fFaDay = d;
}

TFaDate::TFaDate(int persianYear, int persianMonth, int persianDay)
    : fFaYear(part(persianYear, QString::number(persianYear))),
      fFaMonth(part(persianMonth, QString::number(persianMonth))),
      fFaDay(part(persianDay, QString::number(persianDay))) {}

TFaDate TFaDate::CreateByGregorianDate(int gregorianYear, int gregorianMonth, int gregorianDay) {
    const QDate d(gregorianYear, gregorianMonth, gregorianDay);
    if (!d.isValid())
        throw FaDateConvertError(QStringLiteral("Invalid argument to date encode"));
    return TFaDate(QDateTime(d, QTime(0, 0)));
}

bool TFaDate::isValidDate() const { return sh::isValid(fFaYear, fFaMonth, fFaDay); }

QString TFaDate::MonthName() const {
    return fFaMonth >= 1 && fFaMonth <= 12 ? QString::fromUtf16(kMonthNames[fFaMonth - 1]) : QString();
}

QString TFaDate::DayName() const {
    const int w = GetDayOfWeek();
    return w ? QString::fromUtf16(kDayNames[w - 1]) : QString();
}

QString TFaDate::DaySmallName() const {
    const int w = GetDayOfWeek();
    return w ? QString::fromUtf16(kDaySmallNames[w - 1]) : QString();
}

int TFaDate::GetDayOfWeek() const {
    if (!isValidDate()) return 0;
    return sh::weekdayOfGregorian(sh::toGregorian(fFaYear, fFaMonth, fFaDay));
}

int TFaDate::GetDayOfYear() const { return sh::daysBeforeMonth(fFaMonth) + fFaDay; }

int TFaDate::GetDaysInMonth() const { return sh::daysInMonth(fFaYear, fFaMonth); }

QString TFaDate::ToString() const { return ToString(QStringLiteral("yyyy/mm/dd HH:nn")); }
QString TFaDate::ToDateString() const { return ToString(QStringLiteral("yyyy/mm/dd")); }
QString TFaDate::ToTimeString() const { return ToString(QStringLiteral("HH:nn")); }

QString TFaDate::ToString(const QString& format) const {
    // Tokens in a fixed order, each replaced everywhere in what the earlier ones left;
    // there is no escape. Lower-case m is the month and upper-case M the minute.
    const QString year = QString::number(fFaYear);
    const QString yy = year.mid(2, 2);
    struct Token { const char* text; bool exact; QString value; };
    const Token tokens[] = {
        {"yyyy", false, year},
        {"yyy", false, year},
        {"yy", false, yy},
        {"dddddd", false, DayName()},
        {"ddddd", false, DayName()},
        {"dddd", false, DayName()},
        {"ddd", false, DaySmallName()},
        {"dd", false, two(fFaDay)},
        {"d", false, QString::number(fFaDay)},
        {"mmmm", false, MonthName()},
        {"mmm", false, MonthName()},
        {"mm", true, two(fFaMonth)},
        {"m", true, QString::number(fFaMonth)},
        {"hh", false, two(fFaHour)},
        {"h", false, QString::number(fFaHour)},
        {"nn", false, two(fFaMinute)},
        {"n", false, QString::number(fFaMinute)},
        {"MM", true, two(fFaMinute)},
        {"M", true, QString::number(fFaMinute)},
        {"ss", false, two(fFaSecond)},
        {"s", false, QString::number(fFaSecond)},
        {"zzz", false, three(fFaMilliSecond)},
        {"z", false, QString::number(fFaMilliSecond)},
    };
    QString out = format;
    for (const Token& t : tokens)
        out.replace(QLatin1String(t.text), t.value, t.exact ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return out;
}

QDateTime TFaDate::ToGregorianDate() const {
    const QDate d = sh::toGregorian(fFaYear, fFaMonth, fFaDay);
    const QTime t(fFaHour, fFaMinute, fFaSecond, fFaMilliSecond);
    if (!d.isValid() || !t.isValid())
        throw FaDateConvertError(QStringLiteral("Invalid argument to date encode"));
    return QDateTime(d, t);
}

QString TFaDate::GetGregorianDateString() const {
    return QLocale::system().toString(ToGregorianDate().date(), QLocale::ShortFormat);
}

}  // namespace clinic
