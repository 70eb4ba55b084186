/*
 * Keeps the rota's visit counts in step with a line write by comparing the line before and after
 * it. Each side is reduced to a key, and only a difference between the keys touches the rota.
 */
#include "reception/admission/RotaCount.h"
#include "staff/RotaVisits.h"

namespace clinic::reception::admission {

namespace {
struct RotaKey {
    QString tarikh;
    qint64 shift = 0, doctor = 0;
    bool counts = false;
    bool operator==(const RotaKey& o) const {
        // Two lines that do not count are equal whatever their date or doctor, so editing a line
        // without a turn changes nothing.
        return counts == o.counts && (!counts || (tarikh == o.tarikh && shift == o.shift && doctor == o.doctor));
    }
};
RotaKey keyOf(const reception::visit::VisitLine* l) {
    if (!l) return {};
    return {l->text("tarikh"), l->integer("code_shift"), l->integer("code_pezeshk"),
            l->integer("code_nobat") > 0 && l->integer("code_pezeshk") > 0};
}
}  // namespace

void countOnRota(Database& db, const reception::visit::VisitLine* before, const reception::visit::VisitLine* after) {
    const RotaKey was = keyOf(before), is = keyOf(after);
    if (was == is) return;
    // Moving a counted line from doctor 5 to doctor 7 takes one from 5 and adds one to 7.
    if (was.counts) staff::rota::countVisit(db, was.tarikh, was.shift, was.doctor, -1);
    if (is.counts) staff::rota::countVisit(db, is.tarikh, is.shift, is.doctor, +1);
}

}  // namespace clinic::reception::admission
