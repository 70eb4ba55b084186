/*
 * States one payable rule twice, in Money and as SQL text. The two forms must keep the same terms
 * and signs, or stored totals and computed ones drift apart.
 */
#include "records/sheet/SheetMoney.h"

namespace clinic::records::sheet {

Money lineShare(Money r_azad, Money r_bimeh, Money r_yaraneh, Money r_mokammel) {
    return r_azad - r_bimeh - r_yaraneh - r_mokammel;
}

// Free price 100 less 60, 10 and 5 leaves a share of 25; an addition of 5 and a discount of 2 make
// it 28.
Money linePayable(Money r_azad, Money r_bimeh, Money r_yaraneh, Money r_mokammel, Money r_mabeh, Money r_takhfif) {
    return payable(lineShare(r_azad, r_bimeh, r_yaraneh, r_mokammel), r_mabeh, r_takhfif);
}

Money payable(Money lineShares, Money addition, Money discount) { return lineShares + addition - discount; }

QString lineShareSql(const QString& line) {
    return QStringLiteral("(COALESCE(%1.r_azad, 0) - COALESCE(%1.r_bimeh, 0) - COALESCE(%1.r_yaraneh, 0)"
                          " - COALESCE(%1.r_mokammel, 0))")
        .arg(line);
}

QString payableSql(const QString& lineShares, const QString& addition, const QString& discount) {
    return QStringLiteral("(COALESCE(%1, 0) + COALESCE(%2, 0) - COALESCE(%3, 0))").arg(lineShares, addition, discount);
}

// Without the <> 0 tests, an unset code of 0 would match another 0.
QString paymentLineOf(const QString& line, const QString& sheet) {
    return QStringLiteral("((%2.code_morajeh_pardakht <> 0 AND %1.code_morajeh = %2.code_morajeh_pardakht) OR"
                          " (%2.code_noskheh <> 0 AND %1.%3 <> 0 AND %1.%3 = %2.code_noskheh))")
        .arg(line, sheet, QString::fromLatin1(kPaymentOf));
}

}  // namespace clinic::records::sheet
