#pragma once
// Refunding a receipt (one visit line): the line stays for the record with every amount 0,
// marked refunded and frozen against later change. What was received is kept in the audit
// row written with the refund, so no amount is lost.
#include "reception/admission/DeskContext.h"
#include "reception/visit/VisitLine.h"

namespace clinic::reception::admission {

namespace msg {
QString alreadyDone();                    // " رکورد  از قبل استرداد شده یا ثبت دائم شده است "
QString question(qint64 codeMorajeh);     // "  آيا قبض شماره   " code "  استرداد گردد "
QString done(qint64 codeMorajeh);         // "  قبض شماره  " code "  استرداد گرديد "
QString noRight();                        // " عدم مجوز "
}  // namespace msg

// Before the question: refunded or permanent already.
bool refundedOrPermanent(const reception::visit::VisitLine& line);
// After the question: ab_esterdad_ghabz_paziresh for one's own lines, or
// ab_esterdad_paziresh_all for any. Empty: allowed.
QString refundRefusal(const DeskContext& ctx, const reception::visit::VisitLine& line);

// The refund itself, in one transaction under the patient's lock: the line is read again
// (a line changed or refunded elsewhere since it was read throws StaleRowError / refuses),
// zeroed and frozen, its old amounts audited, the patient's balance copies brought up to
// date. Returns false when the line was refunded or made permanent meanwhile.
bool refundLine(DeskContext& ctx, const reception::visit::VisitLine& line);

}  // namespace clinic::reception::admission
