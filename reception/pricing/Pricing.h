#pragma once
// The pricing of one visit line: the tariff fill, the payable rule, the share rules and the
// proposal of the paid amount. Pure functions over plain values, no database and no
// windows: the admission desk reads the tariff row and the settings, calls these, and
// writes the result into its line.
//
// Money: four decimals. Tariff amounts enter whole-number arithmetic as whole numbers (a
// stored fraction is rounded to the nearest whole number, halves to the even neighbour);
// percentage shares are kept exactly to four decimals, and a share that then enters
// whole-number arithmetic is rounded the same way. The arithmetic is 64-bit, so products
// that would overflow a 32-bit number are still exact.
#include "core/money/Money.h"
#include <optional>

namespace clinic::reception::pricing {

// The tariff row's priced columns (darmanha), as read.
struct Tariff {
    Money r_azad, r_bimar, r_bimeh, r_yaraneh, r_mokammel, r_mabeh, r_takhfif, r_pezeshk;
    double zarib_k = 0;
    bool not_finished = false;
};

// The amounts of one visit line (morajeat).
struct LineAmounts {
    Money r_azad, r_bimar, r_bimeh, r_yaraneh, r_mokammel, r_mabeh, r_takhfif, r_takhfif_p, r_pezeshk,
        r_labratvar_2, r_bed, r_bes;
    std::optional<Money> darsad_bimar;     // empty: not set (0 counts as set)
    std::optional<Money> darsad_takhfif;   // the doctor's discount percentage
    int tedad_darman = 1;
    double zarib_k = 0;
    int code_pay = 0;                      // 0 while nothing is paid
    bool not_finished = false;
};

// What the fill needs besides the tariff and the line.
struct FillContext {
    bool newLine = true;                  // inserting (true) or editing an existing line
    Money walkInPrice;                    // price handed back by the walk-in dialog; 0 = none
    int walkInPayKind = 0;                // its payment kind (used when 1 or more)
    bool ziroForRBes = false;             // setting ziro_for_r_bes: propose nothing paid
    bool notFinishedDefault = false;      // setting Not_Finished_Defult_Morajeat
};

// The whole amount of a value: halves go to the even neighbour.
Money whole(Money m);

// Payable rule: r_azad + r_mabeh − r_bimeh − r_yaraneh − r_mokammel − r_takhfif − r_takhfif_p,
// each term taken as a whole amount.
Money payable(const LineAmounts& a);

// The payable rule applied to the line: r_bed recomputed; on a new line the paid amount is
// proposed again (0 under ziro_for_r_bes, else r_bed); an edited line keeps what was paid.
void applyPayable(LineAmounts& a, bool newLine, bool ziroForRBes);

// The patient's part of an amount at a percentage: whole(amount) × percent / 100, exact to
// four decimals (halves of the fifth decimal to the even neighbour).
Money percentShare(const Money& amount, const Money& percent);

// Two shares of one amount that add up to it: the patient's share taken whole, the insurer
// the rest of the whole amount. The tariff window splits its free price by this, and
// admission takes its insurer share by the same rule, so a row priced in either place
// shows the same shares.
struct Shares {
    Money patient;
    Money insurer;
};
Shares sharesOf(const Money& amount, const Money& patientShare);
// sharesOf(amount, percentShare(amount, percent)).
Shares sharesByPercent(const Money& amount, const Money& percent);

// Percentage rule (line's darsad_bimar set): r_bimar := r_azad × p / 100 exact to four
// decimals; r_bimeh := r_azad − r_bimar, the patient share rounded to a whole number first.
// Does nothing when darsad_bimar is empty.
void applyPatientPercent(LineAmounts& a);

// The doctor's discount: r_takhfif_p := r_azad × darsad_takhfif / 100, exact to four
// decimals (nothing when darsad_takhfif is empty).
void applyDiscountPercent(LineAmounts& a);

// The tariff fill of a line for `count` of the service: every amount zeroed (r_bes only
// on a new line), the walk-in price or the tariff × count, the percentage rule, the doctor's
// discount from its percentage, the payable rule, the paid proposal and the payment kind (an
// edited line that keeps a paid amount keeps its kind). r_pezeshk is left as it was for a
// walk-in price. Returns the filled line.
LineAmounts fillFromTariff(const Tariff& t, LineAmounts line, const FillContext& ctx);

// The payment kind of a line after its paid amount changed: 0 when nothing is paid,
// otherwise the walk-in kind when it is 1 or more, else 1 (cash).
int payKindFor(const Money& r_bes, int walkInPayKind = 0);

// Entering the patient share: the percentage rule when darsad_bimar is set, otherwise the
// whole price for insurers 1 and 10 (the patient pays everything).
void onEnterPatientShare(LineAmounts& a, qint64 code_bimeh);

// The discount percentage against the user's cap (users.saghf_darsad_takhfif): the refusal
// " حداکثر سقف مجاز تخفیف  " + cap + ".  درصد میباشد  ", or empty when allowed.
QString discountCapRefusal(const Money& darsad_takhfif, const Money& cap);

// The difference typed at the desk: unless negative differences are allowed, a text that
// contains "-" becomes "0".
QString sanitizeDifferenceText(const QString& typed, bool negativeAllowed);

// The paid proposal under setting Mandeh_Kol_Dar_Pardakhti_Paziresh: the patient's balance
// over the saved lines plus this line's payable.
Money paidWithWholeBalance(const Money& balance, const Money& r_bed);

// The insurer's remaining ceiling at save: when r_bimeh exceeds it, the insurer keeps the
// remaining ceiling (never below 0), the patient share takes the rest of the price, and the
// payable (and, on a new line, the paid proposal) is recomputed at once. Returns true when
// the line was changed (the ceiling was exceeded).
bool applyInsurerCeiling(LineAmounts& a, const Money& remaining, bool newLine, bool ziroForRBes);

}  // namespace clinic::reception::pricing
