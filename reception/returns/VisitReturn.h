#pragma once
// Returning a visit line: the line stays as it was and a counter line dated on the working
// day repeats its codes with every amount and the count negated, so every sum over the lines
// nets the returned service out while both stay in the history. A line is returned once:
// the counter line names the line it returns (code_morajeh_odati), and a counter line is
// never returned itself.
#include "reception/admission/DeskContext.h"
#include "reception/visit/VisitLine.h"

namespace clinic::reception::returns {

namespace msg {
QString noPermission();      // " No permission  or code_sabt_daem_darman  "
QString question();          // "  آیا مراجعه مورد نظر عودت داده شود  ؟  "
QString alreadyReturned();   // the line has its counter line already
QString counterLine();       // the line is a counter line itself
}  // namespace msg
// Before the question: the right ab_odati, a permanent line, a counter line, a line already
// returned. Empty: the return may go on.
QString returnRefusal(const reception::admission::DeskContext& ctx, const reception::visit::VisitLine& line);

// The counter line of `original`, not yet written.
reception::visit::VisitLine counterOf(reception::admission::DeskContext& ctx, const reception::visit::VisitLine& original);

struct ReturnOutcome {
    qint64 code = 0;   // code_morajeh of the counter line; 0 when refused
    QString refusal;
};
// After the Yes: the line is read again under its patient's lock (returned or made permanent
// elsewhere meanwhile, it is refused) and the counter line is written as bookkeeping (no
// receipt, no payment prompts, no discount), all in one transaction.
ReturnOutcome returnLine(reception::admission::DeskContext& ctx, const reception::visit::VisitLine& line);

}  // namespace clinic::reception::returns
