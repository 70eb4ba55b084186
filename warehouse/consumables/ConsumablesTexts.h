/*
 * Holds the wording shared by the consumables windows, checks and prints, so a text is changed in
 * one place. Most are shown to the user, but one is also stored in the database.
 */
#pragma once
// The consumables store's own captions and messages, as the desk shows them.
#include "core/auth/NoRight.h"
#include <QString>

namespace clinic::warehouse::consumables::texts {
// Filled once from noRightText when the program initialises its globals, and not asked for again.
inline const QString NoRight = clinic::noRightText();
inline const QString AskAdd = QStringLiteral(" آيا مورد جديد اضافه شود ؟ ");
inline const QString AskEdit = QStringLiteral("  آيا مورد ويرايش شود ؟ ");
inline const QString AskDelete = QStringLiteral("  آيا مورد حذف شود ؟  ");
inline const QString AskSave = QStringLiteral("  ركورد فوق ذخيره شود ؟  ");
inline const QString AskCancel = QStringLiteral("  آيا مورد لغو شود ؟ ");
inline const QString NoLinkCode = QStringLiteral("  كد ارتباط انتخاب نشده است ");
// Sakht_Kardex_Daro writes this into Sharh of the derived rows. They are recognised by Tedad = 0
// and not by this text, so rewording it breaks no query; stored rows change at their code's next
// rebuild.
inline const QString DerivedSharh = QStringLiteral("  مصرف پذيرش ");
inline const QString DayDetailsAsk = QStringLiteral(" آيا نمايش ريز مصرف در تاريخ فوق ");
inline const QString EntriesTitle = QStringLiteral(" گزارش ورود دارو به پذيرش");
inline const QString CardTitle = QStringLiteral(" كاردكس دارو");
// Refusals of a save: the box is named so the user knows what to correct.
inline const QString Count = QStringLiteral("تعداد");
// Names the box for readCode, both in the search row and in the check before a save.
inline const QString Department = QStringLiteral("كد بخش");
inline const QString CountNotPositive = QStringLiteral(" تعداد باید بیشتر از صفر باشد ");
inline const QString UnknownLinkCode = QStringLiteral(" كد ارتباط در ليست كدهاي ارتباط نيست ");
inline const QString UnknownDepartment = QStringLiteral(" كد بخش تعریف نشده است ");
inline const QString BadDate = QStringLiteral(" تاريخ نادرست است ");
inline const QString BadExpiry = QStringLiteral(" تاريخ انقضا نادرست است ");
// Thrown by edit and remove when the row they are given has no count above 0.
inline const QString DerivedNotEditable = QStringLiteral(" رديف مصرف پذيرش از كاردكس ساخته مي شود و ويرايش نمي شود ");
}  // namespace clinic::warehouse::consumables::texts
