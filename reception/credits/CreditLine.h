#pragma once
// The one pattern every credit follows: a visit line of the credited patient whose payable
// amount is minus the credit and whose discount is the credit, under the credit insurer,
// department and doctor of settinga, so the credit lowers the patient's balance.
// A single line goes through admission's visit writer as a routine's line (numbers, code
// ceiling, balance copies); many lines at once (birthdays, festival gifts) are one
// statement over the patients, numbered from the same code allocator.
#include "reception/admission/DeskContext.h"
#include "reception/visit/VisitLine.h"
#include "core/money/Money.h"
#include "core/prompts/Prompts.h"
#include <functional>

namespace clinic::reception::credits {

// The questions and messages of the credit routines; the program shows Yes/No and OK boxes,
// tests answer them.
using Prompts = prompting::Plain;

// The insurer, department and doctor every credit line carries.
struct CreditPayers {
    qint64 codeBimeh = 0, codeBakhsh = 0, codePezeshk = 0;
    static CreditPayers of(const admission::DeskSettings& s);
};

// A credit line of `credit` for the patient on the working date (a credit of 0 makes the
// marker line of a referral). `sharh` goes into sharh_darman (cut to the column).
visit::VisitLine creditLine(const admission::DeskContext& ctx, qint64 codeBimar, qint64 codeDarman, Money credit,
                            const QString& sharh);

// Writes the line through the visit writer with the window's Tag at 10 (the checks meant
// for a person stay out) and returns its code; 0 with `refusal` set when the writer refused.
qint64 bookLine(admission::DeskContext& ctx, visit::VisitLine& line, QString* refusal = nullptr);

// Credit lines for a set of patients in one statement. `patients` is a statement of the
// program's own text that selects code_bimar (aliased p) from bimaran, with '?' values in
// `params`. A patient that already has a line of the service on the date gets none, so a
// rerun books nothing. Runs inside the caller's transaction; returns the lines booked.
struct CreditSet {
    QString patients;
    QVariantList params;
    QString tarikh;
    qint64 codeDarman = 0;
    Money amount;
    QString sharhBefore, sharhAfter;   // sharh_darman and tozihat: before + [patient code +] after
    bool codeInSharh = false;
    QString tozihatBefore, tozihatAfter;
    qint64 codeUser = 0, codeShift = 0, codeShobeh = 0;
    CreditPayers payers;
    bool codesUp = true;               // settinga.auto_code_morajeh
    qint64 codeCeiling = 0;            // setting.hade_code_morajeh (0: none)
    // A patient is skipped only when his line of that service and date also carries this
    // description: kinds that share one service code (a gift and a credit discount) do not
    // stand in for each other.
    bool onePerDescription = false;
};
int bookCreditLines(Database& db, const CreditSet& s);

// The message of a set refused because its codes would reach the visit-code ceiling.
QString codeCeilingMessage();

}  // namespace clinic::reception::credits
