#pragma once
// The money of a sheet that keeps what its patient owes on the sheet (the pharmacy's sheets,
// the laboratory's orders): one payable rule for the desk that writes the sheet, for its
// lines, for the registry that totals sheets again and so for every figure that sums them,
// and the visit lines that carry the money its patient paid for it.
//
// The payable is the patient's share of every line, free lines included, plus the sheet's
// addition less its discount. The subsidy and the supplementary insurer's shares are claimed
// from those payers, not taken off the patient's share. A line adds to that payable its own
// patient share plus its addition less its discount, so a sheet's lines add up to its payable
// until an addition or a discount is typed on the sheet itself.
#include "core/money/Money.h"
#include <QString>

namespace clinic::records::sheet {

Money payable(Money patientShares, Money addition, Money discount);
Money linePayable(Money r_bimar, Money r_mabeh, Money r_takhfif);

// The same rule in SQL, over three SQL expressions (a NULL counts 0).
QString payableSql(const QString& patientShares, const QString& addition, const QString& discount);

// morajeat.code_noskheh_pardakht: on a line that changed what was paid for a sheet after its
// payment line was written (a refund of a return, a later payment), the sheet's code; 0 on
// every other line.
inline constexpr const char* kPaymentOf = "code_noskheh_pardakht";

// The condition that visit line alias `line` carries money paid for sheet alias `sheet`: its
// payment line (noskhehha.code_morajeh_pardakht) or a later refund or payment of it.
QString paymentLineOf(const QString& line, const QString& sheet);

}  // namespace clinic::records::sheet
