#pragma once
// What a patient paid at the counter of a desk that keeps its sheets' money on the sheet (the
// pharmacy, the laboratory) is a visit line of its own, pointed to by the sheet
// (noskhehha.code_morajeh_pardakht): no service, cash, r_bes = the sheet's paid amount, no
// sheet number. The patient's balance, the debtor lists, the cash-desk figures, the daily cash
// report and the vouchers all sum visit lines, so each counts the payment once. The sheet's
// desk keeps it in step with the sheet; every other desk that deletes a sheet takes the line
// with it, and no desk edits or deletes the line on its own, or the sheet and the patient's
// balance would disagree.
#include "core/db/Database.h"

namespace clinic {
struct AppState;
}

namespace clinic::reception::visit {

// Brings what was paid for the sheet in step with the sheet as stored now, inside the caller's
// transaction. While the payment line is of the working day and nothing was refunded or added
// since, the counter is still taking the money: the line is written when the sheet has a paid
// amount (description `text`, department `department`), moved with its patient, doctor, date
// and amount (an edit stamped as one, a lowering audited under `auditSystem`), removed when
// the amount is 0. Afterwards money taken stays as taken: a lower paid amount writes a refund
// line of its own on the working day (negative r_bes, the refund payment kind, audited), a
// higher one a payment line of its own; both name the sheet (records::sheet::kPaymentOf) and
// follow its patient and doctor. The balance copies of the sheet's patient (and of
// `formerPatient`, when the sheet changed hands) follow.
void syncSheetPayment(Database& db, const AppState& state, qint64 code_noskheh, const QString& text,
                      qint64 department, int auditSystem, qint64 formerPatient = 0);

// The sheet's paid amount as its payment line and its refunds and later payments carry it, as an SQL expression over the
// sheet's alias (0 for a sheet without one): the paid figure of a sheet whose lines carry none.
QString sheetPaymentPaidExpression(const QString& sheetAlias);

// True when the visit line carries a sheet's payment, or a refund or later payment of it.
bool isSheetPayment(Database& db, qint64 code_morajeh);

// The condition, on a visit list whose alias is m, that leaves a sheet's payment line out
// (for commands over a whole list, so the rule is not asked line by line).
QString notSheetPaymentCondition();

// Removes the sheet's payment line, with its refunds and later payments, inside the caller's transaction; returns the line's
// patient (0 for none), whose balance copies the caller brings up to date.
qint64 removeSheetPayment(Database& db, qint64 code_noskheh);

}  // namespace clinic::reception::visit
