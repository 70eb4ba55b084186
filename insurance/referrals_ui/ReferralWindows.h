#pragma once

namespace clinic::insurance::referrals {
// The letter list under the menu's window name, and the patient's register under the name
// admission's referral button opens.
void registerReferralWindows();
}  // namespace clinic::insurance::referrals
