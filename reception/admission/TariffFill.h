#pragma once
// The tariff fill of a visit line (prices and shares from the service's catalogue row for
// its insurer and department) and the payable rule, as the desk applies them.
#include "reception/pricing/Pricing.h"
#include "reception/visit/VisitLine.h"

namespace clinic::reception::admission {

struct DeskContext;

// "کد درمان مورد نظر در جدول در مانها پیدا نشد "
QString missingServiceMessage();

// Fill_Tarefeh_Darman: empty text when filled; the missing-service message otherwise (the
// line then keeps its old amounts). walkInPrice / walkInPay: the walk-in dialog's hand-back.
QString Fill_Tarefeh_Darman(DeskContext& ctx, visit::VisitLine& line, bool isNew, Money walkInPrice = {},
                            qint64 walkInPay = 0);

// Entering the count: when the line is of the insurer of the patient's file and the file
// has a percentage, the line takes it. An empty percentage in the file leaves the line's
// as it is (empty: the tariff's shares stand); a 0 in the file is a percentage.
void takePatientPercent(DeskContext& ctx, visit::VisitLine& line);

// Mohasebe_R_Bed: r_bed := r_azad + r_mabeh - r_bimeh - r_yaraneh - r_mokammel - r_takhfif
// - r_takhfif_p; on a new line the paid amount follows (0 under ziro_for_r_bes).
void Mohasebe_R_Bed(DeskContext& ctx, visit::VisitLine& line, bool isNew);

// The line's amounts as the pricing rules take them, and back.
pricing::LineAmounts amountsOf(const visit::VisitLine& line);
void storeAmounts(visit::VisitLine& line, const pricing::LineAmounts& a);

}  // namespace clinic::reception::admission
