#pragma once
// The image bank's own texts, as the users know them (odd spacing included).
#include <QString>
#include "core/auth/NoRight.h"

namespace clinic::patients::imagebank::texts {

inline const QString Caption = QStringLiteral("تصاوير بيماران");
inline const QString NoRight = clinic::noRightText();
inline const QString Saved = QStringLiteral(". ذخيره شد ");
inline const QString Cancelled = QStringLiteral(".  تغييرات لغو گرديد ");
inline const QString ReplaceQuestion = QStringLiteral("? آيا تصوير ديگري مي خواهيد جايگزين كنيد  ");
inline const QString DeleteQuestion = QStringLiteral("  آيا ركورد فوق حذف شود ؟ ");
inline const QString DateAfterToday = QStringLiteral(" تاریخ بزرگتر از تاریخ روز است ");
inline const QString DateWrong = QStringLiteral("تاریخ اشتباه");
inline const QString ManyRows =
    QStringLiteral(" تعداد رکوردها بیشتر از 100 مورد میباشد و ممکن است زمان زیادی طول بکشد ");
inline const QString NoVisitRight = QStringLiteral("no permission   ab_insert_image or ab_edit_image ");
inline const QString NoVisitEditRight = QStringLiteral("no permission ab_edit_image ");
inline const QString NoCameraPatient = QStringLiteral(" selected code_bimar=0");
inline const QString NothingTicked = QStringLiteral("  هیچ عکسی برای چاپ انتخاب نشده  است ");
inline const QString TickedTrace = QStringLiteral(" لیست عکسهای انتخاب شده ");
inline const QString NoTemplate = QStringLiteral(" There is no file  :  ");
// A code box holding something other than a number is refused here, before it reaches a
// query, so the user learns which box is wrong.
inline const QString CodeNotNumber = QStringLiteral(" كد بايد عدد باشد : ");
inline const QString SlideSeconds = QStringLiteral(" زمان اسلايد شو را به ثانيه و عدد صحيح وارد كنيد ");
inline const QString NotAPicture = QStringLiteral(" فايل انتخاب شده تصوير قابل خواندن نيست ");

// " تصاوير بيماران  " + count + "  مورد  "
inline QString listCaption(int rows) {
    return QStringLiteral(" تصاوير بيماران  ") + QString::number(rows) + QStringLiteral("  مورد  ");
}

}  // namespace clinic::patients::imagebank::texts
