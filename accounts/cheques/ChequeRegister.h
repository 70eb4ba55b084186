#pragma once
#include "core/module/DueCheques.h"
// The cheque register: cheques the centre receives or writes, with bank, due date, payee,
// party, kind and status. The status is an ordinary column the user edits; no history.
#include "accounts/registers/RegisterStore.h"

namespace clinic::accounts::cheques {

const accounts::registers::RegisterKind& kind();

// The search page's boxes and choices (0: any). They stay in the window.
struct ChequeSearch {
    QString tarikhFrom, tarikhTo, sarresidFrom, sarresidTo;
    QString id;
    qint64 codeVazeiat = 0;
    qint64 codeNoa = 0;
    QString sharh, shomarehSanad, vajh;
};
accounts::registers::Clause searchClause(const ChequeSearch& s);

// The cheque of a visit paid by cheque, prepared for the user to complete: the visit's one
// cheque (its bank data kept) or a new row; kind and status 1, the note names the payer.
accounts::registers::RegisterRow chequeForVisit(Database& db, const AppState& state, qint64 codeMorajeh, const Money& amount);

// The party's name when the parties register exists; empty otherwise.
QString partyName(Database& db, qint64 codeMoshtari);

// How many cheques fall due on the date (the alarm after login). Traced.
int dueOn(Database& db, const AppState& state, const QString& tarikh);

// The cheques of a positive amount falling due from..to (bounds included), by due date.
modules::DueCheques dueBetween(Database& db, const QString& from, const QString& to);

// Payee names kept for the payee picker.
Rows payees(Database& db);
qint64 addPayee(Database& db, const QString& name);
void renamePayee(Database& db, qint64 code, const QString& name);
void deletePayee(Database& db, qint64 code);

}  // namespace clinic::accounts::cheques
