/*
 * Holds the right names that are looked up in the application state and the texts that the prompts
 * show. The episode code checks a right and picks the matching text from here, so both stay the
 * same wherever they are used.
 */
#pragma once
// The questions, messages and rights of the inpatient windows, in the system's own words.
#include "core/auth/NoRight.h"
#include <QString>

namespace clinic::insurance::inpatient {

namespace right {
inline constexpr const char* View = "ab_View_bastari";
inline constexpr const char* Insert = "ab_Insert_bastari";
inline constexpr const char* Edit = "ab_edit_bastari";
inline constexpr const char* Delete = "ab_Del_Bastari";
}  // namespace right

namespace msg {
// newEpisode asks this first and checks the insert right only after a Yes, so a user without the
// right sees the question and then NoAddRight.
inline const QString AskAdd = QStringLiteral("  آيا بستري جديد اضافه شود ؟ ");
inline const QString NoAddRight = QStringLiteral(" شما مجوز  اضافه كرد نداريد ");
inline const QString AskSave = QStringLiteral("  آيا مشخصات بستري ذخيره شود ؟ ");
// editRefusal returns this text to refuse and an empty one to permit, so it must not be empty.
inline const QString NoEditRight = QStringLiteral("  عدم مجوز ويرايش ");
inline const QString AskEdit = QStringLiteral(" آيا مشخصات بستري ويرايش شود ؟ ");
inline const QString NoRight = clinic::noRightText();
inline const QString AskDelete = QStringLiteral("  آيا مورد حذف شود  ");
inline const QString ChooseType = QStringLiteral(" لطفا نوع بستري را انتخاب نمائيد ");
inline const QString AskRemoveAll = QStringLiteral(" آيا همه درمانهاي اين بستري حذف شود ؟ ");
inline const QString InvalidType = QStringLiteral(" كد بستري معتبر نمي باشد ");
inline const QString AskNewItem = QStringLiteral(" آيا مورد جديد اضافه شود ؟ ");
inline const QString NoService = QStringLiteral(" درماني انتخاب نشد ");
inline const QString SaveEpisodeFirst = QStringLiteral(" ابتدا مشخصات بستري را ذخيره نمائيد ");
// The type's name stands in the middle of the sentence, hence a function instead of a constant.
inline QString askAddStandard(const QString& typeName) {
    return QStringLiteral("  آيا درمانهاي بستري   ") + typeName + QStringLiteral("    اضافه شود ؟  ");
}
}  // namespace msg

}  // namespace clinic::insurance::inpatient
