/*
 * Computes the amounts of a PlanLine in place and stores nothing. Catalogue pricing scales the
 * unit amounts by the count and ends in recomputePayable. The percentage split changes r_bimeh but
 * not r_bed, so recomputePayable has to run after it for the payable to follow.
 */
#include "dental/plan/PlanPricing.h"
#include "core/db/Database.h"
#include "reception/pricing/Pricing.h"

namespace clinic::dental::plan {

namespace {
Money wholeOf(const QVariant& v) { return reception::pricing::whole(Money::fromVariant(v)); }
}  // namespace

void priceFromTariffRow(PlanLine& line, const Row& tariff) {
    const qint64 n = line.integer("tedad_darman");
    // The unit amount is made whole before it is multiplied: 1500 with a count of 3 gives 4500.
    for (const char* c : {"r_azad", "r_bimar", "r_bimeh", "r_pezeshk", "r_mokammel", "r_yaraneh", "r_takhfif", "r_mabeh"})
        line.setMoney(c, wholeOf(tariff.value(c)).times(n));
    line.set("meghdar", qint64(wholeOf(tariff.value("meghdar")).toWhole()) * n);
    recomputePayable(line);
}

bool priceFromCatalogue(Database& db, PlanLine& line) {
    const Row t = db.first("SELECT * FROM darmanha WHERE code_darman=?", {line.integer("code_darman")});
    if (t.isEmpty()) return false;
    priceFromTariffRow(line, t);
    return true;
}

void recomputePayable(PlanLine& line) {
    reception::pricing::LineAmounts a;
    a.r_azad = line.money("r_azad");
    a.r_mabeh = line.money("r_mabeh");
    a.r_bimeh = line.money("r_bimeh");
    a.r_yaraneh = line.money("r_yaraneh");
    a.r_mokammel = line.money("r_mokammel");
    a.r_takhfif = line.money("r_takhfif");
    line.setMoney("r_bed", reception::pricing::payable(a));
}

// With r_azad 1005 and 50 percent the share is 502.5, so r_bimar is 502 and r_bimeh 503. Taking
// r_bimeh by subtraction keeps their sum equal to r_azad.
bool splitByPercent(PlanLine& line) {
    if (line.isNull("darsad_bimar")) return false;
    const Money percent = Money::fromVariant(line.value("darsad_bimar")).rounded();
    const Money azad = line.money("r_azad");
    const Money patient = reception::pricing::percentShare(azad, percent).rounded();
    line.setMoney("r_bimar", patient);
    line.setMoney("r_bimeh", azad - patient);
    return true;
}

}  // namespace clinic::dental::plan
