#pragma once
// The pharmacy desk's own captions and messages, as the users know them.
#include "core/auth/NoRight.h"
#include <QString>

namespace clinic::warehouse::pharmacy::texts {

inline const QString Caption = QStringLiteral("داروخانه");
inline const QString AddQuestion = QStringLiteral("  آيا مورد جديد اضافه شود ؟ ");
inline const QString EditQuestion = QStringLiteral("  آيا مورد ويرايش شود ؟  ");
// Asked when the desk is closed while a sheet is being added or edited.
inline const QString SaveQuestion = QStringLiteral(" آيا مورد ذخيره شود ؟ ");
inline const QString DeleteQuestion = QStringLiteral(" آيا مورد فوق حذف گردد ؟  ");
inline const QString NoRight = clinic::noRightText();
inline const QString CatalogueNoRight = QStringLiteral("         عدم مجوز        ");
inline const QString SharedInsuranceNumber =
    QStringLiteral("  در جدول بيماران بيشتر از يك بيمار با اين شماره بيمه وجود دارد  ");
inline const QString FirstPatientCode = QStringLiteral(". لطفا\" با نظر مديريت اولين كد را وارد نمائيد ");
inline const QString BarCodeHint = QStringLiteral("Search  Radif <=4     Code Ertebat <=7    Barcode > 7  ");
inline const QString NewName = QStringLiteral("نام جديد ؟");
inline const QString NewFamily = QStringLiteral("نام خانوادگي ؟");
inline const QString InsuranceNumberPrompt = QStringLiteral("شماره بيمه ؟");
inline const QString SheetNumberPrompt = QStringLiteral("شماره پذيرش");
inline const QString ReportHint = QStringLiteral("جستجو و گزارش مديريتي");
// Not the desk's own words: the sound answers to what it used to let through.
inline const QString SheetMissing = QStringLiteral(" اين نسخه ديگر وجود ندارد ");
inline const QString CountNotWhole = QStringLiteral(" تعداد بايد عدد صحيح باشد ");
inline const QString AmountNotNumber = QStringLiteral(" مبلغ بايد عدد باشد ");

}  // namespace clinic::warehouse::pharmacy::texts
