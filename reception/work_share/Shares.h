#pragma once
// What a doctor or an assistant is paid of the work listed: a percentage of the paid and of
// the insured totals, less the dental-laboratory charges of the period. Exact money
// throughout; the percentage may carry a fraction (12.5).
#include "core/money/Money.h"
#include "reception/visit/VisitListQuery.h"

#include <QHash>

namespace clinic::reception::workshare {

struct ShareAmounts {
    double percent = 0;
    Money paid, insured, lab;           // B, I, L
    Money paidShare, insuredShare, payable;
    Money total() const { return paid + insured; }   // "كل كاركرد"
};

// paid share = p·B/100, insured share = p·I/100, payable = p·(I+B−L)/100, each exact to the
// fourth decimal.
ShareAmounts computeShares(double percent, Money paid, Money insured, Money lab);

// The paid (r_bes) and insured (r_bimeh) totals of the lines under the filter, exact.
struct PaidAndInsured {
    Money paid, insured;
};
PaidAndInsured paidAndInsured(Database& db, const Conditions& filter);

// Dental-laboratory charges of the doctor (and of the assistant when its code is above 0;
// a doctor code of 0 deducts nothing) on finished, invoiced and
// posted orders whose delivery date falls in the range. Dentistry keeps the laboratory and
// answers these on this connection; 0 while it is not built.
Money labDeduction(Database& db, qint64 pezeshk, qint64 dastyar, const QString& from, const QString& to);

// The same charges per doctor, the order's alarm date in the range (the doctors' workbook),
// or its delivery date (the summary of doctors and its desktop copy).
enum class LabDate { Alarm, Delivery };
QHash<qint64, Money> labByDoctor(Database& db, const QString& from, const QString& to, LabDate by = LabDate::Alarm);

// The person's percentage; found is false when the person's row is missing.
struct Percent {
    bool found = false;
    double value = 0;
};
Percent doctorPercent(Database& db, qint64 code_pezeshk);
Percent assistantPercent(Database& db, qint64 code_dastyar);

}  // namespace clinic::reception::workshare
