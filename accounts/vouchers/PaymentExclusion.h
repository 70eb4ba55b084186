#pragma once
// The payment kinds left out of the vouchers (settingc.code_pay_adam_mohasebe_hesabdari).
// The setting holds kind numbers ("3" or "3,4"); the older form, a condition such as
// " and code_pay<>3 and code_pay<>4", is read as the same list. Anything else is refused,
// naming the setting, rather than pasted into a statement.
#include <QList>
#include <QString>
#include <QVariantList>

namespace clinic {
class Database;
}

namespace clinic::accounts::vouchers {

inline const QString kExclusionSetting = QStringLiteral("code_pay_adam_mohasebe_hesabdari");

struct PaymentExclusion {
    QList<int> kinds;
    QString refusal;   // not empty: the setting could not be read as payment kinds
    bool ok() const { return refusal.isEmpty(); }
    // " AND code_pay NOT IN (?,?)" (empty with no kinds) and its values, to append to a
    // statement over the visit lines.
    QString condition(const QString& column = QStringLiteral("code_pay")) const;
    QVariantList params() const;
};

PaymentExclusion parsePaymentExclusion(const QString& setting);
PaymentExclusion readPaymentExclusion(Database& db);

}  // namespace clinic::accounts::vouchers
