#pragma once
// Booking payments (debits) and receipts (credits) against parties by hand: the rules of the
// entry window without the window. Rights are checked here; amounts of 0 or less are
// refused; a party's detail code is text everywhere it is compared.
#include "accounts/ledger/Ledger.h"
#include "core/db/Conditions.h"
#include <QString>
#include <vector>
#include <optional>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

namespace ledger {

enum class Side { Debit, Credit };

QString noRightText();   // " عدم مجوز "
QString badDateText();   // a booking date that is not a day of the calendar

// The window's side from Bed_Bes_Bedehkar (absent: debit, as the payment command sets it).
Side sideOf(const AppState& state);

// Throws InputError(" عدم مجوز ") without the right.
void requireOpen(const AppState& state);     // AB_Hesabdari
void requireInsert(const AppState& state);   // AB_insert_hesab
void requireEdit(const AppState& state);     // AB_edit_hesab
void requireDelete(const AppState& state);   // AB_del_hesab

// A new manual row: the working date, the party picked last, payment kind 1, heading 1.
// Checks the insert right.
LedgerRow newManualRow(const AppState& state);

// The amount typed into the side's box: empty, zero, negative or not an amount is refused
// with the amount message (InputError).
Money amountOf(const QString& typed);
// The refusal of an amount too large to keep, naming the largest one.
QString amountTooLargeText();

// Stores a manual row of this side (new when row.id is 0, else an edit of that row): the
// side's amount must be above 0 and the other side is written as 0; the date must be a day. New rows need the
// insert right, edits the edit right and are stamped with the editing user and time.
// An edit over a row another workstation changed or deleted since it was read throws
// StaleRowError. Returns the row's ID.
qint64 saveManualRow(Database& db, const AppState& state, Side side, LedgerRow row);

// Deletes a row (delete right). False when it was already gone; StaleRowError when it
// changed since it was read at that version.
bool deleteRow(Database& db, const AppState& state, qint64 id, std::optional<qint64> version = std::nullopt);

// Sets the not-shown-in-breakdowns flag of a row (edit right).
void setHiddenFromBreakdown(Database& db, const AppState& state, qint64 id, bool hidden);

// The party's name and its own not-shown flag, by detail code (text).
struct Party {
    bool found = false;
    QString name;
    bool hiddenFromBreakdown = false;
};
Party partyOf(Database& db, const QString& codeTafzil);
// The parties that have a detail code, by name: the party name list of the entry panel.
struct PartyName {
    QString codeTafzil;
    QString name;
};
std::vector<PartyName> partyNames(Database& db);

// The rows' lists. Each row carries its looked-up names: name_hesab (party), name_pay,
// name_babat, name_babat_item, name_user_insert.
// "SELECT h.*, <the names> FROM hesab h": the lists' columns, for a caller to add its
// conditions and order to.
QString selectList(Database& db);
Rows openingList(Database& db, Side side);   // the 1000 newest of the side
Rows allRows(Database& db, Side side);       // every row of the side by date
Row listRow(Database& db, qint64 id);        // one row as the lists show it

struct Filter {
    QString fromDate, toDate;   // "yyyy/mm/dd"
    QString codeTafzil;
    qint64 codePay = 0;         // 0: any
    qint64 codeBabat = 0;       // 0: any
    QString sharh;              // part of the description
};
// The filter's conditions on `hesab h`, each " AND ..." with its bound values.
Conditions conditionsOf(const Filter& f);
Rows search(Database& db, Side side, const Filter& f);
// The caption of a search with both dates, else empty.
QString periodCaption(const Filter& f);
QString openingCaption(Side side);
QString searchCaption(Side side, int count);
QString allCaption();

// Hands a debit row over to its credit: acts only for a row with a voucher number and a
// debit above 0; stores the voucher's debit total on the row's date, the date, the number
// and the description in the hand-over values. False when it does not act.
bool handOverToCredit(Database& db, AppState& state, const LedgerRow& debit);

// What the credit window does when it opens with hand-over values: the voucher's rows
// (listed), and the credit row to complete when the voucher has rows. The values are
// cleared once read, so a later credit window does not offer the same row again.
struct CreditFromDebit {
    bool active = false;               // there were hand-over values
    Rows voucherRows;
    std::optional<LedgerRow> credit;   // present when the voucher has rows
};
CreditFromDebit takeHandOver(Database& db, AppState& state);
QString creditAddedText();   // " اضافه شدن سند بستانكار "

}  // namespace ledger

}  // namespace clinic::accounts
