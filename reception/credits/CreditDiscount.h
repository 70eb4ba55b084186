#pragma once
// The credit discount: a patient who owes nothing earns a percentage of what he paid under
// the credit insurer since his last credit (the first time: what he paid above a threshold),
// booked, after a question, as a credit line.
#include "reception/credits/CreditLine.h"

namespace clinic::reception::credits {

// What the discount comes to, before anything is asked or written.
struct CreditDiscount {
    bool allowed = false;   // switched on, card rule met, no debt
    Money debt;
    QString last;           // date of the last credit line, else the start date; empty: first credit
    Money paid;             // payments under the credit insurer counted
    Money threshold;        // deducted on the first credit only
    qint64 percent = 0;
    Money credit;           // whole amount, 0 when nothing is due
    bool first() const { return last.isEmpty(); }
};

// Reads the settings as stored now and computes the discount (traced).
CreditDiscount computeCreditDiscount(admission::DeskContext& ctx, qint64 codeBimar);

// Add_Record_Takhfif_Etebari: computes, asks, books the line through the visit writer,
// clears the card identification and reports. Returns the booked line's code, 0 if none.
qint64 Add_Record_Takhfif_Etebari(admission::DeskContext& ctx, qint64 codeBimar, const Prompts& prompts);

// The texts of the routine.
QString creditQuestion(Money credit);
QString creditBookedMessage(const CreditDiscount& d);
QString creditSharh(const QString& tarikh);

// Whether the credit discount follows a saved line on its own (the after-save chain and the
// cash desk): the line has a patient, is no credit line itself, and both switches are on.
bool creditFollowsLine(const admission::DeskSettings& s, qint64 codeBimar, qint64 codeDarman);

}  // namespace clinic::reception::credits
