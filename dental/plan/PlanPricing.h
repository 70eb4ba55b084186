#pragma once
// The amounts of a plan line, priced as admission prices a visit line: the catalogue's
// amounts times the count, the payable rule and the patient's percentage split. Whole-number
// arithmetic on Money, through the reception pricing rules.
#include "dental/plan/PlanLine.h"

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::dental {

namespace plan {

// The catalogue row's amounts and minutes times the count (an empty count is 0); r_bed by the
// payable rule.
void priceFromTariffRow(PlanLine& line, const Row& tariff);
// The same from the catalogue row of the line's service; false (the amounts untouched) when
// the catalogue does not hold it.
bool priceFromCatalogue(Database& db, PlanLine& line);

// r_bed := r_azad + r_mabeh - r_bimeh - r_yaraneh - r_mokammel - r_takhfif, whole amounts.
void recomputePayable(PlanLine& line);

// With darsad_bimar set: r_bimar := r_azad x p / 100 (p the whole percentage) rounded to a
// whole amount, halves to the even one; r_bimeh := r_azad - r_bimar. False without a percentage.
bool splitByPercent(PlanLine& line);

}  // namespace plan

}  // namespace clinic::dental
