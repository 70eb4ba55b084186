/*
 * Holds the Persian captions, refusals and questions that the referral commands and windows share.
 * Incomplete and NoRight travel as an Outcome's message, where empty text means success, so
 * neither may be blank.
 */
#pragma once
// The texts the referral windows show.
#include "core/auth/NoRight.h"
#include <QString>

namespace clinic::insurance::referrals::msg {

inline const QString RegisterCaption = QStringLiteral("ليست معرفي هاي مر بوط به بيمار");
inline const QString ListCaption = QStringLiteral("ليست معرفي نامه ها");
inline const QString Incomplete = QStringLiteral(".   اطلاعات معرفي جهت ثبت كامل نيست  ");
inline const QString NoRight = clinic::noRightText();
inline const QString DateRange = QStringLiteral(" لطفا محدوده تاريخ را صحيح وارد كنيد ");
inline const QString TotalsBox = QStringLiteral(" محاسبه سرجمع معرفي ");
// Calculating and Saving stand in for TotalsBox on the list window's check box while totals or
// numbering run.
inline const QString Calculating = QStringLiteral(" در حال محاسبه ... ");
inline const QString Saving = QStringLiteral(" در حال ثبت ... ");
inline const QString NumberingQuestion = QStringLiteral(" آيا شماره رديف اتوماتيك ايجاد شود ؟ ");
inline const QString ListDeleteQuestion = QStringLiteral("  آيا مطمئن هستيد معرفي حذف شود ؟ ");

}  // namespace clinic::insurance::referrals::msg
