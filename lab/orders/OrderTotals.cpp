/*
 * Recomputes an order's amounts from its lines and stores them in the order header. computeTotals
 * loads the header, sums the lines twice (all of them, then the insured ones), and lets
 * computeBalance derive the payable, paid and remaining amounts. It then updates the header and
 * brings the sheet's payment line into step, all in one transaction. Amounts marked as typed by
 * hand are not replaced by computed ones.
 */
#include "lab/orders/LabOrders.h"
#include "lab/orders/OrderValues.h"
#include "reception/visit/SheetPaymentLine.h"
#include "core/audit/AuditLog.h"
#include "records/sheet/SheetMoney.h"

namespace clinic::lab::orders {

using detail::money;

// Rounds up to a multiple of 1000, working in Money's scaled units. A payable of 12,300 leaves a
// rest of 300 and becomes 13,000. A negative -12,300 leaves -300, which is only taken away, giving
// -12,000.
Money paidFor(Money payable) {
    constexpr int64_t thousand = 1000 * Money::Scale;
    const int64_t rest = payable.units() % thousand;   // the sign of the payable
    if (rest == 0) return payable;
    return Money::fromUnits(payable.units() - rest + (rest > 0 ? thousand : 0));
}

void computeBalance(OrderHeader& h) {
    // The patient pays every line, free lines included, less what the insurer, the subsidy
    // and the supplementary insurer pay for it.
    h.r_bed = records::sheet::payable(h.lineShares, h.r_mabeh, h.r_takhfif);
    // A computed payment is never below the payable, so the remainder is zero or negative: 12,300
    // payable is paid as 13,000 and leaves -700. A payment typed by hand stays and may leave any
    // remainder.
    if (!h.r_bes_dasti) h.r_bes = paidFor(h.r_bed);
    h.r_mandeh = h.r_bed - h.r_bes;
}

namespace {

struct LineSums {
    Money r_azad, r_bimeh, r_bimar, r_mabeh, r_takhfif, r_yaraneh, r_mokammel;
};

// Adds up one order's lines, either all of them or only those whose not_bimeh is 0 or NULL. An
// order without lines gives zeros.
LineSums lineSums(Database& db, qint64 code_noskheh, bool insuredOnly) {
    QString sql = "SELECT COALESCE(SUM(r_azad), 0) AS r_azad, COALESCE(SUM(r_bimeh), 0) AS r_bimeh, "
                  "COALESCE(SUM(r_bimar), 0) AS r_bimar, COALESCE(SUM(r_mabeh), 0) AS r_mabeh, "
                  "COALESCE(SUM(r_takhfif), 0) AS r_takhfif, COALESCE(SUM(r_yaraneh), 0) AS r_yaraneh, "
                  "COALESCE(SUM(r_mokammel), 0) AS r_mokammel FROM morajeat WHERE code_noskheh = ?";
    if (insuredOnly) sql += " AND COALESCE(not_bimeh, 0) = 0";   // NULL counts as insured
    const Row r = db.first(sql, {code_noskheh});
    return {money(r, "r_azad"),   money(r, "r_bimeh"),   money(r, "r_bimar"),   money(r, "r_mabeh"),
            money(r, "r_takhfif"), money(r, "r_yaraneh"), money(r, "r_mokammel")};
}

}  // namespace

QString paymentText() { return QStringLiteral(" پرداخت آزمايشگاه "); }

void computeTotals(Database& db, const AppState& state, qint64 code_noskheh) {
    // Opened before the header is read, so the reading, the sums and both writes belong to one
    // unit. The early return for an unknown order happens before anything is written.
    Transaction tx(db);
    std::optional<OrderHeader> h = loadOrder(db, code_noskheh);
    if (!h) return;
    const LineSums all = lineSums(db, code_noskheh, false);
    const LineSums insured = lineSums(db, code_noskheh, true);
    // The _kol amounts cover every line, while r_noskheh, r_bimeh and r_bimar cover the insured
    // ones. With an insured line of 100 and a free line of 40, r_azad_kol is 140 and r_noskheh is
    // 100.
    h->r_azad_kol = all.r_azad;
    h->r_bimar_kol = all.r_bimar;
    h->r_noskheh = insured.r_azad;
    h->r_bimeh = insured.r_bimeh;
    h->r_bimar = insured.r_bimar;
    if (!h->r_mabeh_dasti) h->r_mabeh = all.r_mabeh;
    if (!h->r_takhfif_dasti) h->r_takhfif = all.r_takhfif;
    // Free lines claim no subsidy or supplementary share, so the insured lines' are all there are.
    h->r_yaraneh = all.r_yaraneh;
    h->r_mokammel = all.r_mokammel;
    // Must follow the assignments of r_mabeh and r_takhfif, because the payable is computed from
    // them.
    computeBalance(*h);
    db.exec("UPDATE noskhehha SET r_azad_kol = ?, r_bimar_kol = ?, r_noskheh = ?, r_bimeh = ?, r_bimar = ?, "
            "r_mabeh = ?, r_takhfif = ?, r_bed = ?, r_bes = ?, r_mandeh = ?, r_yaraneh = ?, r_mokammel = ?"
            " WHERE code_noskheh = ?",
            {h->r_azad_kol.toVariant(), h->r_bimar_kol.toVariant(), h->r_noskheh.toVariant(), h->r_bimeh.toVariant(),
             h->r_bimar.toVariant(), h->r_mabeh.toVariant(), h->r_takhfif.toVariant(), h->r_bed.toVariant(),
             h->r_bes.toVariant(), h->r_mandeh.toVariant(), h->r_yaraneh.toVariant(), h->r_mokammel.toVariant(),
             code_noskheh});
    // Called before the commit, so the payment line and the header amounts are stored together or
    // not at all.
    reception::visit::syncSheetPayment(db, state, code_noskheh, paymentText(), labDepartment(db), audit::Laboratory);
    tx.commit();
}

}  // namespace clinic::lab::orders
