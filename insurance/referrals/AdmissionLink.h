#pragma once
// The one way the referral windows write admission's current visit line: a quiet edit through
// the admission session (the desk's after-save prompts stay silent).
#include <QtGlobal>

namespace clinic::insurance::referrals {

// Links the letter to admission's current line, which must be the line the register was
// opened for. Throws reception::admission::AdmissionRefused with the desk's message otherwise.
void linkCurrentLine(qint64 lineCode, qint64 letterCode);

// Clears admission's current line's link when it carries the letter; false when there is
// no such line. Throws reception::admission::AdmissionRefused when the desk refuses the write.
bool unlinkCurrentLine(qint64 letterCode);

}  // namespace clinic::insurance::referrals
