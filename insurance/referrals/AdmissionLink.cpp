/*
 * Sets or clears code_moarefi on admission's current visit line through the session, after
 * checking that it is the expected line: linking compares the line's code and throws on a
 * mismatch, unlinking compares the letter's code and returns false.
 */
#include "insurance/referrals/AdmissionLink.h"
#include "reception/admission/AdmissionSession.h"

namespace clinic::insurance::referrals {

using namespace reception::admission;

void linkCurrentLine(qint64 lineCode, qint64 letterCode) {
    const auto current = session::currentLine();
    if (!current || current->code() != lineCode) throw AdmissionRefused(session::noCurrentLineMessage());
    session::editCurrent([letterCode](reception::visit::VisitLine& l) { l.set("code_moarefi", letterCode); }, true);
}

bool unlinkCurrentLine(qint64 letterCode) {
    const auto current = session::currentLine();
    // Requiring a positive code keeps 0, the value of a cleared link, from matching.
    if (!current || letterCode <= 0 || current->integer("code_moarefi") != letterCode) return false;
    session::editCurrent([](reception::visit::VisitLine& l) { l.set("code_moarefi", 0); }, true);
    return true;
}

}  // namespace clinic::insurance::referrals
