#pragma once
// The referral credit: the patient who referred another earns a percentage of what the
// referred patient was charged under the credit insurer since the last referral credit (the
// first time: above the threshold). A marker line on the referred patient records the run;
// the credit line goes to the referrer, who may be told by a text message.
#include "reception/credits/CreditLine.h"

namespace clinic::reception::credits {

// code_bimar_moaref: the referrer's patient code, 0 when there is none (or his row has no
// name at all).
qint64 code_bimar_moaref(Database& db, const AppState& state, qint64 codeBimar);

struct ReferralOutcome {
    qint64 referrer = 0;
    Money credit;
    qint64 markerCode = 0, creditCode = 0;   // the two lines booked (0: none)
    bool booked() const { return creditCode != 0; }
};

// Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref for one referred patient.
ReferralOutcome Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref(admission::DeskContext& ctx, qint64 codeBimar,
                                                                        const Prompts& prompts);

// The monthly run over the patients with lines from 33 days back to yesterday. Returns the
// number of referral credits booked; -1 when it did not run (switch off, or the user said No).
int Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref_For_All(admission::DeskContext& ctx,
                                                                     const Prompts& prompts);

// The texts of the routines.
QString referralWarning();
QString referralQuestion(Money credit, qint64 referrer, const QString& referrerName);
QString referralReport(Money credit, const QString& last, Money payable, Money threshold, qint64 percent);
QString referralMessage(const QString& referredName, Money credit, bool withBalance, Money referrerBalance,
                        const QString& onvan);
QString referralRunQuestion();
QString referralRunDone();

}  // namespace clinic::reception::credits
