#pragma once
// A further payment on a saved line ("پرداختی:"): the amount and kind typed in the small
// payment dialog become a payment-only line of the same patient, insurer, department,
// doctor and assistant, written as the desk writes a new line (its numbers, balance copies
// and what follows a save: registers, receipt).
#include "reception/admission/VisitSave.h"

namespace clinic::reception::admission {

namespace msg {
QString noSavedLine();     // " رکورد ثبت شده ای جهت ادامه دریافت وجود ندارد "
QString noPermission();    // " No Permission"
QString noRefundRight();   // a negative payment without the right to refund any receipt
QString received();        // the line's description "  دریافت  "
}  // namespace msg

// What the payment dialog hands back when it closes.
struct Payment {
    Money amount;
    qint64 codePay = 0;
};

// Before the dialog: the right to add lines, and a saved line of a patient to continue
// from while no line is being typed. Empty: the dialog may open.
QString continueReceiptRefusal(const DeskContext& ctx, bool lineBeingTyped, const reception::visit::VisitLine& current);

// After the dialog. An amount or kind of 0 writes nothing (nullopt). A negative amount
// (money handed back) also needs ab_esterdad_paziresh_all: refused otherwise. The picker
// hand-back values take the current line's codes (they keep them afterwards).
std::optional<SaveOutcome> Continue_Receipt(DeskContext& ctx, const reception::visit::VisitLine& current, const Payment& p);

// The payment line itself, unsaved (for the write above).
reception::visit::VisitLine receiptLine(DeskContext& ctx, const reception::visit::VisitLine& current, const Payment& p);

// Entering the payment-kind box: a new line's kind follows its paid amount (1 when above
// 0, else 0); an edited line keeps its kind.
void payKindOnEnter(reception::visit::VisitLine& line, bool inserting);

}  // namespace clinic::reception::admission
