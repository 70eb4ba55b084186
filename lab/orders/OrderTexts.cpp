/*
 * Supplies the fixed Persian questions and notices for working with orders. The functions keep no
 * state and show nothing themselves; a caller gets the text and decides where it appears.
 */
#include "lab/orders/LabOrders.h"
#include "core/auth/NoRight.h"

namespace clinic::lab::orders {

QString addQuestion() { return QStringLiteral("  آيا مورد جديد اضافه شود ؟ "); }
QString editQuestion() { return QStringLiteral("  آيا مورد ويرايش شود ؟  "); }
QString deleteQuestion() { return QStringLiteral(" آيا مورد فوق حذف گردد ؟  "); }
QString saveQuestion() { return QStringLiteral(" آيا مورد ذخيره شود ؟ "); }
// Passes on the program's shared refusal text, so the wording stays the same here as elsewhere.
QString notPermittedText() { return noRightText(); }
QString noTariffRowText() { return QStringLiteral(".  براي رديف مورد نظر ركوردي پيدا نشد  "); }
// Starts with the missing-tariff notice and adds a second line saying that no insurer is chosen,
// so a change to noTariffRowText changes this message too.
QString noInsurerText() {
    return noTariffRowText() + QStringLiteral("\n\r") + QStringLiteral(" بيمه نسخه انتخاب نشده است؛ لطفا ابتدا بيمه را انتخاب نمائيد ");
}
QString repriceQuestion() { return QStringLiteral(" آيا محاسبه  قيمت براي بيمه جديد انجام شود ؟ "); }
QString duplicateTestText() { return QStringLiteral(" اين آزمايش قبلا در اين پذيرش ثبت شده است "); }
QString dropResultsQuestion() {
    return QStringLiteral(" نتيجه آزمايش قبلي وارد شده است . آيا نتايج آن حذف و آزمايش جديد ثبت شود ؟ ");
}
// QString::number writes the count in Latin digits, and it stands first in the string, before the
// Persian words.
QString fileNumberCountText(qint64 count) {
    return QString::number(count) + QStringLiteral("  تعداد مراجعات شماره پرونده فوق    ");
}
QString sharedInsuranceNumberText() {
    return QStringLiteral("  در جدول بيماران بيشتر از يك بيمار با اين شماره بيمه وجود دارد  ");
}
QString firstCodeText() { return QStringLiteral(". لطفا") + '"' + QStringLiteral(" با نظر مديريت اولين كد را وارد نمائيد "); }
QString notAnOrderText() { return QStringLiteral(" اين نسخه پذيرش آزمايشگاه نيست "); }
QString orderMissingText() { return QStringLiteral(" پذيرش مورد نظر پيدا نشد "); }

}  // namespace clinic::lab::orders
