#pragma once
// A pharmacy sheet's payment is a visit line of its own, pointed to by the sheet
// (noskhehha.code_morajeh_pardakht). The pharmacy keeps it in step with the sheet; every
// other desk that deletes a sheet takes the line with it, and no desk edits or deletes the
// line on its own, or the sheet and the patient's balance would disagree.
#include "core/db/Database.h"

namespace clinic::reception::visit {

// True when the visit line carries a pharmacy sheet's payment.
bool isSheetPayment(Database& db, qint64 code_morajeh);

// The condition, on a visit list whose alias is m, that leaves a sheet's payment line out
// (for commands over a whole list, so the rule is not asked line by line).
QString notSheetPaymentCondition();

// Removes the sheet's payment line inside the caller's transaction; returns the line's
// patient (0 for none), whose balance copies the caller brings up to date.
qint64 removeSheetPayment(Database& db, qint64 code_noskheh);

}  // namespace clinic::reception::visit
