/*
 * Turns the setting of excluded payment kinds into a bound SQL condition. Check ok() before using
 * condition(): a refused setting leaves kinds empty, which would exclude nothing.
 */
#include "accounts/vouchers/PaymentExclusion.h"
#include "core/text/Digits.h"
#include "core/settings/SettingsReaders.h"

#include <QRegularExpression>

namespace clinic::accounts::vouchers {

// The column name goes into the SQL as given, so it must come from the program; params() supplies
// one value per placeholder, in the same order.
QString PaymentExclusion::condition(const QString& column) const {
    if (kinds.isEmpty()) return {};
    return " AND " + column + " NOT IN (" + QStringList(kinds.size(), QStringLiteral("?")).join(',') + ")";
}

QVariantList PaymentExclusion::params() const {
    QVariantList out;
    for (int k : kinds) out << k;
    return out;
}

PaymentExclusion parsePaymentExclusion(const QString& setting) {
    PaymentExclusion e;
    // The kinds may be typed in Persian digits, as the rest of the settings.
    const QString text = toLatinDigits(setting).trimmed();
    if (text.isEmpty()) return e;
    // Both patterns are anchored to the whole text, so "3, 4" passes but "3 or 4" is refused.
    static const QRegularExpression list(QStringLiteral("^\\d+(\\s*[,،\\s]\\s*\\d+)*$"));
    static const QRegularExpression oldForm(
        QStringLiteral("^(\\s*and\\s+code_pay\\s*(<>|!=)\\s*\\d+\\s*)+$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number(QStringLiteral("\\d+"));
    if (list.match(text).hasMatch() || oldForm.match(text).hasMatch()) {
        // The older form has no digits outside its kind numbers, so one scan serves both; "3,3,4"
        // gives 3 and 4.
        for (auto it = number.globalMatch(text); it.hasNext();) {
            bool ok = false;
            const int k = it.next().captured().toInt(&ok);
            if (!ok) break;
            if (!e.kinds.contains(k)) e.kinds << k;
        }
        if (!e.kinds.isEmpty()) return e;
        e.kinds.clear();
    }
    e.refusal = QStringLiteral("تنظیم %1 خوانا نیست (شماره نوع پرداخت‌ها، مانند 3,4): %2").arg(kExclusionSetting, text);
    return e;
}

PaymentExclusion readPaymentExclusion(Database& db) {
    return parsePaymentExclusion(settingText(db, "settingc", kExclusionSetting));
}

}  // namespace clinic::accounts::vouchers
