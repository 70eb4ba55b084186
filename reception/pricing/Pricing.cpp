/*
 * Turns tariff amounts into the figures of one visit line. The fill sets the gross amounts, the
 * percentage rules then replace the shares and discount they govern, the payable is taken from the
 * result, and the paid proposal and payment kind follow from that. Each step reads what the one
 * before it wrote into the same line, so their order matters. Rounding is half-even throughout,
 * and callers keep whatever is changed or returned.
 */
#include "reception/pricing/Pricing.h"

namespace clinic::reception::pricing {

Money whole(Money m) { return m.rounded(Rounding::HalfEven); }

// Each term is rounded before the sum, not the sum afterwards: a price of 100.5 less an insurer
// share of 30.5 gives 100 - 30 = 70.
Money payable(const LineAmounts& a) {
    return whole(a.r_azad) + whole(a.r_mabeh) - whole(a.r_bimeh) - whole(a.r_yaraneh) - whole(a.r_mokammel) -
           whole(a.r_takhfif) - whole(a.r_takhfif_p);
}

void applyPayable(LineAmounts& a, bool newLine, bool ziroForRBes) {
    a.r_bed = payable(a);
    if (newLine) a.r_bes = ziroForRBes ? Money() : a.r_bed;
}

Money percentShare(const Money& amount, const Money& percent) {
    return whole(amount).percent(percent, Rounding::HalfEven);
}

// The insurer's part is a remainder and is never rounded on its own, so the two parts add up to
// the whole amount. For 1005 with a patient share of 301.5 the parts are 302 and 703.
Shares sharesOf(const Money& amount, const Money& patientShare) {
    const Money patient = whole(patientShare);
    return {patient, whole(amount) - patient};
}

Shares sharesByPercent(const Money& amount, const Money& percent) {
    return sharesOf(amount, percentShare(amount, percent));
}

void applyPatientPercent(LineAmounts& a) {
    if (!a.darsad_bimar) return;
    // The line keeps the exact patient share; the insurer's is the rest of its whole.
    a.r_bimar = percentShare(a.r_azad, *a.darsad_bimar);
    a.r_bimeh = sharesOf(a.r_azad, a.r_bimar).insurer;
}

void applyDiscountPercent(LineAmounts& a) {
    if (!a.darsad_takhfif) return;
    a.r_takhfif_p = whole(a.r_azad).percent(*a.darsad_takhfif, Rounding::HalfEven);
}

int payKindFor(const Money& r_bes, int walkInPayKind) {
    if (r_bes.isZero()) return 0;
    return walkInPayKind >= 1 ? walkInPayKind : 1;
}

LineAmounts fillFromTariff(const Tariff& t, LineAmounts a, const FillContext& ctx) {
    // Cleared first because the walk-in branch sets only two amounts; an insurer share left from
    // an earlier service would otherwise still lower the payable.
    a.r_azad = a.r_bimar = a.r_bimeh = a.r_yaraneh = a.r_mokammel = a.r_mabeh = a.r_takhfif = a.r_bed = Money();
    if (ctx.newLine) a.r_bes = Money();
    a.zarib_k = t.zarib_k * a.tedad_darman;
    if (!ctx.walkInPrice.isZero()) {
        // The walk-in price stands for the whole line and is not multiplied by the count.
        a.r_azad = a.r_bimar = ctx.walkInPrice;
    } else {
        const int n = a.tedad_darman;
        // The unit amount is rounded before it is multiplied: 10.5 for a count of 3 gives 30, not
        // 31.5.
        a.r_azad = whole(t.r_azad).times(n);
        a.r_bimar = whole(t.r_bimar).times(n);
        a.r_bimeh = whole(t.r_bimeh).times(n);
        a.r_yaraneh = whole(t.r_yaraneh).times(n);
        a.r_mokammel = whole(t.r_mokammel).times(n);
        a.r_mabeh = whole(t.r_mabeh).times(n);
        a.r_takhfif = whole(t.r_takhfif).times(n);
        a.r_pezeshk = whole(t.r_pezeshk).times(n);
    }
    applyPatientPercent(a);
    // A discount given as a percentage follows the new price (a count changed on an edited
    // line would otherwise keep the discount of the old count).
    applyDiscountPercent(a);
    // Must come after both percentage rules, which change the insurer share and the discount it
    // subtracts, and before the payment kind, which depends on the paid amount it proposes.
    applyPayable(a, ctx.newLine, ctx.ziroForRBes);
    // An edited line keeps what was paid, and so how it was paid: a card payment stays one.
    if (ctx.newLine || a.r_bes.isZero() || a.code_pay < 1) a.code_pay = payKindFor(a.r_bes, ctx.walkInPayKind);
    if (ctx.notFinishedDefault && t.not_finished) a.not_finished = true;
    return a;
}

void onEnterPatientShare(LineAmounts& a, qint64 code_bimeh) {
    if (a.darsad_bimar) {
        applyPatientPercent(a);
    } else if (code_bimeh == 1 || code_bimeh == 10) {
        // For other insurers without a percentage the share stays as it was.
        a.r_bimar = a.r_azad;
    }
}

QString discountCapRefusal(const Money& darsad_takhfif, const Money& cap) {
    if (darsad_takhfif <= cap) return {};
    return QStringLiteral(" حداکثر سقف مجاز تخفیف  ") + cap.toPlainText() + QStringLiteral(".  درصد میباشد  ");
}

QString sanitizeDifferenceText(const QString& typed, bool negativeAllowed) {
    if (!negativeAllowed && typed.contains('-')) return QStringLiteral("0");
    return typed;
}

Money paidWithWholeBalance(const Money& balance, const Money& r_bed) { return balance + r_bed; }

bool applyInsurerCeiling(LineAmounts& a, const Money& remaining, bool newLine, bool ziroForRBes) {
    // With a price of 1000, an insurer share of 700 and 500 remaining, the shares become 500 and
    // 500. A negative remainder counts as 0, so the patient then carries the full 1000.
    if (whole(a.r_bimeh) <= remaining) return false;
    const Money share = max(whole(remaining), Money());
    a.r_bimeh = share;
    a.r_bimar = whole(a.r_azad) - share;
    applyPayable(a, newLine, ziroForRBes);
    if (a.r_bes.isZero()) a.code_pay = 0;
    else if (a.code_pay < 1) a.code_pay = 1;
    return true;
}

}  // namespace clinic::reception::pricing
