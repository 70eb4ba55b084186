/*
 * Supplies the Persian wording for the scheduler's status line, window caption, and leaving and
 * date-roll notices. Most functions return one fixed literal; the numbered leave pieces are
 * fragments that the functions further down join into whole messages, some with the tick's time
 * put in. Nothing is stored, so calls may come in any order. Spaces at the ends of a literal are
 * part of the wording, because the leaving joins add nothing but a quote mark.
 */
#pragma once
// The scheduler's texts: the status-line texts of its steps and the leaving messages,
// kept together so the steps and their tests share one wording.
#include <QString>

namespace clinic::scheduler::texts {

// Shown alone on the status line, but the trace appends folder and file name directly, so the two
// trailing spaces are the gap before the path.
inline QString backupRunning() { return QStringLiteral("  در حال بک اپ گیری اتو ماتیک  "); }
inline QString leaveCaptionA() { return QStringLiteral(" ...  در حال خروج از برنامه لطفا"); }
inline QString leaveCaptionB() { return QStringLiteral(" صبر نمائيد  ...  "); }
// The leaving pieces spell yeh and kaf with the Arabic letters and the step texts with the Persian
// ones, so a search typed in one form misses the other.
inline QString leaveA1() { return QStringLiteral("  با توجه به تنظيمات برنامه زمان خروج از برنامه است لطفا"); }
inline QString leaveA2() { return QStringLiteral(" يك دقيقه بعد از زمان    "); }
inline QString leaveA3() { return QStringLiteral("  وارد برنامه شويد   "); }
inline QString leaveA4() { return QStringLiteral("     لطفا"); }
inline QString leaveA5() { return QStringLiteral(" يك دقيقه بعد با  تاريخ و شيفت صحيح مجددا"); }
inline QString leaveA6() { return QStringLiteral(" وارد برنامه شويد   "); }
// Stays up while exitTimes() creates the end-of-shift messages and, with sending on, sends them
// too.
inline QString shiftWork() { return QStringLiteral(" ارسال پیامک کارکرد شیفت "); }
inline QString yesterdayIncomeSend() { return QStringLiteral("ارسال پیامک  کارکرد کلی دیروز"); }
// Ends in three spaces where leaveA2() ends in four, so merging the two would alter one of the
// messages.
inline QString leaveB2() { return QStringLiteral(" يك دقيقه بعد از زمان   "); }
inline QString leaveB4() { return QStringLiteral("    لطفا"); }
inline QString wholeQueue() { return QStringLiteral("  ارسال کلیه پیامک های داخل سبد ارسال با توجه به شرایط بازه زمانی "); }
inline QString paymentsToManager() { return QStringLiteral(" ارسال پیامک پرداخت برای مدیریت"); }
inline QString tomorrowCreate() { return QStringLiteral("ایجاد پیامک وقت های فردا"); }
inline QString tomorrowDoctorEachCreate() { return QStringLiteral("ایجاد پیامک تک تک وقتهای پزشک"); }
inline QString tomorrowDoctorAllCreate() { return QStringLiteral("ایجاد پیامک کلیه وقت های فردا پزشک"); }
inline QString tomorrowSend() { return QStringLiteral("ارسال پیامک وقت های فردا برای بیماران یا چند روز اینده  "); }
inline QString tomorrowDoctorEachSend() { return QStringLiteral("ارسال پیامک تک تک وقت های فردا برای پزشک"); }
inline QString tomorrowDoctorAllSend() { return QStringLiteral("ارسال پیامک کلیه وقت های فردا پزشک"); }
inline QString todayCreate() { return QStringLiteral(" ایجاد پیامک وقتهای امروز"); }
inline QString noShowsCreate() { return QStringLiteral(" ایجاد پیامک بیماران نیامده دیروز"); }
inline QString todaySend() { return QStringLiteral("ارسال پیامک وقت های فردا"); }
inline QString cancelledSend() { return QStringLiteral(" پیامک  کنسلی وقت "); }
inline QString yesterdayIncomeCreate() { return QStringLiteral("ایجاد پیامک کارکرد کلی دیروز"); }
inline QString shiftTotalSend() { return QStringLiteral("ارسال پیامک سرجمع پیایان شیفت"); }
inline QString patientAccountsCreate() { return QStringLiteral("ایجاد پیامک سرجمع حساب دیروز هر بیمار"); }
inline QString patientAccountsSend() { return QStringLiteral("ارسال پیامک سرجمع حساب دیروز هر بیمار"); }
inline QString doctorWorkCreate() { return QStringLiteral("ایجاد پیامک  کارکرد دیروز مخصوص هر پزشک"); }
inline QString doctorWorkSend() { return QStringLiteral("ارسال پیامک کارکرد دیروز مخصوص هر پزشک"); }
// Birthday, periodic, survey, cheque and debt messages have a create text here and a send text
// below; new file, treatments and festivals have a send text alone.
inline QString birthdayCreate() { return QStringLiteral("ایجاد پیامک تاریخ تولد"); }
inline QString periodicCreate() { return QStringLiteral(" ایجاد پیامک یادآوری دوره ای"); }
inline QString surveyCreate() { return QStringLiteral("ایجاد پیامک نظر سنجی"); }
inline QString chequeCreate() { return QStringLiteral("ایجاد پیامک سررسید چک"); }
inline QString debtCreate() { return QStringLiteral("ایجاد پیامک  مانده بدهی پس از چند روز"); }
inline QString birthdaySend() { return QStringLiteral("ارسال پیامک تاریخ تولد"); }
inline QString newFileSend() { return QStringLiteral("ارسال پیامک تشکیل پرونده"); }
inline QString treatmentsSend() { return QStringLiteral(" ارسال پیامک بابت درمانهای مختلف جهت  رعایت بیماران"); }
inline QString festivalsSend() { return QStringLiteral("  ارسال پیامک اعیاد "); }
inline QString periodicSend() { return QStringLiteral("ارسال پیامک  یادآوری دوره ای"); }
inline QString surveySend() { return QStringLiteral(" ارسال پیامک رضایت کاری"); }
inline QString chequeSend() { return QStringLiteral(" ارسال پیامک  سر رسید چک  "); }
inline QString debtSend() { return QStringLiteral("ارسال پیامک مانده بدهی پس از چند روز"); }
inline QString callerThanksSend() { return QStringLiteral(" ارسال پیامک تشکر از تماس شما "); }
inline QString creditToReferrerSend() { return QStringLiteral("  ارسال پیامک مبلغ اعتبار  به معرف  "); }
inline QString referrerAskSend() { return QStringLiteral(" اطلاع برای معرفی کردن   "); }
inline QString referredSend() { return QStringLiteral(" اطلاع برای معرفی شدن    "); }

// The caption while the program is being left.
inline QString leavingCaption() { return leaveCaptionA() + QChar('"') + leaveCaptionB(); }

// The two messages of the 23:59 logout ...
inline QString midnightFirst(const QString& T) { return leaveA1() + QChar('"') + leaveA2() + T + leaveA3(); }
// Needs no time of its own: it asks for a login one minute later with the right date and shift.
// The first message carries the clock, so with T "23:59" it names one minute after 23:59.
inline QString midnightSecond() { return leaveA4() + QChar('"') + leaveA5() + QChar('"') + leaveA6(); }
// ... and of the exit times (the same words, spaced a little differently).
inline QString exitTimeFirst(const QString& T) { return leaveA1() + QChar('"') + leaveB2() + T + leaveA3(); }
// Differs from midnightSecond() by one leading space: leaveB4() starts with four, leaveA4() with
// five.
inline QString exitTimeSecond() { return leaveB4() + QChar('"') + leaveA5() + QChar('"') + leaveA6(); }

// What a finished step leaves on the status line where it is not emptied.
inline QString stepDone() { return QStringLiteral("..."); }
// The trailing space is the whole difference from stepDone(), so the two compare as unequal.
inline QString stepDoneLast() { return QStringLiteral("... "); }

// The messaging station could not roll its working date: the calendar has no next day.
inline QString rollKeptDate(const QString& reason, const QString& kept) {
    // The reason is trimmed so that its padding stays off the first line; the kept date and the
    // request to add next year to the date table follow on the second. An empty reason leaves the
    // first line blank.
    return reason.trimmed() + QStringLiteral("\nتاریخ کاری ") + kept +
           QStringLiteral(" ماند؛ سال بعد را در جدول تاریخ بسازید.");
}

}  // namespace clinic::scheduler::texts
