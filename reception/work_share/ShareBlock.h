#pragma once
// The block printed under a work-share list and under the date summary with a doctor:
// total work, laboratory charges, and the three lines paid × p %= share, insured × p %= share,
// (total _ laboratory) × p %= payable.
#include "reception/work_share/Shares.h"

#include <QStringList>

namespace clinic::reception::workshare {

// grouped: amounts with digit grouping (the doctor's prints), else their plain text.
QString shareBlockHtml(const ShareAmounts& a, bool grouped);
// A row of signature boxes.
QString signaturesHtml(const QStringList& captions);

}  // namespace clinic::reception::workshare
