/*
 * Joins message pieces into one string and trims just the finished text, so doubled blanks inside
 * it stay.
 */
#include "patients/messages/MessageTexts.h"
#include "core/lookup/Lookups.h"

namespace clinic::patients {

namespace {
QString spaced(const QString& prefix) { return prefix.isEmpty() ? prefix : prefix + " "; }
}  // namespace

QString namePart(int choice, qint64 codeGens, const QString& full) {
    switch (NamePrefix(choice)) {
    case NamePrefix::Name: return full;
    case NamePrefix::Courtesy:
        // Each title brings its own leading blank, so two blanks stand between a non-empty prefix
        // and the title; without a prefix the final trim removes it. A sex of 0 or 3 gets the bare
        // full name.
        if (codeGens == 1) return QStringLiteral(" جناب آقاي ") + full;
        if (codeGens == 2) return QStringLiteral(" سركار خانم ") + full;
        if (codeGens < 0) return {};
        return full;
    case NamePrefix::None: break;
    }
    return {};
}

QString bulkMessageText(const QString& prefix, const QString& namePart, const QString& body) {
    return (spaced(prefix) + namePart + " " + body).trimmed();
}

QString creditMessageText(const QString& prefix, const QString& namePart, const Money& amount,
                          const QString& moneyUnit, const QString& body) {
    return (spaced(prefix) + namePart + QStringLiteral(" مبلغ :") + Ragham_Bandi(amount.toPlainText()) + " " +
            moneyUnit + " " + " " + body)
        .trimmed();
}

}  // namespace clinic::patients
