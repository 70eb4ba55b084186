#pragma once
// What the patient paid at the pharmacy counter, as the other desks record money taken: a
// visit line of its own (no service, cash, r_bes = the sheet's paid amount) that the sheet
// points to. The patient's balance, the debtor lists, the cash-desk figures, the daily cash
// report, the daily income posting and the vouchers all sum visit lines, so each counts the
// sheet's payment once, by its own rule. The line is not one of the sheet's drug lines: it
// carries no sheet number, so the sheet's totals and the insurers' lists never see it.
#include "core/db/Database.h"

namespace clinic {
struct AppState;
}

namespace clinic::warehouse::pharmacy {

// " پرداخت داروخانه ": the payment line's description.
QString paymentText();

// Brings the sheet's payment line in step with the sheet as stored now, inside the caller's
// transaction: written when the sheet has a paid amount, moved with its patient, doctor,
// date and amount, removed when the amount is 0; the writer's login stamps at every change,
// as on the drug lines. The balance copies of the sheet's patient (and of `formerPatient`,
// when the sheet changed hands) follow.
void syncPayment(Database& db, const AppState& state, qint64 code_noskheh, qint64 formerPatient = 0);

// Removes the sheet's payment line (the sheet is being deleted); returns its patient, 0 for none.
qint64 removePayment(Database& db, qint64 code_noskheh);

// The code of the sheet's payment line, 0 for none.
qint64 paymentLine(Database& db, qint64 code_noskheh);

}  // namespace clinic::warehouse::pharmacy
