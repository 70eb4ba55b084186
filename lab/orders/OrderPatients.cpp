/*
 * Finds the patient for an order header by file or insurance number, fills the header's age and
 * sex from the patient's record, and registers a new patient from the header. Both searches go
 * through match, which reports how many rows fit and the first patient code.
 */
#include "core/db/Conditions.h"
#include "core/text/Digits.h"
#include "core/state/AppState.h"
#include "lab/orders/LabOrders.h"
#include "patients/PatientCodes.h"
#include "patients/PatientStore.h"

namespace clinic::lab::orders {

namespace {

// from is pasted into the SQL text, so it must be a fixed table name. On noskhehha the count is of
// orders, not patients: one patient with three orders under a file number gives 3, and the code
// comes from the lowest order number.
PatientMatch match(Database& db, const QString& from, const Conditions& where) {
    PatientMatch m;
    m.count = db.scalar("SELECT COUNT(*) FROM " + from + where.where(), where.values(), 0).toLongLong();
    if (m.count > 0)
        m.code_bimar = db.scalar("SELECT code_bimar FROM " + from + where.where() + " ORDER BY " +
                                     (from == "noskhehha" ? "code_noskheh" : "code_bimar") + " LIMIT 1",
                                 where.values(), 0).toLongLong();
    return m;
}

}  // namespace

PatientMatch patientByFileNumber(Database& db, const QString& sh_parvandeh) {
    return match(db, "noskhehha", Conditions().equal("sh_parvandeh", toLatinDigits(sh_parvandeh.trimmed())));
}

PatientMatch patientByInsuranceNumber(Database& db, qint64 code_bimeh, const QString& sh_bimeh) {
    return match(db, "bimaran", Conditions().equal("code_bimeh", code_bimeh).equal("sh_bimeh", toLatinDigits(sh_bimeh.trimmed())));
}

// h.code_bimar and h.tarikh must be set beforehand. A patient without a row resets both age and
// sex to 0.
void takeAgeAndSex(Database& db, OrderHeader& h) {
    const Row r = db.first("SELECT * FROM bimaran WHERE code_bimar = ?", {h.code_bimar});
    h.sen = r.isEmpty() ? 0 : r.integer("sen");
    h.code_gens = r.isEmpty() ? 0 : r.integer("code_gens");
    // The age typed at registration grows stale, or was never typed beside a birth date; the
    // birth date gives the age on the admission date.
    const QString tavalod = r.has("tavalod") ? r.text("tavalod").trimmed() : QString();
    if (tavalod.isEmpty()) return;
    bool badLength = false;
    const int age = patients::Mohasebe_Sen_Bimar(tavalod, h.tarikh, &badLength);
    // A malformed birth date or a computed age of 0 leaves the registered age in place.
    if (!badLength && age > 0) h.sen = age;
}

QString patientInsuranceNumber(Database& db, qint64 code_bimar) {
    return db.scalar("SELECT sh_bimeh FROM bimaran WHERE code_bimar = ?", {code_bimar}).toString().trimmed();
}

NewPatientOutcome createPatient(Database& db, AppState& state, const OrderHeader& h, const QString& name,
                                const QString& famil) {
    NewPatientOutcome out;
    const patients::RegistrySettings s = patients::loadRegistrySettings(db, state);
    // Asked before the save, since the new record would itself fill the series. The series must be
    // the one passed to save.
    out.firstCode = patients::seriesIsEmpty(db, patients::CodeSeries::AllCodesUp, s.save.digitLimit);
    patients::PatientRecord rec;
    rec.set("name", name);
    rec.set("famil", famil);
    rec.set("pedar", "000");
    rec.set("sen", h.sen);
    rec.set("tarikh", state.Program_Tarikh);
    rec.set("code_gens", h.code_gens);
    rec.set("code_bimeh", h.code_bimeh);
    rec.set("sh_bimeh", h.sh_bimeh);
    const patients::SaveOutcome saved = patients::save(db, state, s, rec, patients::RowState::Adding,
                                                       patients::CodeSeries::AllCodesUp, false, nullptr);
    // On a refusal no patient code is handed back, and firstCode is cleared because no code was
    // given out.
    out.refusal = saved.refusal;
    if (out.refusal.isEmpty()) out.code_bimar = saved.code;
    else out.firstCode = false;
    return out;
}

}  // namespace clinic::lab::orders
