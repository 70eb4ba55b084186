/*
 * Gives each message as a small function, so that the windows and the code that refuses an action
 * share one wording; the texts write yeh and kaf in their Arabic forms, so a search typed with
 * Persian letters misses them.
 */
#pragma once
// The messages and questions of the dental-laboratory windows, exactly as the desk shows them.
#include "core/auth/NoRight.h"
#include <QString>

namespace clinic::dental::lab::texts {

inline QString noRight() { return clinic::noRightText(); }
// Tariffs.
inline QString noLaboratory() { return QStringLiteral("  . هيچ لابراتواري در سيستم تعريف نشده است  "); }
// mayAdd answers with this when the laboratory code is below 1.
inline QString chooseLaboratoryFirst() { return QStringLiteral(".  ابتدا نام لابراتوار را انتخاب نمائبد   "); }
inline QString askNewTariff() { return QStringLiteral(" آيا تعرفه جديد ايجاد شود ؟ "); }
inline QString askSaveTariff() { return QStringLiteral(" آيا تعرفه مورد نظر ذخيره شود ؟ "); }
inline QString noRowToEdit() { return QStringLiteral("  عدم وجود ركورد جهت ويرايش  "); }
inline QString noRowToDelete() { return QStringLiteral(" عدم وجود ركورد جهت حذف "); }
inline QString askEdit() { return QStringLiteral("  آيا مورد ويرايش شود ؟  "); }
inline QString usedTariffWarning() { return QStringLiteral("  بعلت وجود تراكنش جهت ويرايش با سرپرست هماهنگي شود  "); }
// The warning above and its question in one string; the warning's words stand in both, so a change
// must be made twice.
inline QString usedTariffAsk() {
    return QStringLiteral("  بعلت وجود تراكنش جهت ويرايش با سرپرست هماهنگي شود   آيا ويرايش شود ؟ ");
}
inline QString askDeleteTariff() { return QStringLiteral("   تعرفه مورد نظر حذف شود  "); }
// deleteTariff refuses with this as soon as one order uses the tariff.
inline QString usedTariffNoDelete() { return QStringLiteral("  عدم مجوز حذف بعلت وجود تراكنش  "); }
// Orders.
inline QString askSave() { return QStringLiteral(" آيا مورد ذخيره شود ؟ "); }
inline QString askDelete() { return QStringLiteral("  آيا مورد حذف شود ؟  "); }
inline QString postedNoEdit() { return QStringLiteral("  عدم ويرايش بدليل ثبت سند حسابداري  "); }
inline QString postedNoDelete() { return QStringLiteral("  عدم حذف بدليل ثبت سند حسابداري  "); }
inline QString underConstruction() { return QStringLiteral(" در حال ساخت "); }
// Shown as the tooltip of the posting code box: that code must be back at 0 before the order can
// be posted again.
inline QString repostHint() { return QStringLiteral("جهت ثبت مجدد سند حسابداري بايد مقدار كد سند صفر باشد"); }
// Posting.
inline QString postingFilterRequired() {
    // The choices it names, alarm dates, laboratory, finished, unposted and invoiced, are the
    // columns of ix_labratvar_posting.
    return QStringLiteral("    مواردي كه حتما بايد انتخاب شوند : محدوده تاريخ الارم ،لابراتوار ، كار انجام شده، ثبت سند نشده ، داراي شماره فاكتور  ");
}
inline QString noRightOrFilter() { return QStringLiteral("  عدم مجوز يا اعمال شرايط جستجو "); }
inline QString posted() { return QStringLiteral(" ثبت سند انجام شد "); }
// Login alarm.
inline QString alarmCount() { return QStringLiteral("  تعداد موارد تاريخ الارم لابراتوا ر  "); }

}  // namespace clinic::dental::lab::texts
