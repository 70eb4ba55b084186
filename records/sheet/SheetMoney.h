#pragma once
// The money of a sheet that keeps what its patient owes on the sheet (the pharmacy's sheets,
// the laboratory's orders): one payable rule for the desk that writes the sheet, for its
// lines, for the registry that totals sheets again and so for every figure that sums them,
// and the visit lines that carry the money its patient paid for it.
//
// A line's payable is its free price less what the insurer, the subsidy and the
// supplementary insurer pay for it, plus its addition less its discount. The sheet's payable
// is its lines' shares (their payables without their own addition and discount) plus the
// sheet's addition less its discount; the sheet's addition and discount start as its lines'
// sums, so a sheet's lines add up to its payable until an addition or a discount is typed on
// the sheet itself.
#include "core/money/Money.h"
#include <QString>

namespace clinic::records::sheet {

// What a line leaves to its patient before its addition and discount.
Money lineShare(Money r_azad, Money r_bimeh, Money r_yaraneh, Money r_mokammel);
// r_azad − r_bimeh − r_takhfif − r_yaraneh − r_mokammel + r_mabeh.
Money linePayable(Money r_azad, Money r_bimeh, Money r_yaraneh, Money r_mokammel, Money r_mabeh, Money r_takhfif);
// The sheet's payable from its lines' shares (lineShare summed) and its own addition and discount.
Money payable(Money lineShares, Money addition, Money discount);

// lineShare over visit line alias `line` in SQL (a NULL counts 0), for summing.
QString lineShareSql(const QString& line);
// The same payable rule in SQL, over three SQL expressions (a NULL counts 0).
QString payableSql(const QString& lineShares, const QString& addition, const QString& discount);

// morajeat.code_noskheh_pardakht: on a line that changed what was paid for a sheet after its
// payment line was written (a refund of a return, a later payment), the sheet's code; 0 on
// every other line.
inline constexpr const char* kPaymentOf = "code_noskheh_pardakht";

// The condition that visit line alias `line` carries money paid for sheet alias `sheet`: its
// payment line (noskhehha.code_morajeh_pardakht) or a later refund or payment of it.
QString paymentLineOf(const QString& line, const QString& sheet);

}  // namespace clinic::records::sheet
