/*
 * Persian texts of the ceiling rules, among them the refusals that period and payment changes hand
 * back in Change::refusal for the window to show. A refusal must not be empty, because
 * Change::ok() reads an empty one as success.
 */
#pragma once
// The ceiling desk's own texts.
#include "core/auth/NoRight.h"
#include <QString>

namespace clinic::insurance::ceilings::msg {
inline const QString NoPeriod = QStringLiteral("دوره سقف بیمه برای بیمار تعریف نشده است");
// Same wording as clinic::noRightText(), fetched once at program start.
inline const QString NoRight = clinic::noRightText();
inline const QString NoInsurerOrPatient = QStringLiteral("بیمه و بیمار دوره مشخص شود");
inline const QString BadDates = QStringLiteral("تاریخ شروع و پایان دوره باید تاریخ معتبر باشد");
inline const QString StartAfterEnd = QStringLiteral("تاریخ شروع دوره بعد از تاریخ پایان است");
inline const QString Overlap = QStringLiteral("این دوره با دوره دیگری از همین بیمه برای این بیمار هم پوشانی دارد");
inline const QString NegativeCeiling = QStringLiteral("سقف بیمه نمی تواند منفی باشد");
inline const QString BadPaymentDate = QStringLiteral("تاریخ پرداختی معتبر نیست");
inline const QString NoSuchPeriod = QStringLiteral("دوره سقف بیمه پیدا نشد");
}  // namespace clinic::insurance::ceilings::msg
