#include "reception/admission/AdmissionMessages.h"

namespace clinic::reception::admission::msg {

QString insurerCeiling(const QString& remaining) {
    return QStringLiteral("  مقدار بیمه بیشتر از سقف مجاز میباشد  \n\r مانده سقف بیمه  : ") + remaining +
           QStringLiteral("\n\r") + QStringLiteral(" مقدار سهم بیمه و مابه التفاوت تغییر خواهد کرد ");
}

QString periodCeiling(const QString& from, const QString& to, const QString& ceiling, const QString& remaining) {
    return "From [" + from + "] To [" + to + "]    Saghf Mojaz=" + ceiling + "     Mandeh=" + remaining;
}

QString notFinishedLimit(qint64 n) {
    return QStringLiteral(" عدم ثبت رکورد جدید  \n\r تعداد درمان های ناتمام بیش از حد مجاز است  \n\r") +
           QString::number(n);
}

QString creditLeft(const QString& question, const QString& credit) {
    return question.trimmed() + QStringLiteral("\n\nبا این کار پرداختی بیمار از بدهی او بیشتر می شود و بیمار ") +
           credit + QStringLiteral(" بستانکار می شود.");
}

}  // namespace clinic::reception::admission::msg
