/*
 * Copies an approved plan line into a visit line and marks it as transferred. transferLine reads
 * the line, checks it with transferRefusal, and hands the values from visitValues to admission's
 * appendLine together with a callback. The callback reads the plan line again and sets the mark on
 * the connection it is given, so that the mark and the visit line stand or fall together.
 */
#include "dental/plan/PlanTransfer.h"
#include "core/db/Database.h"
#include "core/state/AppState.h"
#include "dental/plan/PlanMessages.h"
#include "dental/plan/PlanStore.h"
#include "reception/admission/AdmissionSession.h"

namespace clinic::dental::plan {

// Amounts are copied as the plan holds them, not priced again from the catalogue, so the visit
// keeps what was planned even if the tariff has changed since.
QVariantHash visitValues(const PlanLine& line, const AppState& state) {
    QVariantHash v;
    for (const char* c : {"code_bimar", "code_bimeh", "code_bakhsh", "code_pezeshk", "code_dastyar", "code_darman",
                          "code_yaraneh", "code_mokammel"})
        v.insert(c, line.integer(c));
    v.insert("tarikh", state.Program_Tarikh);   // the working date, not the plan's
    // QVariantHash keys are case-sensitive, unlike the column names of PlanLine, so the capital in
    // this key matters.
    v.insert("tedad_Darman", line.integer("tedad_darman"));
    // The subsidy and supplementary shares go along, so the visit's payable matches its shares.
    for (const char* c : {"r_azad", "r_bimar", "r_bimeh", "r_pezeshk", "r_mabeh", "r_takhfif", "r_bed", "r_yaraneh",
                          "r_mokammel"})
        v.insert(c, line.money(c).toVariant());
    for (const char* c : {"sharh_darman", "UL", "UR", "LL", "LR"}) v.insert(c, line.text(c));
    for (const char* c : {"r_bes", "r_mandeh"}) v.insert(c, Money().toVariant());
    for (const char* c : {"code_pay", "code_noskheh", "ID_Anbar_HDR", "code_labratvar", "code_sabt_daem_darman",
                          "code_moaref"})
        v.insert(c, 0);
    v.insert("code_user_insert", state.Program_Code_User);
    v.insert("code_shobeh", state.Program_code_shobeh);
    v.insert("code_shift", state.Program_Code_Shift);
    for (const char* c : {"Not_Finished", "Kar_Bargashti", "Kar_Erjaei", "Kar_khob", "Kar_Bad", "Not_bimeh",
                          "r_bimeh_tas", "r_bed_tas", "adam_mohasebe_dar_karkerd", "elate_bimari", "elate_hadese",
                          "esterdad"})
        v.insert(c, 0);
    return v;
}

QString transferRefusal(const PlanLine& stored, const AppState& state) {
    // Tested before approval: a transferred line whose approval was later undone is reported as
    // transferred, not as unapproved.
    if (stored.flag("transfer")) return texts::AlreadyTransferred;
    if (!stored.flag("done")) return texts::MustBeApproved;
    if (!state.right("ab_insert_darman")) return texts::NoAdmissionInsertRight;
    if (!state.right("show_paziresh")) return texts::NoAdmissionViewRight;
    return {};
}

reception::visit::VisitLine transferLine(Database& db, const AppState& state, qint64 code) {
    const PlanLine stored = loadLine(db, code);
    // Stops the ordinary refusals before admission is asked to save anything.
    if (const QString r = transferRefusal(stored, state); !r.isEmpty()) throw reception::admission::AdmissionRefused(r);
    return reception::admission::session::appendLine(visitValues(stored, state), [code](Database& tx, const reception::visit::VisitLine&) {
        // Checked again inside the visit line's transaction: another workstation may have
        // transferred or unapproved the line since it was read.
        const PlanLine now = loadLine(tx, code);
        if (now.flag("transfer")) throw reception::admission::AdmissionRefused(texts::AlreadyTransferred);
        if (!now.flag("done")) throw reception::admission::AdmissionRefused(texts::MustBeApproved);
        // The condition transfer=0 lets only one of two competing transfers change the row. The
        // other gets a count of 0 and throws, which also refuses its visit line.
        if (tx.execute("UPDATE tarhe_darman SET transfer=1, row_version=row_version+1 WHERE code_tarhe_darman=? AND transfer=0", {code}) != 1)
            throw reception::admission::AdmissionRefused(texts::AlreadyTransferred);
    });
}

}  // namespace clinic::dental::plan
