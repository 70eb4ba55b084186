#pragma once
// The messages and questions of result entry, in one place for the window and the tests.
#include "core/auth/NoRight.h"
#include <QString>

namespace clinic::lab::results::texts {

inline QString noRight() { return clinic::noRightText(); }
inline QString noRightCatalogue() { return QStringLiteral("         عدم مجوز        "); }
inline QString noOrder() { return QStringLiteral("   براي شماره فوق ركوردي وجود ندارد  "); }
inline QString noPatientOrders() { return QStringLiteral("  هيچ ركوردي براي كد بيمار فوق پيدا نشد  "); }
inline QString printedCorrectly() { return QStringLiteral(" آيا چاپ صحيح انجام شد؟  "); }
inline QString orderNumberNotNumber(const QString& t) { return QStringLiteral(" «%1» عدد صحیح نیست ").arg(t); }
// A calculated value meets a result already typed: replacing it is asked first.
inline QString replaceWithCalculated(const QString& current, const QString& value) {
    return QStringLiteral(" نتيجه فعلي (%1) با مقدار محاسبه شده (%2) جايگزين شود ؟ ").arg(current, value);
}
inline QString missingOperand(const QString& item, const QString& operand) {
    return QStringLiteral(" محاسبه نتيجه %1 ممكن نيست : نتيجه عددي %2 ثبت نشده است ").arg(item, operand);
}
inline QString zeroDivisor(const QString& item, const QString& divisor) {
    return QStringLiteral(" محاسبه نتيجه %1 ممكن نيست : نتيجه %2 صفر است ").arg(item, divisor);
}

}  // namespace clinic::lab::results::texts
