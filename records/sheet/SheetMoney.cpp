#include "records/sheet/SheetMoney.h"

namespace clinic::records::sheet {

Money payable(Money patientShares, Money addition, Money discount) { return patientShares + addition - discount; }

Money linePayable(Money r_bimar, Money r_mabeh, Money r_takhfif) { return payable(r_bimar, r_mabeh, r_takhfif); }

QString payableSql(const QString& patientShares, const QString& addition, const QString& discount) {
    return QStringLiteral("(COALESCE(%1, 0) + COALESCE(%2, 0) - COALESCE(%3, 0))").arg(patientShares, addition, discount);
}

QString paymentLineOf(const QString& line, const QString& sheet) {
    return QStringLiteral("((%2.code_morajeh_pardakht <> 0 AND %1.code_morajeh = %2.code_morajeh_pardakht) OR"
                          " (%2.code_noskheh <> 0 AND %1.%3 <> 0 AND %1.%3 = %2.code_noskheh))")
        .arg(line, sheet, QString::fromLatin1(kPaymentOf));
}

}  // namespace clinic::records::sheet
